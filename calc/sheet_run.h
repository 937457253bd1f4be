// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdio>

struct Options;

// Exit statuses of cone-droite-calc.
enum ExitStatus : int { AllComputed = 0, SomeCaseFailed = 1, BadUsage = 2 };

// Reads the cases of every input in turn, each line on its own, computes each
// from a fresh calculation state, writes it to `out` as it comes, and reports
// each line that fails on `err`, in French, with its line number. Sets the
// default locale to the options' one, which the core reads and writes in.
ExitStatus runSheets(const Options &options, std::FILE *out, std::FILE *err);
