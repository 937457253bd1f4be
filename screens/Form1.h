// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>

#include <memory>

struct CalcState;
struct EntryField;
struct Entries;
namespace Ui {
class Form1;
}

// The input window: the apex and base centre of the cone, its total angle,
// and two points of the line. Its thirteen entry boxes are the program's only
// input; they are read by "EQUATION DU CONE" alone. The window computes the
// cone equation into the calculation state and says what the user asked by
// its signals; the shell knows where each leads.
class Form1 final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Form1)

public:
    explicit Form1(CalcState &state);
    ~Form1() override;

    // Puts the keyboard focus on the box of that entry with its text
    // selected, ready to be typed over.
    void selectEntry(const EntryField &entry);

    // The thirteen texts as they are in the boxes.
    Entries typedEntries() const;

signals:
    // "EQUATION DU CONE" has put the cone equation of these entries into
    // the state.
    void equationComputed(const Entries &typed);
    void helpRequested(const QString &text);
    void practiceRequested();
    // The entry a failed calculation could not read, for the user to correct.
    void entryToCorrect(const EntryField &entry);
    // "QUITTER": the window has closed; the program ends.
    void quitRequested();

private:
    void cmdEquationClicked();
    void cmdAideClicked();
    void cmdEffacerClicked();
    void cmdQuitter1Clicked();

    CalcState &m_state;
    std::unique_ptr<Ui::Form1> m_ui;
};
