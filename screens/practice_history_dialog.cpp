// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screens/practice_history_dialog.h"

#include "practice/practice_session.h"
#include "screens/face_button.h"
#include "screens/window_look.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPainter>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

// Shows the practice history as a table of the latest exercises above a bar chart of the last
// days. One refresh, run at the end of the dialog's construction and again after a confirmed
// reset, reads the session's history into both. The chart keeps its own list of days and works out
// its geometry from the widget's size, font and those days on each call, so a resize leaves
// nothing stale. The dialog holds the session by reference, so the session must outlive it.
PracticeChart::PracticeChart(QWidget *parent)
    : QWidget(parent)
{
    setMinimumSize(240, 120);
}

QColor PracticeChart::firstTryColour()
{
    return QColor(0x00, 0x80, 0x00);
}

QColor PracticeChart::otherColour()
{
    return QColor(0x9C, 0xB4, 0xD8);
}

// The painted bars mean nothing to a screen reader, so the same figures are also put into words as
// the accessible description, one phrase a day. Counts of 0 and 1 take the singular.
void PracticeChart::setDays(std::vector<PracticeHistory::Day> days)
{
    m_days = std::move(days);
    QStringList said;
    for (const PracticeHistory::Day &day : m_days)
        said << QStringLiteral("%1 : %2 exercice%3, %4 du premier coup")
                    .arg(QLocale().toString(day.date, QStringLiteral("dddd d MMMM")))
                    .arg(day.exercises)
                    .arg(day.exercises > 1 ? QStringLiteral("s") : QString())
                    .arg(day.firstTry);
    setAccessibleDescription(said.join(QStringLiteral(" ; ")));
    update();
}

QRectF PracticeChart::plotRect() const
{
    // Margins follow the font height, leaving room for the scale's number on the left and the day
    // names below. With a height of 16 in a 240 by 120 widget, the plot starts at (24, 8) and
    // measures 208 by 88, which leaves 24 under it.
    const int text = fontMetrics().height();
    return QRectF(text * 1.5, text * 0.5, width() - text * 2.0, height() - text * 2.0);
}

int PracticeChart::highest() const
{
    // Starting from 1 keeps barRect from dividing by zero when no day has an exercise.
    int most = 1;
    for (const PracticeHistory::Day &day : m_days)
        most = std::max(most, day.exercises);
    return most;
}

// `day` must be below the number of days; only the empty list is checked for. Each day gets an
// equal slot, its bar filling the middle 60 %: a slot of 30 gives a bar 18 wide with 6 free on
// either side. The busiest day reaches the top of the plot.
QRectF PracticeChart::barRect(std::size_t day) const
{
    const QRectF plot = plotRect();
    if (m_days.empty())
        return {};
    const double slot = plot.width() / double(m_days.size());
    const double height = plot.height() * m_days[day].exercises / highest();
    return QRectF(plot.left() + slot * (double(day) + 0.2), plot.bottom() - height, slot * 0.6, height);
}

void PracticeChart::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    const QRectF plot = plotRect();
    painter.setPen(QColor(0x60, 0x60, 0x60));
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    // The box is centred on the plot's top edge, so the number stands level with the top of the
    // tallest bar.
    painter.drawText(QRectF(0, plot.top() - fontMetrics().height() / 2.0, plot.left() - 4, fontMetrics().height()),
                     Qt::AlignRight | Qt::AlignVCenter, QString::number(highest()));
    for (std::size_t i = 0; i < m_days.size(); ++i) {
        const PracticeHistory::Day &day = m_days[i];
        const QRectF bar = barRect(i);
        // A day without exercises gets its label but no bar, and must not reach the division
        // below.
        if (day.exercises > 0) {
            // The green share is measured up from the bottom: for a bar 80 high with 3 of 4 right
            // at the first try, green takes the lower 60 and the other colour the upper 20.
            const double right = bar.height() * day.firstTry / day.exercises;
            painter.fillRect(QRectF(bar.left(), bar.top(), bar.width(), bar.height() - right), otherColour());
            painter.fillRect(QRectF(bar.left(), bar.bottom() - right, bar.width(), right), firstTryColour());
        }
        // The label is centred under the bar but has the whole slot's width.
        const QRectF label(bar.center().x() - plot.width() / double(m_days.size()) / 2, plot.bottom() + 2,
                           plot.width() / double(m_days.size()), fontMetrics().height());
        painter.setPen(Qt::black);
        painter.drawText(label, Qt::AlignCenter, QLocale().toString(day.date, QStringLiteral("ddd d")));
    }
}

PracticeHistoryDialog::PracticeHistoryDialog(PracticeSession &session, QWidget *parent)
    : QDialog(parent)
    , m_session(session)
    , m_table(new QTableWidget(this))
    , m_chart(new PracticeChart(this))
{
    setObjectName(QStringLiteral("HistoriqueEntrainement"));
    setWindowTitle(QStringLiteral("HISTORIQUE"));
    setAccessibleName(QStringLiteral("Historique de l'entraînement"));

    auto *legend = new QLabel(QStringLiteral("Exercices par jour, les %1 derniers jours ; en vert, ceux justes du "
                                             "premier coup.")
                                  .arg(daysShown),
                              this);
    legend->setObjectName(QStringLiteral("LblGraphique"));
    legend->setWordWrap(true);
    m_chart->setObjectName(QStringLiteral("PicHistorique"));
    m_chart->setAccessibleName(QStringLiteral("Graphique des derniers jours"));
    m_table->setObjectName(QStringLiteral("TabHistorique"));
    m_table->setAccessibleName(QStringLiteral("Derniers exercices"));
    m_table->setColumnCount(6);
    m_table->setHorizontalHeaderLabels({QStringLiteral("Date"), QStringLiteral("Exercice"), QStringLiteral("Équation"),
                                        QStringLiteral("Nombre"), QStringLiteral("Points"),
                                        QStringLiteral("Résultat")});
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setStretchLastSection(true);
    // Tab then leaves the table for the next control instead of stepping through its cells.
    m_table->setTabKeyNavigation(false);

    auto *reset = new FaceButton(this);
    reset->setObjectName(QStringLiteral("CmdRemettreAZero"));
    reset->setText(QStringLiteral("REMETTRE A ZERO"));
    reset->setAccessibleName(QStringLiteral("Remettre à zéro"));
    reset->setToolTip(QStringLiteral("Efface l'historique et le score de la séance"));
    reset->setMinimumHeight(41);
    auto *close = new FaceButton(this);
    close->setObjectName(QStringLiteral("CmdFermerHistorique"));
    close->setText(QStringLiteral("FERMER"));
    close->setAccessibleName(QStringLiteral("Fermer l'historique"));
    close->setMinimumHeight(41);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(reset);
    buttons->addStretch();
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_table, 2);
    layout->addWidget(legend);
    layout->addWidget(m_chart, 1);
    layout->addLayout(buttons);

    using WindowLook::rgb;
    WindowLook::apply(*this, QPalette::Window,
                      {
                          {{"FaceButton"}, {.pointSize = 11.25, .face = rgb(0x00C000)}},
                          {{"CmdFermerHistorique"}, {.face = rgb(0xFFC080)}},
                      });
    connect(reset, &QPushButton::clicked, this, &PracticeHistoryDialog::askReset);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    resize(640, 460);
    // Comes last because the table's columns must be set up before cells are put in them.
    refresh();
}

void PracticeHistoryDialog::refresh()
{
    const std::vector<PracticeHistory::Entry> &entries = m_session.history.entries();
    const int rows = int(std::min<std::size_t>(entries.size(), rowsShown));
    m_table->setRowCount(rows);
    // The newest first.
    for (int row = 0; row < rows; ++row) {
        // The history's latest entry is at its end, so rows count backwards: with 25 entries, row
        // 0 shows entry 24 and row 19 entry 5.
        const PracticeHistory::Entry &entry = entries[entries.size() - 1 - std::size_t(row)];
        // The order must match the header labels set in the constructor.
        const QStringList cells{
            QLocale().toString(entry.when.toLocalTime(), QStringLiteral("dd/MM/yyyy HH:mm")),
            entry.exercise,
            PracticeScore::name(entry.record.questions[0]),
            PracticeScore::name(entry.record.questions[1]),
            PracticeScore::name(entry.record.questions[2]),
            PracticeScore::name(entry.record.exercise),
        };
        // The table owns its items and deletes the one it replaces, so refreshing again leaks
        // nothing.
        for (int column = 0; column < int(cells.size()); ++column)
            m_table->setItem(row, column, new QTableWidgetItem(cells[column]));
    }
    m_table->resizeColumnsToContents();
    // Today is read afresh here, so the chart's days move on only at a refresh.
    m_chart->setDays(m_session.history.lastDays(QDate::currentDate(), daysShown));
}

void PracticeHistoryDialog::askReset()
{
    // Allocated on the heap because open() returns at once and the box outlives this call; it
    // deletes itself when closed.
    auto *box = new QMessageBox(QMessageBox::Question, QStringLiteral("Remettre à zéro"),
                                QStringLiteral("Effacer tout l'historique d'entraînement et le score de la séance ?"),
                                QMessageBox::Yes | QMessageBox::No, this);
    box->setObjectName(QStringLiteral("confirmationRemiseAZero"));
    // Pressing Enter straight away therefore erases nothing.
    box->setDefaultButton(QMessageBox::No);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // With the dialog as context, the connection ends if the dialog is destroyed first.
    connect(box, &QMessageBox::finished, this, [this](int answer) {
        if (answer != QMessageBox::Yes)
            return;
        if (!m_session.reset())
            QMessageBox::warning(this, QStringLiteral("Remettre à zéro"),
                                 QStringLiteral("Le fichier de l'historique n'a pas pu être effacé : ")
                                     + PracticeHistory::defaultPath());
        // Reached after a failed reset too, once the warning is closed, so the window shows what
        // the history holds by then.
        refresh();
        emit resetDone();
    });
    box->open();
}
