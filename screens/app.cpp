#include "app.h"

#include "Form1.h"
#include "Form2.h"
#include "Form3.h"
#include "Form4.h"

#include <QCoreApplication>

namespace {

// Every window has the same frame: fixed size (set in its form), a title bar
// with the close box only, and a taskbar entry of its own since it has no
// owner. It is destroyed when closed.
void frame(QWidget &window)
{
    window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint);
    window.setAttribute(Qt::WA_DeleteOnClose);

    // The form gives the screen position of the client area for the windows
    // that do not open at the system's default place.
    const QVariant clientPosition = window.property("clientPosition");
    if (clientPosition.isValid())
        window.setGeometry(QRect(clientPosition.toPoint(), window.size()));
}

} // namespace

App::App(CalcState &state)
    : m_state(state)
{
}

App::~App()
{
    delete m_form1;
    delete m_form2;
    delete m_form3;
    delete m_form4;
}

void App::start()
{
    show(form1());
}

template <typename Window>
Window &App::open(QPointer<Window> &window)
{
    // A closed window lingers, hidden, until the event loop deletes it; as
    // nothing ever hides a window, an explicitly hidden one is a closed one
    // and must not be reused.
    if (window && window->isHidden() && window->testAttribute(Qt::WA_WState_ExplicitShowHide))
        window.clear();
    if (!window) {
        window = new Window(*this);
        frame(*window);
    }
    return *window;
}

Form1 &App::form1() { return open(m_form1); }
Form2 &App::form2() { return open(m_form2); }
Form3 &App::form3() { return open(m_form3); }
Form4 &App::form4() { return open(m_form4); }

void App::show(QWidget &window)
{
    window.show();
    window.raise();
    window.activateWindow();
}

void App::quit()
{
    for (QWidget *window : std::initializer_list<QWidget *>{m_form1, m_form2, m_form3, m_form4}) {
        if (window)
            window->close();
    }
    QCoreApplication::quit();
}
