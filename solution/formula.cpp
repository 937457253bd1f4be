// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "solution/formula.h"

namespace Solution {

bool opensBracket(const Node &node)
{
    if (node.kind == NodeKind::Sign)
        return node.signClass == SignClass::Open;
    // The last child decides, at any depth: "M(" is open through its final sign. The emptiness
    // test must precede back().
    return node.kind == NodeKind::Row && !node.children.empty() && opensBracket(node.children.back());
}

bool closesBracket(const Node &node)
{
    if (node.kind == NodeKind::Sign)
        return node.signClass == SignClass::Close;
    // A power or an index starts with its base, so ")²" closes a bracket through its first child.
    if (node.kind == NodeKind::Row || node.kind == NodeKind::Power || node.kind == NodeKind::Index)
        return !node.children.empty() && closesBracket(node.children.front());
    return false;
}

const Node *loneSign(const Atom &atom)
{
    const auto *node = std::get_if<const Node *>(&atom);
    // An atom holding a value, such as a Number, leaves the pointer null, hence the test before
    // dereferencing.
    return node && (*node)->kind == NodeKind::Sign ? *node : nullptr;
}

} // namespace Solution
