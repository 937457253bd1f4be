// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calc/odt_styles.h"

namespace OdtStyles {

namespace {

// Builds the fixed XML around an OpenDocument text: the head and tail of its content part, its
// styles part and its metadata part. The functions share no changing state, but the caller's
// paragraphs and tables must stand between contentHead and contentTail. Style names tie the parts
// together: contentHead's automatic styles inherit from paragraph styles, and name a master page,
// that styles() defines, so a rename has to be made in both. The three document roots take this
// one list of namespaces, because each part is parsed by itself and needs its own declarations.
const char *const namespaces = "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                               "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
                               "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
                               "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
                               "xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\" "
                               "xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\" "
                               "xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                               "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
                               "xmlns:meta=\"urn:oasis:names:tc:opendocument:xmlns:meta:1.0\" "
                               "xmlns:svg=\"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0\" "
                               "xmlns:config=\"urn:oasis:names:tc:opendocument:xmlns:config:1.0\" "
                               "office:version=\"1.3\"";

// `hanging`: the number of an item hangs in the margin, its text after a
// tab at the indent. `rightTab`: a tab that sets what follows it against
// that place, the right edge of the text (the barème of a question).
QString paragraphStyle(const char *name, const char *displayName, const char *paragraph, const char *text,
                       const char *next = "Standard", bool hanging = false, const char *rightTab = nullptr)
{
    // Stays empty for a style with neither a hanging number nor a right tab, and the tab-stops
    // element is then left out altogether. When both are asked for, the stop at 0 cm goes in
    // first, so that the stops stand in the order a line meets them: number, tab, text, tab,
    // marks.
    QString tabs;
    // The negative text-indent starts the first line to the left of the indent. A stop at 0 cm,
    // counted from that indent, makes the text after the number begin exactly where the following
    // lines do.
    if (hanging)
        tabs += QStringLiteral("<style:tab-stop style:position=\"0cm\"/>");
    // Null means no such stop. The "right" type makes the text after the tab end at the stop, so
    // marks of different widths line up on their last character.
    if (rightTab)
        tabs += QStringLiteral("<style:tab-stop style:position=\"%1\" style:type=\"right\"/>")
                    .arg(QLatin1String(rightTab));
    // One call of arg with six strings replaces the markers in a single pass, so nothing inside a
    // value is taken for a marker, and %6 may stand before %5. The paragraph and text values are
    // pasted in as raw attributes, without escaping, and must already be valid XML. Display names
    // go through fromUtf8 because some hold accents, as « Énoncé » does; the internal names are
    // plain ASCII.
    return QStringLiteral("<style:style style:name=\"%1\" style:display-name=\"%2\" style:family=\"paragraph\" "
                          "style:parent-style-name=\"Standard\" style:next-style-name=\"%3\" style:class=\"text\">"
                          "<style:paragraph-properties %4>%6</style:paragraph-properties><style:text-properties %5/>"
                          "</style:style>\n")
        .arg(QLatin1String(name), QString::fromUtf8(displayName), QLatin1String(next), QLatin1String(paragraph),
             QLatin1String(text),
             tabs.isEmpty() ? QString() : QStringLiteral("<style:tab-stops>%1</style:tab-stops>").arg(tabs));
}

// Makes a character style, for a span inside a paragraph. It names no parent, so a property it
// does not set comes from the paragraph around it: Gras changes the weight and leaves the size
// alone.
QString textStyle(const char *name, const char *displayName, const char *text)
{
    return QStringLiteral("<style:style style:name=\"%1\" style:display-name=\"%2\" style:family=\"text\">"
                          "<style:text-properties %3/></style:style>\n")
        .arg(QLatin1String(name), QString::fromUtf8(displayName), QLatin1String(text));
}

} // namespace

// Opens three elements that contentTail closes. SautEleve, DebutEleve and DebutTitre name a master
// page, which in OpenDocument starts a new page, and set its number to 1, so the numbering
// restarts there; SautTitre and SautSection only break the page and let the numbering run on.
// Column widths must add up to their table's 17 cm: 9.6 + 7.4 for CoteTexte and CoteFigure, 1 + 6
// + 3.6 + 6.4 for the four Col styles. LigneEntiere keeps a table row from being split across two
// pages.
QString contentHead()
{
    // Breaks and table layouts: automatic styles, which a teacher does not
    // restyle.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-content %1>\n"
                          "<office:automatic-styles>\n"
                          "<style:style style:name=\"SautEleve\" style:family=\"paragraph\" "
                          "style:parent-style-name=\"Eleve\" style:master-page-name=\"Standard\">"
                          "<style:paragraph-properties style:page-number=\"1\"/></style:style>\n"
                          "<style:style style:name=\"DebutEleve\" style:family=\"paragraph\" "
                          "style:parent-style-name=\"Eleve\" style:master-page-name=\"Standard\">"
                          "<style:paragraph-properties style:page-number=\"1\"/></style:style>\n"
                          "<style:style style:name=\"DebutTitre\" style:family=\"paragraph\" "
                          "style:parent-style-name=\"Titre\" style:master-page-name=\"Standard\">"
                          "<style:paragraph-properties style:page-number=\"1\"/></style:style>\n"
                          "<style:style style:name=\"LigneEntiere\" style:family=\"table-row\">"
                          "<style:table-row-properties fo:keep-together=\"always\"/></style:style>\n"
                          "<style:style style:name=\"SautTitre\" style:family=\"paragraph\" "
                          "style:parent-style-name=\"Titre\"><style:paragraph-properties fo:break-before=\"page\"/>"
                          "</style:style>\n"
                          "<style:style style:name=\"SautSection\" style:family=\"paragraph\" "
                          "style:parent-style-name=\"Section\"><style:paragraph-properties fo:break-before=\"page\"/>"
                          "</style:style>\n"
                          "<style:style style:name=\"Cote\" style:family=\"table\"><style:table-properties "
                          "style:width=\"17cm\" table:align=\"margins\" fo:margin-top=\"0.1cm\" "
                          "style:may-break-between-rows=\"false\"/></style:style>\n"
                          "<style:style style:name=\"Entier\" style:family=\"table-column\">"
                          "<style:table-column-properties style:column-width=\"17cm\"/></style:style>\n"
                          "<style:style style:name=\"CoteTexte\" style:family=\"table-column\">"
                          "<style:table-column-properties style:column-width=\"9.6cm\"/></style:style>\n"
                          "<style:style style:name=\"CoteFigure\" style:family=\"table-column\">"
                          "<style:table-column-properties style:column-width=\"7.4cm\"/></style:style>\n"
                          "<style:style style:name=\"CoteCellule\" style:family=\"table-cell\">"
                          "<style:table-cell-properties style:vertical-align=\"middle\" fo:padding=\"0cm\" "
                          "fo:border=\"none\"/></style:style>\n"
                          "<style:style style:name=\"Reponses\" style:family=\"table\"><style:table-properties "
                          "style:width=\"17cm\" table:align=\"margins\" fo:margin-top=\"0.2cm\" "
                          "fo:margin-bottom=\"0.3cm\"/></style:style>\n"
                          "<style:style style:name=\"ColEx\" style:family=\"table-column\">"
                          "<style:table-column-properties style:column-width=\"1cm\"/></style:style>\n"
                          "<style:style style:name=\"ColEquation\" style:family=\"table-column\">"
                          "<style:table-column-properties style:column-width=\"6cm\"/></style:style>\n"
                          "<style:style style:name=\"ColAxe\" style:family=\"table-column\">"
                          "<style:table-column-properties style:column-width=\"3.6cm\"/></style:style>\n"
                          "<style:style style:name=\"ColPoints\" style:family=\"table-column\">"
                          "<style:table-column-properties style:column-width=\"6.4cm\"/></style:style>\n"
                          "<style:style style:name=\"Case\" style:family=\"table-cell\"><style:table-cell-properties "
                          "fo:padding=\"0.08cm\" fo:border=\"0.5pt solid #000000\"/></style:style>\n"
                          "</office:automatic-styles>\n"
                          "<office:body><office:text>\n")
        .arg(QLatin1String(namespaces));
}

// Closes, innermost first, what contentHead left open. Nothing may follow it, since XML allows a
// single root element, and a paragraph or table still open before it would make the part
// ill-formed.
QString contentTail()
{
    return QStringLiteral("</office:text></office:body></office:document-content>\n");
}

// Joins its pieces in the order the format wants: fonts, named styles, the page layout, then the
// master page that uses this layout. The office:styles element opens in the first piece and closes
// only after the graphic styles, so a new named style has to be added between the two. At the foot
// of the page, the 1 cm margin, the footer's 0.6 cm height and its 0.4 cm gap add up to the 2 cm
// of the other sides.
QString styles()
{
    // The 115% line height comes through arg unchanged, as a percent sign is a marker only when a
    // digit follows it. Standard is the parent that paragraphStyle gives to its styles, so the
    // 0.12 cm below a paragraph and the line height hold wherever a style does not set its own. A
    // style:font-name has to repeat a font name declared here.
    QString xml
        = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-styles %1>\n"
                         "<office:font-face-decls>"
                         "<style:font-face style:name=\"Liberation Serif\" svg:font-family=\"'Liberation "
                         "Serif'\" style:font-family-generic=\"roman\" style:font-pitch=\"variable\"/>"
                         "<style:font-face style:name=\"Liberation Mono\" svg:font-family=\"'Liberation "
                         "Mono'\" style:font-family-generic=\"modern\" style:font-pitch=\"fixed\"/>"
                         "</office:font-face-decls>\n<office:styles>\n"
                         "<style:default-style style:family=\"paragraph\"><style:paragraph-properties "
                         "style:tab-stop-distance=\"1.25cm\"/><style:text-properties style:font-name=\"Liberation "
                         "Serif\" fo:font-size=\"11pt\" fo:language=\"fr\" fo:country=\"FR\" "
                         "fo:hyphenate=\"false\"/></style:default-style>\n"
                         "<style:style style:name=\"Standard\" style:display-name=\"Standard\" "
                         "style:family=\"paragraph\" style:class=\"text\"><style:paragraph-properties "
                         "fo:margin-top=\"0cm\" fo:margin-bottom=\"0.12cm\" fo:line-height=\"115%\"/>"
                         "</style:style>\n")
              .arg(QLatin1String(namespaces));
    // Titre, Section and Exercice are kept with the next paragraph, so that a heading is not left
    // alone at the foot of a page. No next style is given here, so paragraphStyle falls back on
    // Standard for the paragraph typed after a title.
    xml += paragraphStyle("Titre", "Titre de la feuille",
                          "fo:text-align=\"center\" fo:margin-top=\"0.2cm\" fo:margin-bottom=\"0.4cm\" "
                          "fo:keep-with-next=\"always\"",
                          "fo:font-size=\"17pt\" fo:font-weight=\"bold\"");
    xml += paragraphStyle("Section", "Section",
                          "fo:margin-top=\"0.45cm\" fo:margin-bottom=\"0.2cm\" fo:keep-with-next=\"always\"",
                          "fo:font-size=\"13pt\" fo:font-weight=\"bold\"");
    // With Enonce as the next style, pressing Enter at the end of this heading in the word
    // processor begins a statement and not a second heading.
    xml += paragraphStyle("Exercice", "Exercice",
                          "fo:margin-top=\"0.6cm\" fo:margin-bottom=\"0.2cm\" fo:keep-with-next=\"always\"",
                          "fo:font-size=\"14pt\" fo:font-weight=\"bold\"", "Enonce");
    // The empty last argument gives a text-properties element without attributes, which changes
    // nothing: the size and the font come from the default paragraph style.
    xml += paragraphStyle("Enonce", "Énoncé", "fo:text-align=\"justify\"", "");
    // Tabs count from the indent: the barème's tab is at the 17 cm line's
    // right edge, or at that of the 9.6 cm cell beside a figure.
    xml += paragraphStyle("Question", "Question", "fo:margin-left=\"0.75cm\" fo:text-indent=\"-0.75cm\"", "",
                          "Question", true, "16.25cm");
    // The same hanging number as Question, in a narrower column. The right stop is the column's
    // width less the 0.75 cm indent: 9.6 − 0.75 = 8.85 cm here, and 17 − 0.75 = 16.25 cm for
    // Question. A change to CoteTexte's width or to the indent has to be carried over to this
    // number.
    xml += paragraphStyle("QuestionCote", "Question à côté de la figure",
                          "fo:margin-left=\"0.75cm\" fo:text-indent=\"-0.75cm\"", "", "QuestionCote", true, "8.85cm");
    // Hangs its number as a question does, but has no right stop. It is kept with the next
    // paragraph, so that a page end does not part the line from what comes after it.
    xml += paragraphStyle("Reponse", "Réponse",
                          "fo:margin-left=\"0.75cm\" fo:text-indent=\"-0.75cm\" fo:keep-with-next=\"always\"", "",
                          "Standard", true);
    xml += paragraphStyle("Corrige", "Corrigé", "fo:text-align=\"start\"", "");
    // A graphic style further down is called Formule too. Style names need to be unique only
    // within a family, so a paragraph style and a frame style can share one; the same goes for
    // Figure.
    xml += paragraphStyle("Formule", "Formule",
                          "fo:text-align=\"center\" fo:margin-top=\"0.1cm\" fo:margin-bottom=\"0.15cm\"", "");
    xml += paragraphStyle("Figure", "Figure", "fo:text-align=\"center\" fo:margin-bottom=\"0cm\"", "");
    xml += paragraphStyle("QR", "Code QR", "fo:text-align=\"end\"", "");
    xml += paragraphStyle("Eleve", "Élève", "fo:margin-bottom=\"0.25cm\"", "fo:font-size=\"12pt\"");
    xml += paragraphStyle("Bareme", "Barème", "fo:text-align=\"center\"", "fo:font-style=\"italic\"");
    xml += paragraphStyle("Note", "Note", "", "fo:font-size=\"9.5pt\"");
    xml += paragraphStyle("Cellule", "Cellule", "fo:margin-bottom=\"0.05cm\"", "fo:font-size=\"10pt\"");
    xml += paragraphStyle("CelluleRetrait", "Cellule en retrait",
                          "fo:margin-left=\"0.4cm\" fo:margin-bottom=\"0.05cm\"", "fo:font-size=\"10pt\"");
    xml += paragraphStyle("CelluleCentre", "Cellule centrée", "fo:text-align=\"center\"", "fo:font-size=\"10pt\"");
    // The footer of the master page, at the end of this function, refers to this style by name.
    xml += paragraphStyle("PiedDePage", "Pied de page", "fo:text-align=\"center\"", "fo:font-size=\"10pt\"");
    xml += textStyle("Gras", "Gras", "fo:font-weight=\"bold\"");
    xml += textStyle("Italique", "Italique", "fo:font-style=\"italic\"");
    // Has the same look as Italique but stays a style of its own, so that a change to mathematical
    // letters leaves other italic words as they are.
    xml += textStyle("Math", "Lettre mathématique", "fo:font-style=\"italic\"");
    // A span inherits from its paragraph, so the weight is set back to normal explicitly: inside
    // an Exercice heading, bold 14pt text becomes plain 11pt italic.
    xml += textStyle("BaremeExercice", "Barème d'un exercice",
                     "fo:font-size=\"11pt\" fo:font-weight=\"normal\" fo:font-style=\"italic\"");
    xml += textStyle("Code", "Code", "style:font-name=\"Liberation Mono\" fo:font-size=\"9.5pt\"");
    // The continuous mode underlines blanks as well as words, so a run of spaces shows as a line
    // to write on.
    xml += textStyle("Ligne", "Ligne à remplir",
                     "style:text-underline-style=\"solid\" style:text-underline-width=\"auto\" "
                     "style:text-underline-color=\"font-color\" style:text-underline-mode=\"continuous\"");
    // Formulas centred on the text's line, as their fraction bars and signs
    // sit on its middle; figures as characters of their paragraph.
    xml += QStringLiteral(
        "<style:style style:name=\"Formule\" style:display-name=\"Formule\" style:family=\"graphic\">"
        "<style:graphic-properties svg:x=\"0cm\" svg:y=\"0cm\" fo:margin-left=\"0.05cm\" fo:margin-right=\"0.05cm\" "
        "fo:margin-top=\"0cm\" fo:margin-bottom=\"0cm\" style:vertical-pos=\"middle\" style:vertical-rel=\"text\" "
        "style:horizontal-pos=\"center\" style:horizontal-rel=\"paragraph-content\" fo:border=\"none\" "
        "fo:padding=\"0cm\"/></style:style>\n"
        "<style:style style:name=\"Figure\" style:display-name=\"Figure\" style:family=\"graphic\">"
        "<style:graphic-properties fo:margin-left=\"0cm\" fo:margin-right=\"0cm\" fo:margin-top=\"0cm\" "
        "fo:margin-bottom=\"0cm\" style:vertical-pos=\"middle\" style:vertical-rel=\"line\" "
        "style:horizontal-pos=\"center\" style:horizontal-rel=\"paragraph\" fo:border=\"none\" "
        "fo:padding=\"0cm\"/></style:style>\n"
        "</office:styles>\n");
    // A4, the LaTeX sheets' 2 cm margins, the page number at the foot as
    // LaTeX sets it, inside the bottom margin.
    xml += QStringLiteral(
        "<office:automatic-styles><style:page-layout style:name=\"A4\"><style:page-layout-properties "
        "fo:page-width=\"21cm\" fo:page-height=\"29.7cm\" style:print-orientation=\"portrait\" "
        "fo:margin-top=\"2cm\" fo:margin-bottom=\"1cm\" fo:margin-left=\"2cm\" fo:margin-right=\"2cm\"/>"
        "<style:footer-style><style:header-footer-properties fo:min-height=\"0.6cm\" fo:margin-top=\"0.4cm\"/>"
        "</style:footer-style></style:page-layout></office:automatic-styles>\n"
        "<office:master-styles><style:master-page style:name=\"Standard\" style:display-name=\"Feuille\" "
        "style:page-layout-name=\"A4\"><style:footer><text:p text:style-name=\"PiedDePage\"><text:page-number "
        "text:select-page=\"current\">1</text:page-number></text:p></style:footer></style:master-page>"
        "</office:master-styles>\n</office:document-styles>\n");
    return xml;
}

// The generator is the one text here that comes from the caller, so it is escaped: an ampersand or
// an angle bracket in it would otherwise break the XML. Both markers are filled by one call of
// arg, so a marker written inside the generator's name is not expanded.
QString meta(const QString &generator)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-meta %1><office:meta>"
                          "<meta:generator>%2</meta:generator><dc:title>Cônes et droites</dc:title>"
                          "<dc:language>fr-FR</dc:language></office:meta></office:document-meta>\n")
        .arg(QLatin1String(namespaces), generator.toHtmlEscaped());
}

} // namespace OdtStyles
