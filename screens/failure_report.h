#pragma once

#include <QLocale>
#include <QString>

class App;
class CalcError;
class QWidget;

// What the user reads when a calculation fails: which entry does not read as
// a number and how to write one, or that the numbers are out of the range the
// calculation can handle.
struct FailureMessage
{
    QString text;
    QString informativeText;
};
FailureMessage failureMessage(const CalcError &error, const QLocale &locale = QLocale());

// Tells the user about a failed calculation in a warning box over the window
// that was clicked, without waiting for it to be closed: the click's handler
// ends and the program goes on, with every entry, window and the calculation
// state as they were. Closing the box over an entry that does not read brings
// the user to that entry in the input window.
void reportFailure(App &app, QWidget &clicked, const CalcError &error);
