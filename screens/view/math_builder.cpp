// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screens/view/math_builder.h"

#include <QHash>
#include <QVarLengthArray>

#include <algorithm>
#include <optional>

namespace Typeset {

namespace {

// A sign LaTeX names by a command: what it looks like and how it spaces.
struct Sign
{
    // One character for a symbol, the whole word for a function such as "cos".
    QString glyph;
    Kind kind;
    // Followed in math mode only; elsewhere command() sets the glyph upright.
    Style style;
};

// The table is built at the first call and shared from then on, so the returned reference stays
// valid.
const QHash<QString, Sign> &signs()
{
    static const QHash<QString, Sign> table = [] {
        QHash<QString, Sign> t;
        const auto add = [&t](const char *name, const char16_t *glyph, Kind kind, Style style = Style::Roman) {
            t.insert(QString::fromLatin1(name), {QString::fromUtf16(glyph), kind, style});
        };
        // Greek: small letters lean as Latin letters do, capitals stand.
        const char *small[] = {"alpha", "beta",    "gamma",  "delta",  "epsilon", "varepsilon", "zeta", "eta", "theta",
                               "iota",  "kappa",   "lambda", "mu",     "nu",      "xi",         "pi",   "rho", "sigma",
                               "tau",   "upsilon", "phi",    "varphi", "chi",     "psi",        "omega"};
        // Paired with the names by position alone: "varepsilon" is sixth above, as ε is here. A
        // name added to one list needs its glyph at the same place in the other.
        const char16_t *smallGlyphs[] = {u"α", u"β", u"γ", u"δ", u"ϵ", u"ε", u"ζ", u"η", u"θ", u"ι", u"κ", u"λ", u"μ",
                                         u"ν", u"ξ", u"π", u"ρ", u"σ", u"τ", u"υ", u"ϕ", u"φ", u"χ", u"ψ", u"ω"};
        for (std::size_t i = 0; i < std::size(small); ++i)
            add(small[i], smallGlyphs[i], Kind::Ord, Style::Italic);
        const char *capital[] = {"Gamma", "Delta", "Theta", "Lambda", "Xi", "Pi", "Sigma", "Phi", "Psi", "Omega"};
        const char16_t *capitalGlyphs[] = {u"Γ", u"Δ", u"Θ", u"Λ", u"Ξ", u"Π", u"Σ", u"Φ", u"Ψ", u"Ω"};
        for (std::size_t i = 0; i < std::size(capital); ++i)
            add(capital[i], capitalGlyphs[i], Kind::Ord);
        // The first entry spells out std::pair to fix the type that the bare braces after it are
        // turned into.
        for (const auto &[name, glyph] : {std::pair{"cdot", u"·"},
                                          {"times", u"×"},
                                          {"pm", u"±"},
                                          {"mp", u"∓"},
                                          {"wedge", u"∧"},
                                          {"land", u"∧"},
                                          {"vee", u"∨"},
                                          {"circ", u"∘"},
                                          {"cap", u"∩"},
                                          {"cup", u"∪"},
                                          {"div", u"÷"},
                                          {"setminus", u"∖"}})
            add(name, glyph, Kind::Bin);
        for (const auto &[name, glyph] : {std::pair{"approx", u"≈"},
                                          {"le", u"≤"},
                                          {"leq", u"≤"},
                                          {"leqslant", u"≤"},
                                          {"ge", u"≥"},
                                          {"geq", u"≥"},
                                          {"geqslant", u"≥"},
                                          {"neq", u"≠"},
                                          {"ne", u"≠"},
                                          {"in", u"∈"},
                                          {"notin", u"∉"},
                                          {"equiv", u"≡"},
                                          {"sim", u"∼"},
                                          {"simeq", u"≃"},
                                          {"to", u"→"},
                                          {"rightarrow", u"→"},
                                          {"Rightarrow", u"⇒"},
                                          {"iff", u"⇔"},
                                          {"Leftrightarrow", u"⇔"},
                                          {"perp", u"⊥"},
                                          {"parallel", u"∥"},
                                          {"subset", u"⊂"},
                                          {"mid", u"|"},
                                          {"colon", u":"}})
            add(name, glyph, Kind::Rel);
        // The escaped characters at the end are plain atoms: "\{" draws a brace that does not
        // grow, unless it follows \left or \right, where command() sends it to bracket() before
        // looking here.
        for (const auto &[name, glyph] : {std::pair{"infty", u"∞"},
                                          {"emptyset", u"∅"},
                                          {"varnothing", u"∅"},
                                          {"ldots", u"…"},
                                          {"dots", u"…"},
                                          {"cdots", u"⋯"},
                                          {"prime", u"′"},
                                          {"ell", u"ℓ"},
                                          {"partial", u"∂"},
                                          {"nabla", u"∇"},
                                          {"forall", u"∀"},
                                          {"exists", u"∃"},
                                          {"{", u"{"},
                                          {"}", u"}"},
                                          {"%", u"%"},
                                          {"_", u"_"},
                                          {"&", u"&"},
                                          {"#", u"#"},
                                          {"$", u"$"},
                                          {"|", u"‖"}})
            add(name, glyph, Kind::Ord);
        // The name is its own glyph. Kind::Op is what sets "\cos x" apart by a thin space yet
        // leaves "\cos(" closed up, as the spacing table says.
        for (const char *name : {"cos", "sin", "tan", "cot", "arccos", "arcsin", "arctan", "ln", "log", "exp", "det",
                                 "min", "max", "lim", "sup", "inf", "gcd"})
            t.insert(QString::fromLatin1(name), {QString::fromLatin1(name), Kind::Op, Style::Roman});
        return t;
    }();
    return table;
}

// Spaces in eighteenths of an em (TeX's mu), and the commands that make them.
std::optional<double> spaceCommand(QStringView name)
{
    if (name == u",")
        return 3;
    if (name == u":" || name == u">" || name == u"medspace")
        return 4;
    if (name == u";" || name == u"thickspace")
        return 5;
    if (name == u"!")
        return -3;
    if (name == u"quad")
        return 18;
    if (name == u"qquad")
        return 36;
    if (name == u" ")
        return 6;
    // Tells command() that the name is no space, so that it tries the other meanings.
    return std::nullopt;
}

// Commands that change nothing the window can show.
bool ignored(QStringView name)
{
    // Only the command itself is dropped: in "\big(" the bracket is then read as if it stood
    // alone, and grows with its contents like any other.
    for (const char16_t *n : {u"displaystyle", u"textstyle", u"big", u"Big", u"bigg", u"Bigg", u"bigl", u"bigr",
                              u"Bigl", u"Bigr", u"limits", u"nolimits", u"\\", u"relax", u"mathstrut"})
        if (name == n)
            return true;
    return false;
}

// Between two atoms, TeX's table: 1 thin, 2 medium, 3 thick; negative: in
// text size only, not in exponents.
constexpr int spacing[8][8] = {
    // Ord Op  Bin Rel Open Close Punct Inner
    {0, 1, -2, -3, 0, 0, 0, -1}, // Ord
    {1, 1, 0, -3, 0, 0, 0, -1}, // Op
    {-2, -2, 0, 0, -2, 0, 0, -2}, // Bin
    {-3, -3, 0, 0, -3, 0, 0, -3}, // Rel
    {0, 0, 0, 0, 0, 0, 0, 0}, // Open
    {0, 1, -2, -3, 0, 0, 0, -1}, // Close
    {-1, -1, 0, -1, -1, -1, -1, -1}, // Punct
    {-1, 1, -2, -3, -1, 0, -1, -1}, // Inner
};

// Letters without a case here come back unchanged, and character() then sets them upright.
QChar blackboard(QChar c)
{
    switch (c.unicode()) {
    case u'R':
        return QChar(0x211D);
    case u'N':
        return QChar(0x2115);
    case u'Z':
        return QChar(0x2124);
    case u'Q':
        return QChar(0x211A);
    case u'C':
        return QChar(0x2102);
    default:
        return c;
    }
}

} // namespace

// The parser's working state: a stack with one Context for the outermost row and one for each open
// brace. Characters and commands become boxes that go to deliver(), which hands them to the
// command waiting for arguments or appends them to the row. A command that has its arguments is
// built by complete() and delivered in turn, so nesting resolves from the inside out. The stack
// must never be empty, since top() does not check.
struct MathBuilder::State
{
    enum class Command { Fraction, Root, Vector, Arrow, Bar, Superscript, Subscript, Text, Blackboard, Upright };
    // How characters are read; openGroup() sets it from the command whose argument the braces
    // hold, and inner braces inherit it.
    enum class Mode { Math, Text, Blackboard, Upright };

    // A command waiting for its arguments.
    struct Pending
    {
        Command command;
        int needed;
        int level; // of its arguments
        // In reading order: for a fraction the numerator, then the denominator.
        std::vector<Box> arguments;
    };

    struct Item
    {
        Box box; // with its scripts
        // The bare base and its scripts are kept apart so that a second script can lay out the
        // whole again from them.
        std::optional<Box> nucleus, superscript, subscript; // once it has scripts
        Kind kind = Kind::Ord;
        // Such an item takes no part in the spacing rules and cannot carry a script.
        bool skip = false; // an explicit space, between atoms
        QChar bracket; // an opening or closing bracket that may grow
        bool breakAfter = false;
    };

    struct Context
    {
        // 0 is text size; each nested script adds one.
        int level = 0;
        Mode mode = Mode::Math;
        std::vector<Item> items;
        // Indices into `items`, innermost last. Pointers would not do, as the vector moves its
        // items when it grows.
        std::vector<std::size_t> openBrackets;
        // Innermost last: with "\sqrt\frac" the fraction is on top and fills first.
        std::vector<Pending> pending;
    };

    // Held by reference, so the fonts must outlive the builder.
    const Fonts &fonts;
    std::vector<Context> stack;
    // After \left or \right: the next sign is a delimiter.
    bool delimiterNext = false;

    State(const Fonts &f, int level)
        : fonts(f)
    {
        stack.push_back({level, Mode::Math, {}, {}, {}});
    }

    Context &top() { return stack.back(); }
    // The size for the next atom: in "x^2" the 2 is read while the superscript waits, so it is
    // made at level 1 though the row is at 0.
    int atomLevel() { return top().pending.empty() ? top().level : top().pending.back().level; }

    void push(Item item) { top().items.push_back(std::move(item)); }

    // A finished atom: an argument of the command waiting, or the next item.
    void deliver(Box box, Kind kind)
    {
        Context &c = top();
        if (c.pending.empty()) {
            Item item;
            item.box = std::move(box);
            item.kind = kind;
            push(std::move(item));
            return;
        }
        Pending &p = c.pending.back();
        // The kind is dropped here, since spacing is worked out between items of a row and an
        // argument is a single box.
        p.arguments.push_back(std::move(box));
        if (int(p.arguments.size()) < p.needed)
            return;
        // The command leaves the list before it is completed, because complete() calls deliver()
        // again and must find the outer command on top. In "\sqrt\frac12" the 1 and 2 fill the
        // fraction, whose box then fills the root, whose box becomes an item.
        Pending done = std::move(p);
        c.pending.pop_back();
        complete(std::move(done));
    }

    void complete(Pending p)
    {
        const int level = p.level;
        switch (p.command) {
        case Command::Fraction:
            // Kind::Inner gives the fraction a thin space beside ordinary atoms in text size,
            // which the other constructs, being Ord, do not get.
            deliver(fraction(fonts, p.arguments[0], p.arguments[1], level), Kind::Inner);
            return;
        case Command::Root:
            deliver(radical(fonts, p.arguments[0], level), Kind::Ord);
            return;
        case Command::Vector:
            deliver(arrowOver(fonts, p.arguments[0], level, false), Kind::Ord);
            return;
        case Command::Arrow:
            deliver(arrowOver(fonts, p.arguments[0], level, true), Kind::Ord);
            return;
        case Command::Bar:
            deliver(barOver(fonts, p.arguments[0], level), Kind::Ord);
            return;
        case Command::Text:
        case Command::Blackboard:
        case Command::Upright:
            // The mode set in openGroup() has already shaped the letters, so the box passes
            // through as it is.
            deliver(std::move(p.arguments[0]), Kind::Ord);
            return;
        case Command::Superscript:
        case Command::Subscript:
            // A script is no atom of its own: it joins the last item of the row instead of being
            // delivered.
            attach(std::move(p.arguments[0]), p.command == Command::Superscript);
            return;
        }
    }

    void attach(Box script, bool superscript)
    {
        Context &c = top();
        // With nothing before it, or only an explicit space, the script hangs on an empty base.
        if (c.items.empty() || c.items.back().skip)
            push(Item{});
        Item &item = c.items.back();
        // Only the first script moves the box aside. For "x_1^2" the second call finds the bare x
        // in `nucleus` and sets both scripts on it, rather than raising the 2 after "x₁". A second
        // script of the same sort replaces the first.
        if (!item.nucleus)
            item.nucleus = std::move(item.box);
        (superscript ? item.superscript : item.subscript) = std::move(script);
        item.box = scripts(fonts, *item.nucleus, item.superscript ? &*item.superscript : nullptr,
                           item.subscript ? &*item.subscript : nullptr, c.level);
    }

    void expect(Command command, int needed, int level) { top().pending.push_back({command, needed, level, {}}); }

    void character(QChar c)
    {
        if (delimiterNext) {
            delimiterNext = false;
            bracket(c);
            return;
        }
        const int level = atomLevel();
        const Mode mode = top().mode;
        // Outside math each character counts, spaces included, and as all are Ord no spacing is
        // added between them.
        if (mode != Mode::Math) {
            if (mode == Mode::Blackboard)
                c = blackboard(c);
            deliver(text(fonts, QString(c), Style::Roman, level), Kind::Ord);
            return;
        }
        switch (c.unicode()) {
        case u' ':
            return;
        case u'~':
            space(6);
            return;
        case u'&':
            return;
        case u'(':
        case u'[':
        case u')':
        case u']':
            // Only a bracket standing in the row can grow. One taken as an argument, as in "x^(",
            // falls through and is set as a plain sign.
            if (top().pending.empty()) {
                bracket(c);
                return;
            }
            break;
        default:
            break;
        }
        Kind kind = Kind::Ord;
        Style style = Style::Roman;
        QString glyph(c);
        // Only unaccented Latin letters lean; digits, accented letters and signs stay upright.
        if (c.isLetter() && c.unicode() < 0x80) {
            style = Style::Italic;
        } else {
            switch (c.unicode()) {
            case u'+':
                kind = Kind::Bin;
                break;
            case u'-':
            case 0x2212:
                // The hyphen and the true minus sign lead to the same glyph.
                kind = Kind::Bin;
                glyph = QString(QChar(0x2212));
                break;
            case u'*':
                kind = Kind::Bin;
                glyph = QString(QChar(0x2217));
                break;
            case u'=':
            case u'<':
            case u'>':
            case u':':
                kind = Kind::Rel;
                break;
            case u',':
            case u';':
                kind = Kind::Punct;
                break;
            case u'(':
            case u'[':
                kind = Kind::Open;
                break;
            case u')':
            case u']':
            // As a closing sign it keeps close to what it follows, as in "n!".
            case u'!':
            case u'?':
                kind = Kind::Close;
                break;
            case u'\'':
                glyph = QString(QChar(0x2032));
                break;
            default:
                break;
            }
        }
        deliver(text(fonts, glyph, style, level), kind);
    }

    // An opening bracket waits for its partner; a closing one makes both as
    // tall as what stands between them.
    void bracket(QChar c)
    {
        Context &ctx = top();
        const int level = ctx.level;
        // "." and "|" look the same on both sides, so they open when no bracket is open in this
        // context and close otherwise: in "\left|x\right|" the first opens and the second closes.
        const bool opening = c == u'(' || c == u'[' || c == u'{' || (c == u'.' && ctx.openBrackets.empty())
            || (c == u'|' && ctx.openBrackets.empty());
        Item item;
        item.bracket = c;
        if (opening) {
            item.kind = Kind::Open;
            // A first size, for no contents; it stays if no partner comes.
            item.box = delimiter(fonts, c, 0, 0, level);
            // Taken before the push, so the size is the index the bracket is about to get.
            ctx.openBrackets.push_back(ctx.items.size());
            push(std::move(item));
            return;
        }
        item.kind = Kind::Close;
        double ascent = 0, descent = 0;
        // A closing bracket without a partner, as the first one in "]0, 1[", skips the measuring
        // and is sized for no contents.
        if (!ctx.openBrackets.empty()) {
            const std::size_t from = ctx.openBrackets.back();
            ctx.openBrackets.pop_back();
            // Inner pairs are closed by now and have their final size, so the outer pair is
            // measured against them as they will be drawn.
            for (std::size_t i = from + 1; i < ctx.items.size(); ++i) {
                ascent = std::max(ascent, ctx.items[i].box.ascent);
                descent = std::max(descent, ctx.items[i].box.descent);
            }
            Item &open = ctx.items[from];
            open.box = delimiter(fonts, open.bracket, ascent, descent, level);
        }
        item.box = delimiter(fonts, c, ascent, descent, level);
        push(std::move(item));
    }

    void space(double mu)
    {
        Item item;
        item.skip = true;
        // An em is 18 mu, so "~", with 6, is a third of an em at the row's size.
        item.box = Typeset::space(mu / 18 * fonts.em(top().level));
        push(std::move(item));
    }

    void command(QStringView name)
    {
        // After \left or \right only \{, \} and \| name a delimiter; any other command counts as
        // ".".
        if (delimiterNext) {
            delimiterNext = false;
            bracket(name == u"{" ? QChar(u'{') : name == u"}" ? QChar(u'}') : name == u"|" ? QChar(u'|') : QChar(u'.'));
            return;
        }
        if (const auto mu = spaceCommand(name)) {
            // A space inside an argument or in text must be delivered as an atom, or the waiting
            // command would not receive it. In a plain math row it becomes a skip item, which the
            // spacing rules look past.
            if (top().mode != Mode::Math || !top().pending.empty())
                deliver(Typeset::space(*mu / 18 * fonts.em(atomLevel())), Kind::Ord);
            else
                space(*mu);
            return;
        }
        // Returns before anything waiting is touched, so in "\sqrt\displaystyle x" the root still
        // takes the x.
        if (ignored(name))
            return;
        const int level = atomLevel();
        if (name == u"frac" || name == u"dfrac" || name == u"tfrac") {
            // The arguments keep the present level: only scripts raise it.
            expect(Command::Fraction, 2, level);
        } else if (name == u"sqrt") {
            expect(Command::Root, 1, level);
        } else if (name == u"vec") {
            expect(Command::Vector, 1, level);
        } else if (name == u"overrightarrow") {
            expect(Command::Arrow, 1, level);
        } else if (name == u"overline" || name == u"bar") {
            expect(Command::Bar, 1, level);
        } else if (name == u"text" || name == u"textrm" || name == u"mbox") {
            expect(Command::Text, 1, level);
        } else if (name == u"mathbb") {
            expect(Command::Blackboard, 1, level);
        } else if (name == u"mathrm" || name == u"operatorname") {
            expect(Command::Upright, 1, level);
        } else if (name == u"left" || name == u"right") {
            // Draws nothing: the flag makes the next call of character() or command() read its
            // sign as a delimiter.
            delimiterNext = true;
        } else if (name == u"circ" && !top().pending.empty() && top().pending.back().command == Command::Superscript
                   && top().pending.back().arguments.empty()) {
            // ^\circ is a degree sign, which the text font has, raised.
            top().pending.pop_back();
            // The waiting superscript was taken off first, or it would go on to swallow the next
            // atom. "90^\circ" thus ends with the degree sign beside the 0.
            attachDegree();
        } else if (const auto found = signs().constFind(name.toString()); found != signs().cend()) {
            deliver(text(fonts, found->glyph, top().mode == Mode::Math ? found->style : Style::Roman, atomLevel()),
                    found->kind);
        } else {
            // An unknown command shows its name in upright letters instead of vanishing.
            deliver(text(fonts, name.toString(), Style::Roman, atomLevel()), Kind::Ord);
        }
    }

    void attachDegree()
    {
        Context &c = top();
        Box degree = text(fonts, QStringLiteral("°"), Style::Roman, c.level);
        if (c.items.empty() || c.items.back().skip) {
            deliver(std::move(degree), Kind::Ord);
            return;
        }
        Item &item = c.items.back();
        // Set beside the base, not through scripts(), as the sign is already raised in the font.
        // The item keeps its kind, so spacing around it does not change.
        item.box = row({std::move(item.box), std::move(degree)});
    }

    void openGroup()
    {
        Context &c = top();
        Context group;
        // The braces take the size their command wants: all of "a+b" in "x^{a+b}" is set at level
        // 1.
        group.level = c.pending.empty() ? c.level : c.pending.back().level;
        group.mode = c.mode;
        if (!c.pending.empty()) {
            switch (c.pending.back().command) {
            case Command::Text:
                group.mode = Mode::Text;
                break;
            case Command::Blackboard:
                group.mode = Mode::Blackboard;
                break;
            case Command::Upright:
                group.mode = Mode::Upright;
                break;
            default:
                break;
            }
        }
        stack.push_back(std::move(group));
    }

    void closeGroup()
    {
        // A stray "}" is ignored, which keeps the outermost context on the stack.
        if (stack.size() < 2)
            return;
        // Must come before close(), which reads the items only and would lose a command still
        // waiting.
        settle();
        Box box = joined(close(std::move(stack.back())));
        // The group goes before its box is delivered, so that the box reaches the row or command
        // outside. As an Ord, "{+}" gets no operator spacing there.
        stack.pop_back();
        deliver(std::move(box), Kind::Ord);
    }

    // A command left without its arguments gets empty ones.
    void settle()
    {
        // Looked up afresh each time, since completing one command may complete the one around it.
        // "\frac1" ends as 1 over an empty box.
        while (!top().pending.empty()) {
            Pending p = std::move(top().pending.back());
            top().pending.pop_back();
            while (int(p.arguments.size()) < p.needed)
                p.arguments.emplace_back();
            complete(std::move(p));
        }
    }

    // The items of a finished context with the spaces between them, each
    // item's space before it.
    std::vector<std::pair<Item, double>> close(Context c)
    {
        // Explicit spaces are left out, so that in "=\,-b" the minus still sees the "=" before it.
        std::vector<std::size_t> atoms;
        for (std::size_t i = 0; i < c.items.size(); ++i) {
            if (!c.items[i].skip)
                atoms.push_back(i);
        }
        // A + or − with nothing to add to is a sign: "−1", "= −b".
        for (std::size_t j = 0; j < atoms.size(); ++j) {
            Item &item = c.items[atoms[j]];
            if (item.kind != Kind::Bin)
                continue;
            // Runs from left to right over kinds already changed: in "a+-b" the plus follows an
            // Ord and stays Bin, then the minus follows a Bin and becomes a sign.
            const Kind before = j == 0 ? Kind::Open : c.items[atoms[j - 1]].kind;
            if (j == 0 || before == Kind::Bin || before == Kind::Op || before == Kind::Rel || before == Kind::Open
                || before == Kind::Punct)
                item.kind = Kind::Ord;
        }
        for (std::size_t j = 0; j < atoms.size(); ++j) {
            Item &item = c.items[atoms[j]];
            if (item.kind != Kind::Bin)
                continue;
            // The same from the other side: the plus in "(a+)" has nothing after it to add, so it
            // is spaced as an ordinary atom. This pass needs the results of the one above.
            const Kind after = j + 1 == atoms.size() ? Kind::Close : c.items[atoms[j + 1]].kind;
            if (j + 1 == atoms.size() || after == Kind::Rel || after == Kind::Close || after == Kind::Punct)
                item.kind = Kind::Ord;
        }
        std::vector<std::pair<Item, double>> out;
        out.reserve(c.items.size());
        const double mu = fonts.em(c.level) / 18;
        std::optional<Kind> previous;
        for (Item &item : c.items) {
            double glue = 0;
            if (!item.skip) {
                if (previous) {
                    // In "a = b" at level 0, Ord before Rel gives −3, hence 5 mu; in an exponent
                    // the same code gives none. "\cos x" gives 1, hence 3 mu at any level.
                    const int code = spacing[int(*previous)][int(item.kind)];
                    if (code > 0 || (code < 0 && c.level == 0))
                        glue = std::abs(code) == 1 ? 3 * mu : std::abs(code) == 2 ? 4 * mu : 5 * mu;
                }
                // Explicit spaces leave this alone, so they add to the spacing between their
                // neighbours and do not replace it.
                previous = item.kind;
            }
            out.emplace_back(std::move(item), glue);
        }
        return out;
    }

    static Box joined(std::vector<std::pair<Item, double>> items)
    {
        Box out;
        for (auto &[item, glue] : items) {
            // The boxes share one baseline, at y = 0; the glue goes before its item, so none
            // trails at the end.
            const double x = out.width + glue;
            out.width = x + item.box.width;
            out.ascent = std::max(out.ascent, item.box.ascent);
            out.descent = std::max(out.descent, item.box.descent);
            out.place(std::move(item.box), QPointF(x, 0));
        }
        return out;
    }

    std::vector<std::pair<Item, double>> finishAll()
    {
        // Braces left open are closed as if "}" had been read.
        while (stack.size() > 1)
            closeGroup();
        // A \left or \right with no sign after it is forgotten, or it would change the first sign
        // of the next formula.
        delimiterNext = false;
        settle();
        auto items = close(std::move(stack.back()));
        // An empty row at the same level takes the place of the one used up, so the stack keeps
        // its outermost context and the builder can start again. The level, a plain int, is still
        // readable after the move.
        stack.back() = Context{stack.back().level, Mode::Math, {}, {}, {}};
        return items;
    }
};

MathBuilder::MathBuilder(const Fonts &fonts, int level)
    : m_state(std::make_unique<State>(fonts, level))
{ }

MathBuilder::~MathBuilder() = default;

// May be called repeatedly: open braces and waiting commands last from one call to the next until
// finish() or segments().
void MathBuilder::latex(QStringView latex)
{
    State &s = *m_state;
    for (qsizetype i = 0; i < latex.size(); ++i) {
        const QChar c = latex[i];
        if (c == u'\\') {
            // A name is a run of unaccented letters, or else the one character after the
            // backslash: "\alpha2" gives "alpha" and leaves the 2, "\,x" gives "," and leaves the
            // x.
            qsizetype end = i + 1;
            while (end < latex.size() && latex[end].isLetter() && latex[end].unicode() < 0x80)
                ++end;
            if (end == i + 1 && end < latex.size())
                ++end; // a control symbol: \, \; \{
            s.command(latex.sliced(i + 1, end - i - 1));
            // Spaces after a command's name only end the name.
            if (end > i + 2 || (end == i + 2 && latex[i + 1].isLetter())) {
                // After a symbol such as "\," a space is left to character(), which drops it in
                // math and prints it in text.
                while (end < latex.size() && latex[end] == u' ')
                    ++end;
            }
            // The loop's own increment then lands on the first character not yet read.
            i = end - 1;
        } else if (c == u'{') {
            // After \left a bare brace is the delimiter itself, so no group opens.
            if (s.delimiterNext) {
                s.character(c);
                continue;
            }
            s.openGroup();
        } else if (c == u'}') {
            s.closeGroup();
        } else if ((c == u'^' || c == u'_') && s.top().mode == State::Mode::Math) {
            // One level deeper than an atom here would be: in "x^{a^2}" the a is at level 1 and
            // the 2 at level 2. Outside math both signs are ordinary characters.
            s.expect(c == u'^' ? State::Command::Superscript : State::Command::Subscript, 1, s.atomLevel() + 1);
        } else {
            s.character(c);
        }
    }
}

void MathBuilder::latex(QLatin1String latex)
{
    QVarLengthArray<char16_t, 128> wide(latex.size());
    // Latin-1 codes equal the Unicode ones. The step through uchar keeps codes from 0x80 up from
    // turning negative: é stays 0xE9.
    for (qsizetype i = 0; i < latex.size(); ++i)
        wide[i] = char16_t(uchar(latex[i].toLatin1()));
    this->latex(QStringView(wide.data(), wide.size()));
}

void MathBuilder::box(Box box, Kind kind)
{
    // Takes the same way as a parsed atom, so after latex("\\sqrt") the box becomes what stands
    // under the root.
    m_state->deliver(std::move(box), kind);
}

void MathBuilder::allowBreak()
{
    State &s = *m_state;
    // Does nothing inside braces or open brackets, while a command waits for arguments, or before
    // the first item, so "(a, b)" is never split.
    if (s.stack.size() == 1 && s.top().openBrackets.empty() && s.top().pending.empty() && !s.top().items.empty())
        s.top().items.back().breakAfter = true;
}

Box MathBuilder::finish()
{
    // Joins everything into one box, leaving break marks unused, and empties the builder.
    return State::joined(m_state->finishAll());
}

std::vector<Segment> MathBuilder::segments()
{
    std::vector<Segment> out;
    Segment current;
    bool startOfSegment = true;
    for (auto &[item, glue] : m_state->finishAll()) {
        if (startOfSegment) {
            // The space before a segment is kept beside its box, not in it, so the box starts at x
            // = 0. For "a = b" with a break after "=", the second segment is "b" with a glue of 5
            // mu at level 0.
            current.glue = glue;
            glue = 0;
            startOfSegment = false;
        }
        Box &box = current.box;
        const double x = box.width + glue;
        box.width = x + item.box.width;
        box.ascent = std::max(box.ascent, item.box.ascent);
        box.descent = std::max(box.descent, item.box.descent);
        const bool breakAfter = item.breakAfter;
        // The item's box is moved only after its measures have been read.
        box.place(std::move(item.box), QPointF(x, 0));
        if (breakAfter) {
            out.push_back(std::move(current));
            current = Segment{};
            startOfSegment = true;
        }
    }
    // False only if items came after the last break, so a break at the very end leaves no empty
    // segment, and empty input gives none at all.
    if (!startOfSegment)
        out.push_back(std::move(current));
    return out;
}

} // namespace Typeset
