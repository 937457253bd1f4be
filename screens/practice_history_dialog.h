// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDialog>
#include <QWidget>

#include <vector>

#include "practice/practice_history.h"

class QTableWidget;
struct PracticeSession;

// The exercises of the last days as bars: one a day, its height the
// exercises ended that day, the part right at the first try in green.
class PracticeChart final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PracticeChart)

public:
    explicit PracticeChart(QWidget *parent = nullptr);

    void setDays(std::vector<PracticeHistory::Day> days);
    const std::vector<PracticeHistory::Day> &days() const { return m_days; }
    // Where a day's bar is painted, the whole of it.
    QRectF barRect(std::size_t day) const;

    static QColor firstTryColour();
    static QColor otherColour();

    QSize sizeHint() const override { return {360, 150}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRectF plotRect() const;
    int highest() const;

    std::vector<PracticeHistory::Day> m_days;
};

// « HISTORIQUE »: the last exercises in a table (date, exercise, each
// question's outcome), the chart of the last days, and « REMETTRE A ZERO »,
// which forgets the history and the session's score after asking.
class PracticeHistoryDialog final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PracticeHistoryDialog)

public:
    static constexpr int daysShown = 7;
    static constexpr int rowsShown = 20;

    PracticeHistoryDialog(PracticeSession &session, QWidget *parent);

    // Fills the table and the chart from the history.
    void refresh();

signals:
    // The history and the score were forgotten.
    void resetDone();

private:
    void askReset();

    PracticeSession &m_session;
    QTableWidget *m_table;
    PracticeChart *m_chart;
};
