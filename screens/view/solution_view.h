// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAbstractScrollArea>

#include <memory>
#include <vector>

namespace Solution {
struct Paragraph;
}
namespace Typeset {
class Fonts;
class SolutionLayout;
} // namespace Typeset

// The worked solution typeset as on paper (screens/view/solution_layout),
// in the widget's font, reflowed to the width of the window and scrolled.
// It is read as text: Ctrl+A selects it all, Ctrl+C copies its plain text,
// and screen readers get that text through the accessibility interface of
// a read-only text. It is laid out when first painted, so that a window
// that holds it in a hidden tab opens without that cost.
class SolutionView final : public QAbstractScrollArea
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SolutionView)

public:
    using Paragraphs = std::vector<Solution::Paragraph>;

    explicit SolutionView(QWidget *parent = nullptr);
    ~SolutionView() override;

    // The French writer's paragraphs and the plain text that says the same.
    void setSolution(std::shared_ptr<const Paragraphs> paragraphs, const QString &plainText);
    const QString &plainText() const { return m_plainText; }

    bool isAllSelected() const { return m_allSelected; }
    void selectAll();
    void clearSelection();
    // The plain text on the clipboard: there is no smaller selection.
    void copy() const;

    // The height of the page laid out at the present width, margins included.
    int pageHeight();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    const Typeset::SolutionLayout *layout();
    void forgetLayout();
    void updateScrollBars();

    std::shared_ptr<const Paragraphs> m_paragraphs;
    QString m_plainText;
    std::unique_ptr<Typeset::Fonts> m_fonts;
    std::unique_ptr<Typeset::SolutionLayout> m_layout;
    bool m_allSelected = false;
};
