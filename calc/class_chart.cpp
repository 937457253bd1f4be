// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calc/class_chart.h"

#include "calc/class_marks.h"

#include <vector>

namespace {

// Turns a class's figures into French sentences with counts and lays them out twice, as an SVG bar
// chart and as plain text. Both public functions go through `groups`, which asks ClassMarks for
// its figures and builds one group of bars per covered question, so the two outputs hold the same
// lines in the same order. The tone chosen there matters to the SVG alone, which maps it to a fill
// colour. Nothing is kept between calls, and labels stay plain text until the SVG escapes them.
enum class Tone { Right, Mistake, Other };

// The count is of pupils, not of answers, so it cannot exceed the number of pupils marked, which
// is what the SVG scales by.
struct Bar
{
    QString label;
    int count = 0;
    Tone tone = Tone::Mistake;
};

struct Group
{
    QString heading;
    std::vector<Bar> bars;
};

// The chart's lines, read from the marks' figures: the only place where
// they become words, for the SVG and the text alike.
std::vector<Group> groups(const ClassMarks &marks)
{
    std::vector<Group> all;
    for (const ClassMarks::QuestionFigures &f : marks.figures()) {
        Group group;
        // `%5` stands twice in the text: a single `arg` puts the plural ending in both places.
        group.heading = QStringLiteral("Exercice %1, question %2 : %3 — %4 copie%5 notée%5")
                            .arg(f.exercise + 1)
                            .arg(f.question + 1)
                            .arg(marks.coveredInWords(f.question))
                            .arg(f.marked)
                            .arg(f.marked > 1 ? QStringLiteral("s") : QString());
        // Added even at zero, so a group has at least one line; the bars below appear only when
        // they have pupils to count.
        group.bars.push_back({QStringLiteral("Tous les points de la question."), f.right, Tone::Right});
        for (const auto &[mistake, count] : f.mistakes)
            group.bars.push_back({mistakeSentence(mistake), count, Tone::Mistake});
        // One pupil can be in several bars of a group, say with one point rounded too short and
        // the other left empty, so the counts need not add up to the copies marked.
        if (f.fewPlaces > 0)
            group.bars.push_back(
                {QStringLiteral("Un arrondi à moins de décimales que demandé."), f.fewPlaces, Tone::Other});
        if (f.otherWrong > 0)
            group.bars.push_back(
                {QStringLiteral("Une réponse fausse sans erreur reconnue."), f.otherWrong, Tone::Other});
        if (f.empty > 0)
            group.bars.push_back({QStringLiteral("Une réponse laissée vide."), f.empty, Tone::Other});
        all.push_back(std::move(group));
    }
    return all;
}

QString xmlText(const QString &text)
{
    // The ampersand must go first: replaced after "<", it would turn the new "&lt;" into
    // "&amp;lt;".
    QString out = text;
    out.replace(u'&', QStringLiteral("&amp;"))
        .replace(u'<', QStringLiteral("&lt;"))
        .replace(u'>', QStringLiteral("&gt;"));
    return out.replace(u'"', QStringLiteral("&quot;"));
}

const char *colour(Tone tone)
{
    switch (tone) {
    case Tone::Right:
        return "#2e7d32";
    case Tone::Mistake:
        return "#c62828";
    case Tone::Other:
        // Leaves the switch for the grey below. With no default label, a compiler can warn when a
        // new tone is not handled here.
        break;
    }
    return "#757575";
}

} // namespace

QString classChartSvg(const ClassMarks &marks)
{
    // A4's width at 96 px to the inch; 13 px type is 10 points on paper.
    constexpr int width = 794, margin = 40, barLeft = 40, barWidth = 660, rowHeight = 40, headingHeight = 44;
    // At least 1, so that the scale below never divides by zero when no pupil is marked.
    const int pupils = std::max(marks.pupilsMarked(), 1);
    const std::vector<Group> all = groups(marks);
    QString body;
    // The body starts below the three fixed lines of text, whose last baseline is at 78. The first
    // heading then sits at 96 + 28 = 124, and its first row starts at 140.
    int y = 96;
    for (const Group &group : all) {
        y += headingHeight - 16;
        body += QStringLiteral(
                    "  <text class=\"titre\" x=\"%1\" y=\"%2\" font-size=\"15\" font-weight=\"bold\">%3</text>\n")
                    .arg(margin)
                    .arg(y)
                    .arg(xmlText(group.heading));
        y += 16;
        for (const Bar &bar : group.bars) {
            // With 30 pupils marked, a count of 12 gives 660 * 12 / 30 = 264 px, and a count of 30
            // the full 660.
            const double length = double(barWidth) * bar.count / pupils;
            body += QStringLiteral("  <text x=\"%1\" y=\"%2\" font-size=\"13\">%3</text>\n")
                        .arg(barLeft)
                        .arg(y + 6)
                        .arg(xmlText(bar.label));
            // In a row starting at 140, the label's baseline is at 146, the bar runs from 151 to
            // 167 and the count's baseline is at 164; the next row starts at 180.
            body += QStringLiteral("  <rect class=\"barre\" data-nombre=\"%1\" x=\"%2\" y=\"%3\" width=\"%4\" "
                                   "height=\"16\" fill=\"%5\"/>\n")
                        .arg(bar.count)
                        .arg(barLeft)
                        .arg(y + 11)
                        .arg(length, 0, 'f', 2)
                        .arg(QLatin1String(colour(bar.tone)));
            body += QStringLiteral("  <text class=\"nombre\" x=\"%1\" y=\"%2\" font-size=\"13\" "
                                   "font-weight=\"bold\">%3</text>\n")
                        .arg(length + barLeft + 6, 0, 'f', 2)
                        .arg(y + 24)
                        .arg(bar.count);
            y += rowHeight;
        }
    }
    // Known only once every row is placed, which is why the body is built before the `svg` element
    // that declares the height.
    const int height = y + 20;
    QString svg = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                 "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\" "
                                 "viewBox=\"0 0 %1 %2\" font-family=\"DejaVu Sans, Liberation Sans, sans-serif\">\n")
                      .arg(width)
                      .arg(height);
    svg += QStringLiteral("  <rect width=\"%1\" height=\"%2\" fill=\"white\"/>\n").arg(width).arg(height);
    const int marked = marks.pupilsMarked();
    const QString plural = marked > 1 ? QStringLiteral("s") : QString();
    svg += QStringLiteral("  <text class=\"titre\" x=\"%1\" y=\"36\" font-size=\"20\" font-weight=\"bold\">%2</text>\n")
               .arg(margin)
               .arg(xmlText(QStringLiteral("Bilan de la classe : %1 copie%2 notée%2").arg(marked).arg(plural)));
    svg += QStringLiteral("  <text x=\"%1\" y=\"60\" font-size=\"13\">%2</text>\n")
               .arg(margin)
               .arg(xmlText(QStringLiteral("Une barre entière : toutes les copies.")));
    svg += QStringLiteral("  <text x=\"%1\" y=\"78\" font-size=\"13\">%2</text>\n")
               .arg(margin)
               .arg(xmlText(QStringLiteral("En vert, tous les points de la question ; en rouge, une erreur "
                                           "reconnue ; en gris, le reste.")));
    return svg + body + QStringLiteral("</svg>\n");
}

QString classSummaryText(const ClassMarks &marks)
{
    QString text = QStringLiteral("Bilan de la classe : %1 copie%2 notée%2\n")
                       .arg(marks.pupilsMarked())
                       .arg(marks.pupilsMarked() > 1 ? QStringLiteral("s") : QString());
    for (const Group &group : groups(marks)) {
        text += u'\n' + group.heading + u'\n';
        // Counts are padded to four characters so that the sentences line up. The label goes in
        // last, so nothing in it is taken for a place marker.
        for (const Bar &bar : group.bars)
            text += QStringLiteral("  %1  %2\n").arg(bar.count, 4).arg(bar.label);
    }
    return text;
}
