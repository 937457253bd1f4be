#pragma once

#include <QLocale>
#include <QString>

class CalcError;

// What went wrong with a case, in the words of the window's "Calcul
// impossible" message: which entry does not read and how to write a number,
// or that the numbers are out of the calculation's range.
QString failureInWords(const CalcError &error, const QLocale &locale);
