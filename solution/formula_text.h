// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The fixed nodes of a formula in plain text, as the solution's text writes
// them: relations and most operators between spaces (" = ", " × "), the
// centred dot and a leading minus against their neighbours, a vector's arrow
// (U+20D7) after its name, exponents and indices as superscript and
// subscript digits, a fraction on one line, its parts bracketed where a
// reader would need it: "t = (−b ± √Δ)/(2a)". Written into any sink with
// add(QStringView), so that the LaTeX setter measures a formula by the same
// walk without writing it.

#include "solution/formula.h"

#include <QStringView>

#include <array>
#include <cstdint>

namespace Solution {

template <typename Sink> class NodeText
{
public:
    explicit NodeText(Sink &sink)
        : m_sink(sink)
    { }

    void node(const Node &n) { write(n, Script::None); }

private:
    enum class Script { None, Super, Sub };

    static QStringView view(std::u16string_view text) { return QStringView(text.data(), qsizetype(text.size())); }

    static bool prefixAt(std::span<const Node> row, std::size_t i)
    {
        if (row[i].kind != NodeKind::Sign || row[i].text != u"−")
            return false;
        if (i == 0)
            return true;
        const Node &before = row[i - 1];
        return before.kind == NodeKind::Sign && before.signClass != SignClass::Close
            && before.signClass != SignClass::Ordinary;
    }

    // An operator a reader sees between spaces, in a row's own signs.
    static bool spacedOperator(const Node &n)
    {
        if (n.kind != NodeKind::Row)
            return false;
        for (std::size_t i = 0; i < n.children.size(); ++i) {
            const Node &c = n.children[i];
            if (c.kind == NodeKind::Sign && c.signClass == SignClass::Operator && c.text != u"·"
                && !prefixAt(n.children, i))
                return true;
        }
        return false;
    }

    void sign(const Node &n, bool prefix)
    {
        const QStringView glyph = view(n.text);
        switch (n.signClass) {
        case SignClass::Relation:
            spaced(glyph);
            return;
        case SignClass::Operator:
            if (prefix || glyph == u"·")
                m_sink.add(glyph);
            else
                spaced(glyph);
            return;
        case SignClass::Punctuation:
            if (glyph == u",")
                m_sink.add(u", ");
            else
                spaced(glyph);
            return;
        default:
            m_sink.add(glyph);
            return;
        }
    }

    void spaced(QStringView glyph)
    {
        m_sink.add(u" ");
        m_sink.add(glyph);
        m_sink.add(u" ");
    }

    void digits(std::u16string_view text, Script script)
    {
        static const char16_t superscripts[] = u"⁰¹²³⁴⁵⁶⁷⁸⁹";
        static const char16_t subscripts[] = u"₀₁₂₃₄₅₆₇₈₉";
        if (script == Script::None) {
            m_sink.add(view(text));
            return;
        }
        for (const char16_t c : text) {
            const char16_t d = (script == Script::Super ? superscripts : subscripts)[c - u'0'];
            m_sink.add(QStringView(&d, 1));
        }
    }

    void children(std::span<const Node> row, Script script)
    {
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (row[i].kind == NodeKind::Sign) {
                sign(row[i], prefixAt(row, i));
                continue;
            }
            write(row[i], script);
            // "cos α", but "cos²α" and "cos(".
            if (row[i].kind == NodeKind::Function && i + 1 < row.size() && row[i + 1].kind == NodeKind::Identifier)
                m_sink.add(u" ");
        }
    }

    void write(const Node &n, Script script)
    {
        switch (n.kind) {
        case NodeKind::Identifier:
        case NodeKind::Function:
        case NodeKind::RealNumbers:
            m_sink.add(view(n.text));
            return;
        case NodeKind::Digits:
            digits(n.text, script);
            return;
        case NodeKind::Sign:
            sign(n, false);
            return;
        case NodeKind::Space:
        case NodeKind::Gap:
            m_sink.add(u" ");
            return;
        case NodeKind::Vector: {
            // The arrow after the name, before what it is taken at: "SM⃗(t)".
            std::size_t last = 0;
            for (std::size_t i = 0; i < n.children.size(); ++i) {
                if (n.children[i].kind != NodeKind::Fenced)
                    last = i;
            }
            for (std::size_t i = 0; i < n.children.size(); ++i) {
                write(n.children[i], script);
                if (i == last)
                    m_sink.add(u"\u20D7");
            }
            return;
        }
        case NodeKind::Power: {
            // A vector squared is its norm squared, written as a textbook
            // writes it: "u²".
            const Node &base = n.children[0];
            if (base.kind == NodeKind::Vector)
                children(base.children, script);
            else
                write(base, script);
            write(n.children[1], Script::Super);
            return;
        }
        case NodeKind::Index:
            write(n.children[0], script);
            write(n.children[1], Script::Sub);
            return;
        case NodeKind::Norm:
            m_sink.add(u"‖");
            write(n.children[0], script);
            m_sink.add(u"‖");
            return;
        case NodeKind::Fenced:
            m_sink.add(u"(");
            children(n.children, script);
            m_sink.add(u")");
            return;
        case NodeKind::Fraction: {
            const Node &numerator = n.children[0], &denominator = n.children[1];
            bracketed(numerator, spacedOperator(numerator), script);
            m_sink.add(spacedOperator(denominator) ? QStringView(u" / ") : QStringView(u"/"));
            bracketed(denominator, denominator.kind == NodeKind::Row && denominator.children.size() > 1, script);
            return;
        }
        case NodeKind::Root:
            m_sink.add(u"√");
            write(n.children[0], script);
            return;
        case NodeKind::Row:
            children(n.children, script);
            return;
        }
    }

    void bracketed(const Node &n, bool brackets, Script script)
    {
        if (brackets)
            m_sink.add(u"(");
        write(n, script);
        if (brackets)
            m_sink.add(u")");
    }

    Sink &m_sink;
};

// A sink that appends to a text.
struct TextSink
{
    QString &out;
    void add(QStringView s) { out += s; }
};

// The text of a fixed node, walked once a thread and kept in a small table
// by the node's address: a solution's signs are the same few dozen nodes,
// written thousands of times in a class's sheets.
inline const QString &nodeText(const Node &n)
{
    struct Kept
    {
        const Node *node = nullptr;
        QString text;
    };
    thread_local std::array<Kept, 1024> kept;
    const std::uint64_t mixed = std::uint64_t(reinterpret_cast<std::uintptr_t>(&n)) * 0x9E3779B97F4A7C15u;
    Kept &slot = kept[std::size_t(mixed >> 54)];
    if (slot.node != &n) {
        slot.text.clear();
        TextSink sink{slot.text};
        NodeText<TextSink>(sink).node(n);
        slot.node = &n;
    }
    return slot.text;
}

inline void appendNode(QString &out, const Node &n)
{
    // Most nodes a sum names are one letter.
    if (n.kind == NodeKind::Identifier) {
        out.append(reinterpret_cast<const QChar *>(n.text.data()), qsizetype(n.text.size()));
    } else if (n.kind == NodeKind::Sign && n.signClass == SignClass::Relation && n.text.size() == 1) {
        const QChar spaced[3] = {u' ', QChar(n.text.front()), u' '};
        out.append(spaced, 3);
    } else {
        out += nodeText(n);
    }
}

} // namespace Solution
