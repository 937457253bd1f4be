// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screens/failure_report.h"

#include "calculation/calc_error.h"
#include "calculation/failure_words.h"
#include "screens/window_look.h"

#include <QMessageBox>
#include <QScreen>

namespace {

// Qt centres the box over the clicked window and keeps its title bar on the
// screen, but lets its lower border run off the bottom below a window taller
// than the screen (the input window at twice the scale on a 1024 × 768
// screen). The box's own frame may not be known before the window manager
// has framed it; the clicked window's frame is of the same kind.
void keepOnScreen(QWidget &box, const QWidget &clicked)
{
    auto frameOf = [](const QWidget &window) {
        const QRect outer = window.frameGeometry(), inner = window.geometry();
        return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                        outer.bottom() - inner.bottom());
    };
    const QMargins own = frameOf(box), clickeds = frameOf(clicked);
    const QMargins frame(qMax(own.left(), clickeds.left()), qMax(own.top(), clickeds.top()),
                         qMax(own.right(), clickeds.right()), qMax(own.bottom(), clickeds.bottom()));
    const QRect screen = box.screen()->availableGeometry();
    const QRect outer = box.geometry().marginsAdded(frame);
    QPoint shift;
    if (outer.right() > screen.right())
        shift.rx() = screen.right() - outer.right();
    if (outer.bottom() > screen.bottom())
        shift.ry() = screen.bottom() - outer.bottom();
    // The title bar, which moves the box, comes first.
    shift.rx() = qMax(shift.x(), screen.left() - outer.left());
    shift.ry() = qMax(shift.y(), screen.top() - outer.top());
    if (!shift.isNull())
        box.move(box.pos() + shift);
}

} // namespace

void reportFailure(QWidget &clicked, const CalcError &error, std::function<void(const EntryField &)> correct)
{
    const FailureMessage message = failureMessage(error);
    auto *box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Calcul impossible"), message.text,
                                QMessageBox::Ok, &clicked);
    box->setObjectName(QStringLiteral("failureMessage"));
    // The message quotes what the user typed, which may look like markup.
    box->setTextFormat(Qt::PlainText);
    box->setInformativeText(message.informativeText);
    box->setAttribute(Qt::WA_DeleteOnClose);

    // Once the message is read, the user is back where the work goes on: at
    // the entry to correct, or in the window that was clicked.
    const EntryField *entry = error.entry();
    QObject::connect(box, &QMessageBox::finished, &clicked, [&clicked, entry, correct = std::move(correct)] {
        if (entry)
            correct(*entry);
        else
            WindowLook::bringToFront(clicked);
    });
    // Window-modal and without a nested event loop: the handler that failed
    // returns at once.
    box->open();
    keepOnScreen(*box, clicked);
}
