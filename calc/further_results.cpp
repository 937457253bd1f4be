#include "further_results.h"

#include "options.h"

FurtherResults furtherResults(const Options &, const Entries &, const CalcState &)
{
    return {};
}

QString furtherText(const Options &, const FurtherResults &)
{
    return QString();
}

QStringList furtherCsvHeader(const Options &)
{
    return {};
}

QStringList furtherCsvFields(const Options &, const FurtherResults &)
{
    return {};
}

QString furtherLatex(const Options &, const FurtherResults &)
{
    return QString();
}
