// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the window tests share: a shell of their own over a fresh calculation
// state, and ways to reach windows and controls by name and to click and
// type as the user does.

#include "calculation/calc_state.h"
#include "screens/app.h"
#include "offscreen_platform.h"

#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace ScreenFixture {

// The names of the thirteen entries, in the order of the input window's tab
// chain.
inline const QStringList entryNames = [] {
    QStringList names;
    for (const EntryField &entry : entryFields)
        names << QString::fromLatin1(entry.name);
    return names;
}();

// Once per test program: French number texts, as the program's users type
// them, and a quiet offscreen platform, which otherwise warns at every raise()
// (the shell raises at every show) and every message box without saying
// anything about the program.
inline void prepareScreenTests()
{
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    // The practice window's history goes to a test folder, never the user's.
    QStandardPaths::setTestModeEnabled(true);
    static QtMessageHandler next = nullptr;
    next = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &message) {
        if (!message.startsWith(QLatin1String("This plugin does not support ")))
            next(type, context, message);
    });
}

// Runs the user's actions inside the program's event loop, where a window
// closing or "QUITTER" can end the program as they do in the real one, and
// tells whether the program ended.
inline bool endsTheProgram(const std::function<void()> &userActions)
{
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    QTimer::singleShot(0, &giveUp, [&] {
        userActions();
        giveUp.start(100);
    });
    return QApplication::exec() == 0;
}

// A closed window is destroyed once control returns to the event loop; let
// that happen before asking which windows exist.
inline void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// What each test function works on: a shell of its own over a fresh
// calculation state. `renew()` makes them (no window is open yet), `close()`
// destroys the shell's windows and those that closing left to the event loop.
class TestShell
{
public:
    void renew()
    {
        close();
        m_state = CalcState();
        m_app = std::make_unique<App>(m_state);
    }
    void close()
    {
        m_app.reset();
        settle();
    }
    App &app() { return *m_app; }
    CalcState &state() { return m_state; }

private:
    CalcState m_state;
    std::unique_ptr<App> m_app;
};

// The window of that name if it exists, open (visible or not yet shown).
inline QWidget *window(const QString &name)
{
    settle();
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == name)
            return widget;
    }
    return nullptr;
}

// The names of the program's windows that exist, in order.
inline QStringList openWindows()
{
    QStringList names;
    for (const QString name : {"Form1", "Form2", "Form3", "Form4", "Form5", "Form6"}) {
        if (window(name))
            names << name;
    }
    return names;
}

template <typename Control = QWidget> Control *control(const QString &windowName, const QString &name)
{
    QWidget *parent = window(windowName);
    return parent ? parent->findChild<Control *>(name) : nullptr;
}

inline QString text(const QString &windowName, const QString &box)
{
    const auto *edit = control<QLineEdit>(windowName, box);
    return edit ? edit->text() : QStringLiteral("<no box %1 in %2>").arg(box, windowName);
}

// The boxes of the equation and intersection windows, in the order their
// handlers write them.
inline const QStringList equationBoxes{"TxtX2",   "TxtY2",     "TxtZ2",     "TxtXY",    "TxtXZ",   "TxtYZ",
                                       "TxtX",    "TxtY",      "TxtZ",      "TxtCst",   "TxtNumX", "TxtNumY",
                                       "TxtNumZ", "TxtDenomX", "TxtDenomY", "TxtDenomZ"};
inline const QStringList intersectionBoxes{"TxtIntersectX1", "TxtIntersectY1", "TxtIntersectZ1",
                                           "TxtIntersectX2", "TxtIntersectY2", "TxtIntersectZ2"};

inline QStringList texts(const QString &windowName, const QStringList &boxes)
{
    QStringList shown;
    for (const QString &box : boxes)
        shown << text(windowName, box);
    return shown;
}

// `path` is "Form1/cmdEquation": the window and the button to click.
inline bool click(const QString &path)
{
    const QStringList parts = path.split(u'/');
    auto *button = control<QPushButton>(parts.value(0), parts.value(1));
    if (!button)
        return false;
    QTest::mouseClick(button, Qt::LeftButton);
    return true;
}

// Types the thirteen entries into the input window, in the order of
// `entryNames`.
inline void typeEntries(const QStringList &entries)
{
    for (qsizetype i = 0; i < entryNames.size(); ++i)
        control<QLineEdit>("Form1", "txt" + entryNames[i])->setText(entries.value(i));
}

inline QStringList entriesShown()
{
    QStringList entries;
    for (const QString &name : entryNames)
        entries << text("Form1", "txt" + name);
    return entries;
}

// The cone of apex (0, 0, 0), base centre (0, 0, 1), angle 90, and the line
// through (1, 0, 0) and (1, 0, 1).
inline const QStringList rightCone{"0", "0", "0", "0", "0", "1", "90", "1", "0", "0", "1", "0", "1"};

} // namespace ScreenFixture
