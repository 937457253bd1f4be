// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The few pieces every MathML writer of the program is made of: a text
// escaped for XML, an element around it, a row of elements.

#include <QLatin1String>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace MathMl {

inline QString escaped(QStringView text)
{
    QString out;
    for (const QChar c : text) {
        if (c == u'<')
            out += QLatin1String("&lt;");
        else if (c == u'>')
            out += QLatin1String("&gt;");
        else if (c == u'&')
            out += QLatin1String("&amp;");
        else
            out += c;
    }
    return out;
}

inline QString element(const char *name, QStringView text, const char *attributes = "")
{
    return QStringLiteral("<%1%2>%3</%1>").arg(QLatin1String(name), QLatin1String(attributes), escaped(text));
}

// One element as it is, several in an <mrow>.
inline QString row(const QStringList &nodes)
{
    return nodes.size() == 1 ? nodes.front() : QStringLiteral("<mrow>%1</mrow>").arg(nodes.join(QString()));
}

} // namespace MathMl
