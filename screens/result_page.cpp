// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screens/result_page.h"

#include "screens/view/cone_view.h"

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
constexpr double largestType = 9.5, smallestType = 5; // points

double units(double millimetres)
{
    return millimetres / 25.4 * resolution;
}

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
        // rest of the page.
        const QRectF textBox(units(margin), top, width, units(297 - margin) - top);
        painter.setPen(Qt::black);
        const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
        const auto layOut = [&](double size, bool draw) {
            double y = textBox.top();
            for (const PageSection &section : sections) {
                for (const bool heading : {true, false}) {
                    font.setBold(heading);
                    font.setPointSizeF(size);
                    painter.setFont(font);
                    const QString text = heading ? section.heading : section.text.trimmed();
                    const QRectF box(textBox.left(), y, textBox.width(), textBox.bottom() - y);
                    const QRectF needed = painter.boundingRect(box, flags, text);
                    if (draw)
                        painter.drawText(box, flags, text);
                    y += needed.height();
                }
                y += units(gap);
            }
            return y - units(gap) - textBox.top();
        };
        double size = largestType;
        while (size > smallestType && layOut(size, false) > textBox.height())
            size -= 0.25;
        layOut(size, true);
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
