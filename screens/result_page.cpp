// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screens/result_page.h"

#include "screens/view/cone_view.h"
#include "screens/view/solution_layout.h"

#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace {

// Points to millimetres and the page's layout, in millimetres.
constexpr double margin = 15;
constexpr double viewHeight = 105;
constexpr double gap = 4;
constexpr int resolution = 600; // the PDF's device units per inch
constexpr double largestType = 9.5, readableType = 7.5; // points

double units(double millimetres)
{
    return millimetres / 25.4 * resolution;
}

// The sections set from the top of `first`, the rest of the first page,
// then on pages of their own: a block (a heading with the first lines under
// it, a paragraph of text, a row of the typeset solution) that does not fit
// what is left of a page starts the next.
class SectionFlow
{
public:
    SectionFlow(QPdfWriter &pdf, QPainter &painter, const QList<PageSection> &sections, const QRectF &first)
        : m_pdf(pdf)
        , m_painter(painter)
        , m_sections(sections)
        , m_first(first)
    { }

    int pages(double size) const { return run(size, false); }
    void draw(double size) const { run(size, true); }

private:
    static constexpr int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

    int run(double size, bool drawing) const
    {
        int pages = 1;
        double y = m_first.top();
        const double bottom = m_first.bottom();
        const double left = m_first.left(), width = m_first.width();
        const auto newPage = [&] {
            if (drawing)
                m_pdf.newPage();
            ++pages;
            y = units(margin);
        };
        // Room for `height` from y, on this page or the next.
        const auto room = [&](double height) {
            const double pageTop = pages == 1 ? m_first.top() : units(margin);
            if (y + height > bottom && y > pageTop)
                newPage();
        };
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPointSizeF(size);
        const auto textHeight = [&](const QString &text) {
            return m_painter.boundingRect(QRectF(left, 0, width, 1e9), flags, text).height();
        };
        for (const PageSection &section : m_sections) {
            font.setBold(true);
            m_painter.setFont(font);
            const double heading = textHeight(section.heading);
            font.setBold(false);
            m_painter.setFont(font);
            std::unique_ptr<Typeset::Fonts> typeFonts;
            std::unique_ptr<Typeset::SolutionLayout> typeset;
            QStringList paragraphs;
            double firstBlock = 0;
            if (section.typeset) {
                typeFonts = std::make_unique<Typeset::Fonts>(font, &m_pdf);
                typeset = std::make_unique<Typeset::SolutionLayout>(*section.typeset, QLocale(), *typeFonts, width);
                firstBlock = typeset->rows().empty() ? 0 : typeset->rows().front().bottom;
            } else {
                paragraphs = section.text.trimmed().split(u'\n');
                firstBlock = textHeight(paragraphs.value(0));
            }
            // A heading stays with what follows it.
            room(heading + firstBlock);
            if (drawing) {
                font.setBold(true);
                m_painter.setFont(font);
                m_painter.drawText(QRectF(left, y, width, heading), flags, section.heading);
                font.setBold(false);
                m_painter.setFont(font);
            }
            y += heading;
            if (typeset) {
                // The solution in bands of whole rows, one a page.
                double bandTop = 0, bandOrigin = y;
                for (const auto &row : typeset->rows()) {
                    if (bandOrigin + row.bottom - bandTop <= bottom || row.top <= bandTop)
                        continue;
                    if (drawing)
                        typeset->draw(m_painter, QPointF(left, bandOrigin - bandTop), bandTop, row.top);
                    newPage();
                    bandTop = row.top;
                    bandOrigin = y;
                }
                if (drawing)
                    typeset->draw(m_painter, QPointF(left, bandOrigin - bandTop), bandTop, typeset->height());
                y = bandOrigin + typeset->height() - bandTop;
            } else {
                for (const QString &paragraph : paragraphs) {
                    const double height = textHeight(paragraph);
                    room(height);
                    if (drawing)
                        m_painter.drawText(QRectF(left, y, width, height), flags, paragraph);
                    y += height;
                }
            }
            y += units(gap);
        }
        return pages;
    }

    QPdfWriter &m_pdf;
    QPainter &m_painter;
    const QList<PageSection> &m_sections;
    QRectF m_first;
};

} // namespace

namespace ResultPage {

QString write(const QString &path, const ConeView &view, const QString &title, const QList<PageSection> &sections)
{
    const QString folder = QFileInfo(path).absolutePath();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return QStringLiteral("La page ne peut pas être enregistrée dans le dossier « %1 » : %2.")
            .arg(folder, file.errorString());
    }
    {
        QPdfWriter pdf(&file);
        pdf.setResolution(resolution);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        pdf.setTitle(title);
        pdf.setCreator(QStringLiteral("Cône & Droite"));
        QPainter painter(&pdf);
        if (!painter.isActive())
            return QStringLiteral("La page PDF ne peut pas être préparée.");
        const double width = units(210 - 2 * margin);
        double top = units(margin);

        QFont font(QStringLiteral("Liberation Sans"));
        font.setPointSizeF(12);
        font.setBold(true);
        painter.setFont(font);
        const QRectF titleBox(units(margin), top, width, units(12));
        painter.drawText(titleBox, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, title);
        top += units(12);

        // The view, a screen pixel being a point's worth of the page's units.
        font.setPointSizeF(9);
        painter.setFont(font);
        const QRectF viewBox(units(margin), top, width, units(viewHeight));
        view.paintView(painter, viewBox, resolution / 96.0);
        painter.setPen(QPen(Qt::gray, units(0.2)));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(viewBox);
        top += units(viewHeight + gap);

        // The sections, headings in bold, in the largest type that fits the
        // rest of the page down to a readable size, or else in the largest
        // type over as many pages as they need.
        painter.setPen(Qt::black);
        const SectionFlow flow(pdf, painter, sections, QRectF(units(margin), top, width, units(297 - margin) - top));
        double size = largestType;
        while (size > readableType && flow.pages(size) > 1)
            size -= 0.25;
        if (flow.pages(size) > 1)
            size = largestType;
        flow.draw(size);
    }
    if (!file.commit()) {
        return QStringLiteral("La page ne peut pas être enregistrée dans le dossier « %1 » : %2.")
            .arg(folder, file.errorString());
    }
    return QString();
}

QString fileName(const QStringList &entries)
{
    const auto point = [&](qsizetype first) { return entries.mid(first, 3).join(u';'); };
    QString name = QStringLiteral("cone S(%1) T(%2) %3 A(%4) B(%5)")
                       .arg(point(0), point(3), entries.value(6), point(7), point(10));
    // What no file system or desktop takes badly: the entries' own
    // characters, and the few signs above.
    QString kept;
    for (const QChar c : name) {
        if (c.isLetterOrNumber() || QStringLiteral(" ;(),.+-_").contains(c))
            kept += c;
        else if (c == u'\u2212')
            kept += u'-';
    }
    kept = kept.simplified().left(150);
    return kept + QStringLiteral(".pdf");
}

} // namespace ResultPage
