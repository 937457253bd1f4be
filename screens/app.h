// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The desktop program around the geometry core.
//
// `App` is the shell: it starts the program with `Form1`, the input window
// (or with `Form6`, the practice window, alone), owns the windows, each
// existing at most once, and is the one place that knows where each button
// leads. A window's handler turns its click into a call of the core
// (`ComputeConeEquation`, `ComputeIntersection`) and emits what the user
// asked (`equationComputed` …); no window knows the shell. The shell
// connects those signals when it creates a window (`wire`) and goes on
// (`showEquation` …): it creates the next window hidden if it is closed,
// fills its boxes and shows it. Closing a window destroys it, so the next use
// builds it anew, empty. A failed calculation is worded for the user by
// `reportFailure`.

#include "calculation/calc_state.h"
#include "calculation/intersection.h"

#include <QPointer>

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <type_traits>

class QWidget;
class Form1;
class Form2;
class Form3;
class Form4;
class Form5;
class Form6;
struct PracticeSession;

class App final
{
    Q_DISABLE_COPY_MOVE(App)

public:
    explicit App(CalcState &state = Module1::state());
    ~App();

    // Shows `Form1`: the whole program then runs in the windows' handlers.
    void start();
    // Shows the practice window alone, as `cone-droite --entrainement` does.
    void startPractice();

    CalcState &state() const { return m_state; }

    // Where the handlers go. Each brings its window to the front, visible
    // and active, creating it first if it is closed.
    //
    // The input window with its entries as they are.
    void showInput();
    // The input window with the keyboard on that entry, its text selected.
    void selectEntry(const EntryField &entry);
    // The equation window, filled from the cone equation of these entries
    // that has just succeeded in the state.
    void showEquation(const Entries &typed);
    // The intersection window, filled with these texts.
    void showIntersection(const IntersectionTexts &texts);
    // The info window, showing this help.
    void showHelp(const QString &text);
    // The 3D view and verification of the last successful cone equation.
    void showVerification();
    // The practice window, with an exercise drawn when it has none yet.
    void showPractice();

    // Makes the window visible, in front of the others, and active.
    void show(QWidget &window);
    // Closes every open window and ends the program.
    void quit();

    // The window, created hidden if it is closed. The handlers go through
    // the calls above; the tests reach each window with it.
    template <typename Window> Window &window() { return static_cast<Window &>(open(indexOf<Window>(Windows{}))); }
    // The window if it is open, without creating it.
    template <typename Window> Window *existing() const
    {
        return static_cast<Window *>(m_windows[indexOf<Window>(Windows{})].data());
    }

private:
    template <typename... W> struct WindowList
    {
        static constexpr std::size_t count = sizeof...(W);
    };
    // The program's windows. A new window is one more entry here (its
    // header goes into app.cpp), beside the call above that shows it.
    using Windows = WindowList<Form1, Form2, Form3, Form4, Form5, Form6>;

    template <typename Window, typename First, typename... Rest>
    static constexpr std::size_t indexOf(WindowList<First, Rest...>)
    {
        if constexpr (std::is_same_v<Window, First>)
            return 0;
        else
            return 1 + indexOf<Window>(WindowList<Rest...>{});
    }

    QWidget &open(std::size_t index);
    // Connects what a new window asks for to where it leads.
    void wire(QWidget &window);
    // « DEVOIR »: the entries typed in the input window become the exercise.
    void practiseHomework(Form6 &form6);
    // A window that has accepted its close is forgotten at once, although Qt
    // deletes it only once control is back in the event loop.
    void forget(QObject *closed);

    class CloseWatch;

    CalcState &m_state;
    // The practice window's score, choices and exercise, kept while the
    // program runs: a closed window is destroyed.
    std::unique_ptr<PracticeSession> m_practice;
    std::array<QPointer<QWidget>, Windows::count> m_windows;
    std::unique_ptr<CloseWatch> m_closeWatch;
    // The entries of the last successful cone equation, as typed: the state
    // keeps the angle only as the half angle in radians.
    std::optional<Entries> m_equationEntries;
};
