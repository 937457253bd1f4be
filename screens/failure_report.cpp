#include "failure_report.h"

#include "app.h"
#include "calc_error.h"
#include "calc_state.h"

#include <QMessageBox>

namespace {

QString capitalised(QString text)
{
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

QString quoted(const QString &text)
{
    return QStringLiteral("«\u00a0%1\u00a0»").arg(text);
}

// How a number is written in the user's locale, with an example.
QString notation(const QLocale &locale)
{
    const QString separator = locale.decimalPoint();
    QString separatorName = quoted(separator);
    if (separator == u",")
        separatorName = QStringLiteral("la virgule");
    else if (separator == u".")
        separatorName = QStringLiteral("le point");
    QLocale plain = locale;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    return QStringLiteral("Tapez un nombre écrit avec %1 comme séparateur décimal, par exemple %2.")
        .arg(separatorName, plain.toString(2.5));
}

QString calculationInWords(CalcError::Computation computation)
{
    return computation == CalcError::Computation::ConeEquation
        ? QStringLiteral("le calcul de l'équation du cône")
        : QStringLiteral("le calcul des points d'intersection");
}

} // namespace

FailureMessage failureMessage(const CalcError &error, const QLocale &locale)
{
    const QString calculation = calculationInWords(error.computation());
    if (error.fault() != CalcError::Fault::NotANumber) {
        return {QStringLiteral("Les nombres sont trop grands ou trop proches de zéro pour %1.").arg(calculation),
                QStringLiteral("Changez les entrées, puis recommencez.")};
    }

    const QString entry = QString::fromUtf8(error.entry()->words);
    const QString what = error.text().isEmpty()
        ? QStringLiteral("%1 est vide.").arg(capitalised(entry))
        : QStringLiteral("%1 n'est pas un nombre\u00a0: vous avez tapé %2.").arg(capitalised(entry), quoted(error.text()));
    return {what, notation(locale)};
}

void reportFailure(App &app, QWidget &clicked, const CalcError &error)
{
    const FailureMessage message = failureMessage(error);
    auto *box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Calcul impossible"), message.text,
                                QMessageBox::Ok, &clicked);
    box->setObjectName(QStringLiteral("failureMessage"));
    box->setInformativeText(message.informativeText);
    box->setAttribute(Qt::WA_DeleteOnClose);

    // Once the message is read, the user is back where the work goes on: at
    // the entry to correct, or in the window that was clicked.
    const EntryField *entry = error.entry();
    QObject::connect(box, &QMessageBox::finished, &clicked, [&app, &clicked, entry] {
        if (!entry) {
            app.show(clicked);
            return;
        }
        app.selectEntry(*entry);
    });
    // Window-modal and without a nested event loop: the handler that failed
    // returns at once.
    box->open();
}
