// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "solution/formula.h"
#include "solution/solution.h"

#include <vector>

namespace Solution {

// The worked solution in French, the one place that words it: a numbered
// paragraph a step, and a last one for the points and the conclusion, which
// ends on the verification's own sentence for the case.
std::vector<Paragraph> solutionWords(const WorkedSolution &solution, const Presentation &presentation = onScreen);

} // namespace Solution
