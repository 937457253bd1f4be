// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screens/app.h"

#include "screens/Form1.h"
#include "screens/Form2.h"
#include "screens/Form3.h"
#include "screens/Form4.h"
#include "screens/Form5.h"
#include "screens/Form6.h"
#include "screens/window_look.h"

#include "practice/practice_session.h"

#include <QCloseEvent>
#include <QCoreApplication>

#include <functional>

namespace {

// A window that computes into the calculation state is given it, the
// practice window the session's practice; none knows the shell: each emits
// what the user asked, and the shell connects it (`App::wire`).
template <typename Window> QWidget *create(CalcState &state, PracticeSession &session)
{
    if constexpr (std::is_constructible_v<Window, CalcState &>)
        return new Window(state);
    else if constexpr (std::is_constructible_v<Window, PracticeSession &>)
        return new Window(session);
    else
        return new Window();
}

// How to make each window of the list, in its order.
template <template <typename...> class List, typename... Window> constexpr auto makers(List<Window...>)
{
    return std::array<QWidget *(*)(CalcState &, PracticeSession &), sizeof...(Window)>{&create<Window>...};
}

// Every window is destroyed when closed and has a taskbar entry of its own,
// since it has no owner. A window whose form fixes its size has a title bar
// with the close box only; one that can grow, the 3D view, keeps the
// desktop's ordinary frame.
void frame(QWidget &window)
{
    if (window.minimumSize() == window.maximumSize())
        window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    else
        window.setWindowFlags(Qt::Window);
    window.setAttribute(Qt::WA_DeleteOnClose);

    // The form gives the screen position of the client area for the windows
    // that do not open at the system's default place.
    const QVariant clientPosition = window.property("clientPosition");
    if (clientPosition.isValid())
        window.setGeometry(QRect(clientPosition.toPoint(), window.size()));
}

} // namespace

// Tells the shell when one of its windows has closed: by its close box, by a
// handler or at the end. The window itself decides first whether it closes.
class App::CloseWatch final : public QObject
{
public:
    explicit CloseWatch(std::function<void(QObject *)> closed)
        : m_closed(std::move(closed))
    { }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Close)
            return false;
        watched->event(event);
        if (event->isAccepted())
            m_closed(watched);
        return true;
    }

private:
    std::function<void(QObject *)> m_closed;
};

App::App(CalcState &state)
    : m_state(state)
    , m_practice(std::make_unique<PracticeSession>())
    , m_closeWatch(std::make_unique<CloseWatch>([this](QObject *closed) { forget(closed); }))
{ }

App::~App()
{
    for (QPointer<QWidget> &window : m_windows)
        delete window;
    // The exercise left open when the program ends goes into the history.
    m_practice->finishExercise();
}

void App::start()
{
    showInput();
}

void App::startPractice()
{
    showPractice();
}

QWidget &App::open(std::size_t index)
{
    QPointer<QWidget> &window = m_windows[index];
    if (!window) {
        static constexpr auto make = makers(Windows{});
        window = make[index](m_state, *m_practice);
        frame(*window);
        window->installEventFilter(m_closeWatch.get());
        wire(*window);
    }
    return *window;
}

void App::wire(QWidget &window)
{
    const auto selectEntry = [this](const EntryField &entry) { this->selectEntry(entry); };
    if (auto *form1 = qobject_cast<Form1 *>(&window)) {
        QObject::connect(form1, &Form1::equationComputed, form1, [this](const Entries &typed) { showEquation(typed); });
        QObject::connect(form1, &Form1::helpRequested, form1, [this](const QString &text) { showHelp(text); });
        QObject::connect(form1, &Form1::practiceRequested, form1, [this] { showPractice(); });
        QObject::connect(form1, &Form1::entryToCorrect, form1, selectEntry);
        QObject::connect(form1, &Form1::quitRequested, form1, [this] { quit(); });
    } else if (auto *form2 = qobject_cast<Form2 *>(&window)) {
        QObject::connect(form2, &Form2::intersectionComputed, form2,
                         [this](const IntersectionTexts &texts) { showIntersection(texts); });
        QObject::connect(form2, &Form2::inputRequested, form2, [this] { showInput(); });
        QObject::connect(form2, &Form2::verificationRequested, form2, [this] { showVerification(); });
        QObject::connect(form2, &Form2::entryToCorrect, form2, selectEntry);
        QObject::connect(form2, &Form2::quitRequested, form2, [this] { quit(); });
    } else if (auto *form3 = qobject_cast<Form3 *>(&window)) {
        QObject::connect(form3, &Form3::inputRequested, form3, [this] { showInput(); });
        QObject::connect(form3, &Form3::verificationRequested, form3, [this] { showVerification(); });
        QObject::connect(form3, &Form3::quitRequested, form3, [this] { quit(); });
    } else if (auto *form4 = qobject_cast<Form4 *>(&window)) {
        QObject::connect(form4, &Form4::inputRequested, form4, [this] { showInput(); });
        QObject::connect(form4, &Form4::practiceRequested, form4, [this] { showPractice(); });
    } else if (auto *form6 = qobject_cast<Form6 *>(&window)) {
        QObject::connect(form6, &Form6::homeworkRequested, form6, [this, form6] { practiseHomework(*form6); });
    }
}

void App::practiseHomework(Form6 &form6)
{
    // Read without touching the input window; a closed one is opened, empty,
    // for the pupil to type the data in.
    Form1 *form1 = existing<Form1>();
    if (!form1) {
        showInput();
        form6.askForHomework();
        return;
    }
    form6.practise(form1->typedEntries());
}

void App::forget(QObject *closed)
{
    for (QPointer<QWidget> &window : m_windows) {
        if (window == closed)
            window.clear();
    }
}

void App::showInput()
{
    show(window<Form1>());
}

void App::selectEntry(const EntryField &entry)
{
    Form1 &form1 = window<Form1>();
    show(form1);
    form1.selectEntry(entry);
}

void App::showEquation(const Entries &typed)
{
    m_equationEntries = typed;
    Form2 &form2 = window<Form2>();
    form2.writeEquation(m_state);
    // An open 3D view follows the new cone, behind the equation window.
    if (Form5 *form5 = existing<Form5>())
        form5->showCalculation(typed, m_state);
    show(form2);
}

void App::showIntersection(const IntersectionTexts &texts)
{
    Form3 &form3 = window<Form3>();
    form3.writeIntersection(texts);
    show(form3);
}

void App::showHelp(const QString &text)
{
    Form4 &form4 = window<Form4>();
    form4.writeHelp(text);
    show(form4);
}

void App::showVerification()
{
    Form5 &form5 = window<Form5>();
    if (m_equationEntries)
        form5.showCalculation(*m_equationEntries, m_state);
    show(form5);
}

void App::showPractice()
{
    Form6 &form6 = window<Form6>();
    if (!form6.hasExercise())
        form6.newExercise();
    show(form6);
}

void App::show(QWidget &window)
{
    WindowLook::bringToFront(window);
}

void App::quit()
{
    for (QPointer<QWidget> window : m_windows) {
        if (window)
            window->close();
    }
    QCoreApplication::quit();
}
