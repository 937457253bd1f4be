// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class ConeView;
namespace Solution {
struct Paragraph;
}

// One section of the page under the view: a heading and its lines, or, for
// the worked solution, its paragraphs typeset as in the window.
struct PageSection
{
    QString heading;
    QString text;
    std::shared_ptr<const std::vector<Solution::Paragraph>> typeset = {};
};

// The 3D window's printable page: A4 in PDF, the view at the top as it
// stands on the screen (turned and zoomed), drawn in lines and text rather
// than pixels, then the sections one after the other, their type made
// smaller down to a size still easy to read so that they fit one page, and
// otherwise going on over further pages, breaking between paragraphs and
// between the typeset solution's rows. The file is written whole or not at
// all: to a temporary file beside it, renamed once complete.
namespace ResultPage {

// An empty text when the page is written; otherwise why not, in French, for
// a message box.
QString write(const QString &path, const ConeView &view, const QString &title, const QList<PageSection> &sections);

// The file name a calculation's page is offered under: its entries, kept to
// the characters every file system takes, "cone S(0;0;0) T(0;0;1) 90 A(1;0;0)
// B(1;0;1).pdf".
QString fileName(const QStringList &entries);

} // namespace ResultPage
