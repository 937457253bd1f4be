#pragma once

// The desktop program around the geometry core.
//
// `App` is the shell: it starts the program with `Form1`, the input window,
// and owns the four windows, each existing at most once. A handler that
// writes into a window asks the shell for it (`form2()` …), which creates it
// hidden when it is closed; it fills the window's boxes and then `show`s it.
// Closing a window destroys it, so the next use builds it anew, empty. The
// windows turn clicks into calls of the core (`ComputeConeEquation`,
// `ComputeIntersection`) and results into display texts; a failed
// calculation is worded for the user by `reportFailure`.

#include "calc_state.h"

#include <QPointer>

class QWidget;
class Form1;
class Form2;
class Form3;
class Form4;

class App final
{
    Q_DISABLE_COPY_MOVE(App)

public:
    explicit App(CalcState &state = Module1::state());
    ~App();

    // Shows `Form1`: the whole program then runs in the windows' handlers.
    void start();

    CalcState &state() const { return m_state; }

    // The window, created hidden if it is closed.
    Form1 &form1();
    Form2 &form2();
    Form3 &form3();
    Form4 &form4();

    // Makes the window visible, in front of the others, and active.
    void show(QWidget &window);
    // Closes every open window and ends the program.
    void quit();

private:
    template <typename Window>
    Window &open(QPointer<Window> &window);

    CalcState &m_state;
    QPointer<Form1> m_form1;
    QPointer<Form2> m_form2;
    QPointer<Form3> m_form3;
    QPointer<Form4> m_form4;
};
