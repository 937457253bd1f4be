// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screens/view/solution_view.h"

#include "screens/view/solution_layout.h"
#include "solution/formula.h"

#include <QAccessibleWidget>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>

namespace {

// The page's margin inside the frame, in pixels.
constexpr int margin = 8;

// What a screen reader finds: a read-only text whose text is the plain
// solution, as the text box it replaces was, all of it selectable.
class SolutionAccessible final : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit SolutionAccessible(SolutionView *view)
        : QAccessibleWidget(view, QAccessible::EditableText)
    { }

    // Value carries the whole plain solution. The other kinds, such as the name and the
    // description, keep the answers of the base class.
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return view()->plainText();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        s.multiLine = true;
        s.selectableText = true;
        return s;
    }

    // The text interface is a second base, at another address than the first. The cast must come
    // before the pointer turns into void *, or the caller would read the wrong part of the object.
    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        // The view knows only all or nothing, so the one possible selection has index 0 and runs
        // over the whole text. Another index, or no selection, gives the empty range 0 to 0.
        const bool all = selectionIndex == 0 && view()->isAllSelected();
        *startOffset = 0;
        *endOffset = all ? characterCount() : 0;
    }
    int selectionCount() const override { return view()->isAllSelected() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int) override { view()->clearSelection(); }
    void setSelection(int, int startOffset, int endOffset) override
    {
        // A part of the text cannot be selected: with 120 characters, 0 to 120 selects all, while
        // 0 to 119 clears what was selected.
        if (startOffset <= 0 && endOffset >= characterCount())
            view()->selectAll();
        else
            view()->clearSelection();
    }

    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override { }

    QString text(int startOffset, int endOffset) const override
    {
        // The end offset is exclusive: 3 and 7 give the four characters 3 to 6.
        return view()->plainText().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(view()->plainText().size()); }
    // The page draws formulas, not the text's characters: no character has
    // a place of its own on it.
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override { }
    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        *startOffset = offset;
        *endOffset = offset;
        return {};
    }

private:
    SolutionView *view() const { return static_cast<SolutionView *>(widget()); }
};

// Qt asks with the name of the object's class, then with those of its bases. The name is compared
// as a string, so renaming the view's class or moving it into a namespace needs the same change
// here. Null leaves the object to other factories.
QAccessibleInterface *accessibleSolution(const QString &className, QObject *object)
{
    if (className == QLatin1String("SolutionView") && object && object->isWidgetType())
        return new SolutionAccessible(static_cast<SolutionView *>(object));
    return nullptr;
}

} // namespace

SolutionView::SolutionView(QWidget *parent)
    : QAbstractScrollArea(parent)
{
    // The static makes the first view install the factory, once for the process; later views find
    // it done.
    static const bool installed = [] {
        QAccessible::installFactory(accessibleSolution);
        return true;
    }();
    Q_UNUSED(installed);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    viewport()->setCursor(Qt::ArrowCursor);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

// Defined here, where SolutionLayout is a complete type, as the unique_ptr that holds it needs for
// deletion.
SolutionView::~SolutionView() = default;

// Takes the page and its plain text together; neither is derived from the other here, so the
// caller must pass two forms of the same solution. Null paragraphs give an empty page. The shared
// pointer keeps them alive for laying out again after a resize.
void SolutionView::setSolution(std::shared_ptr<const Paragraphs> paragraphs, const QString &plainText)
{
    // Kept for the accessibility event below, which reports the old text replaced by the new from
    // offset 0.
    const QString before = m_plainText;
    m_paragraphs = std::move(paragraphs);
    m_plainText = plainText;
    m_allSelected = false;
    forgetLayout();
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    // A hidden view puts off the layout until showEvent.
    if (isVisible())
        updateScrollBars();
    viewport()->update();
    if (QAccessible::isActive()) {
        QAccessibleTextUpdateEvent event(this, 0, before, m_plainText);
        QAccessible::updateAccessibility(&event);
    }
}

void SolutionView::selectAll()
{
    m_allSelected = true;
    viewport()->update();
    if (QAccessible::isActive()) {
        QAccessibleTextSelectionEvent event(this, 0, int(m_plainText.size()));
        QAccessible::updateAccessibility(&event);
    }
}

void SolutionView::clearSelection()
{
    // Every left click comes through here, so nothing is repainted when nothing was selected.
    if (!m_allSelected)
        return;
    m_allSelected = false;
    viewport()->update();
}

void SolutionView::copy() const
{
    // Without a solution the clipboard keeps what it holds.
    if (!m_plainText.isEmpty())
        QGuiApplication::clipboard()->setText(m_plainText);
}

// Lays the page out if need be, at the viewport's present width. A page 120.3 high gives 121 + 16
// = 137.
int SolutionView::pageHeight()
{
    const Typeset::SolutionLayout *page = layout();
    return page ? qCeil(page->height()) + 2 * margin : 0;
}

QSize SolutionView::sizeHint() const
{
    return {400, 300};
}

// Builds the layout on first use and keeps it until forgetLayout. The layout holds a reference to
// the fonts, so they must live as long as it is used.
const Typeset::SolutionLayout *SolutionView::layout()
{
    if (!m_paragraphs)
        return nullptr;
    if (!m_layout) {
        if (!m_fonts)
            m_fonts = std::make_unique<Typeset::Fonts>(font(), viewport());
        // A viewport 400 wide leaves 384 for the rows; one narrower than the two margins still
        // gives 1, not a negative width.
        const double width = std::max(1, viewport()->width() - 2 * margin);
        m_layout = std::make_unique<Typeset::SolutionLayout>(*m_paragraphs, locale(), *m_fonts, width);
    }
    return m_layout.get();
}

void SolutionView::forgetLayout()
{
    m_layout.reset();
}

void SolutionView::updateScrollBars()
{
    const Typeset::SolutionLayout *page = layout();
    const QSize area = viewport()->size();
    // Both sizes are read before any range is set: a scroll bar that appears or goes can resize
    // the viewport, and resizeEvent then drops the layout `page` points to.
    const int height = page ? qCeil(page->height()) + 2 * margin : 0;
    const int width = page ? qCeil(page->width()) + 2 * margin : 0;
    verticalScrollBar()->setPageStep(area.height());
    verticalScrollBar()->setSingleStep(fontMetrics().lineSpacing());
    // A page of 917 in a viewport of 300 scrolls from 0 to 617; one that fits gets the range 0 to
    // 0, which hides the bar.
    verticalScrollBar()->setRange(0, std::max(0, height - area.height()));
    horizontalScrollBar()->setPageStep(area.width());
    horizontalScrollBar()->setSingleStep(fontMetrics().averageCharWidth() * 4);
    horizontalScrollBar()->setRange(0, std::max(0, width - area.width()));
}

void SolutionView::paintEvent(QPaintEvent *event)
{
    // The ranges must fit the new page before the origin is taken from the scroll values.
    if (!m_layout)
        updateScrollBars();
    const Typeset::SolutionLayout *page = layout();
    if (!page)
        return;
    QPainter painter(viewport());
    // Scrolled down by 100, the origin is at 8 - 100 = -92, and the exposed rectangle moves by +92
    // into the page's coordinates, those of the rows.
    const QPointF origin(margin - horizontalScrollBar()->value(), margin - verticalScrollBar()->value());
    const QRectF exposed = QRectF(event->rect()).translated(-origin);
    if (m_allSelected) {
        // The highlight goes down first, row by row, so that the formulas are drawn over it.
        for (const auto &row : page->rows()) {
            if (row.bottom < exposed.top() || row.top > exposed.bottom())
                continue;
            painter.fillRect(QRectF(row.left - 2, row.top, row.box.width + 4, row.bottom - row.top).translated(origin),
                             palette().brush(QPalette::Highlight));
        }
    }
    painter.setPen(palette().color(m_allSelected ? QPalette::HighlightedText : QPalette::Text));
    page->draw(painter, origin, exposed.top(), exposed.bottom());
}

void SolutionView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The rows break according to the width, so they are filled again; the fonts stay.
    forgetLayout();
    if (isVisible())
        updateScrollBars();
}

void SolutionView::showEvent(QShowEvent *event)
{
    QAbstractScrollArea::showEvent(event);
    // Catches up with a solution, size or font that changed while the view was hidden.
    updateScrollBars();
}

void SolutionView::keyPressEvent(QKeyEvent *event)
{
    if (event == QKeySequence::SelectAll) {
        selectAll();
    } else if (event == QKeySequence::Copy) {
        copy();
    } else if (event->key() == Qt::Key_Home || event == QKeySequence::MoveToStartOfDocument) {
        verticalScrollBar()->setValue(0);
    } else if (event->key() == Qt::Key_End || event == QKeySequence::MoveToEndOfDocument) {
        // Escape is taken only to drop a selection. Otherwise it goes on to the base class, so
        // that a dialog around the view can still close on it.
        verticalScrollBar()->setValue(verticalScrollBar()->maximum());
    } else if (event->key() == Qt::Key_Escape && m_allSelected) {
        clearSelection();
    } else {
        QAbstractScrollArea::keyPressEvent(event);
    }
}

void SolutionView::mousePressEvent(QMouseEvent *event)
{
    // Only the left button clears, so a right click opens the menu with the selection kept.
    if (event->button() == Qt::LeftButton)
        clearSelection();
    QAbstractScrollArea::mousePressEvent(event);
}

void SolutionView::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu menu(this);
    menu.addAction(QStringLiteral("Copier la solution"), QKeySequence::Copy, this, &SolutionView::copy);
    menu.addAction(QStringLiteral("Tout sélectionner"), QKeySequence::SelectAll, this, &SolutionView::selectAll);
    menu.exec(event->globalPos());
}

void SolutionView::changeEvent(QEvent *event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::LocaleChange) {
        // The fonts and the layout that refers to them go together; layout() makes both anew from
        // the current font and locale.
        m_fonts.reset();
        forgetLayout();
        if (isVisible())
            updateScrollBars();
        viewport()->update();
    }
}
