// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Measures start-up side by side: the real program up to its input window's
// first paint (startup_program) against the floor program (startup_floor),
// run alternately under the same X server, many times; then clicks of
// "EQUATION DU CONE" up to the equation window's first paint. Prints medians
// with their spread and the ratios. It asserts nothing: times depend on the
// machine. The floor's window takes the place and size that the program's
// first run reports for its input window.
//
// usage: startup_runner <startup_program> <startup_floor> [repetitions]

#include "bench_clock.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <spawn.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

extern char **environ;

namespace {

struct Run
{
    bool ok = false;
    double toPaintMs = 0, toExitMs = 0, peakMiB = 0;
    std::vector<std::string> window; // x, y, width, height of the window painted
    std::string output;
};

Run runOnce(const std::vector<std::string> &command)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    std::vector<char *> argv;
    for (const std::string &word : command)
        argv.push_back(const_cast<char *>(word.c_str()));
    argv.push_back(nullptr);

    Run run;
    const long long start = steadyNanoseconds();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (spawned != 0) {
        close(pipeEnds[0]);
        std::fprintf(stderr, "cannot start %s\n", argv[0]);
        return run;
    }
    char buffer[4096];
    ssize_t got;
    while ((got = read(pipeEnds[0], buffer, sizeof buffer)) > 0 || (got < 0 && errno == EINTR))
        if (got > 0)
            run.output.append(buffer, std::size_t(got));
    close(pipeEnds[0]);
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    run.toExitMs = (steadyNanoseconds() - start) / 1e6;
    run.peakMiB = usage.ru_maxrss / 1024.0; // KiB on Linux

    std::istringstream lines(run.output);
    std::string word;
    long long paintedAt = 0;
    while (lines >> word) {
        if (word == "paint") {
            lines >> paintedAt;
        } else if (word == "window") {
            run.window.resize(4);
            for (std::string &number : run.window)
                lines >> number;
        }
    }
    run.toPaintMs = (paintedAt - start) / 1e6;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && paintedAt > start;
    if (!run.ok)
        std::fprintf(stderr, "%s failed (status %d)\n", argv[0], status);
    return run;
}

double quantile(std::vector<double> values, double q)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const double position = q * double(values.size() - 1);
    const auto below = std::size_t(position);
    const std::size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (values[above] - values[below]) * (position - double(below));
}

void printRow(const char *name, const std::vector<double> &values, const char *unit)
{
    std::printf("  %-34s median %8.2f %-3s  (quartiles %.2f – %.2f, min %.2f, max %.2f, n = %zu)\n", name,
                quantile(values, 0.5), unit, quantile(values, 0.25), quantile(values, 0.75), quantile(values, 0),
                quantile(values, 1), values.size());
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <startup_program> <startup_floor> [repetitions]\n", argv[0]);
        return 2;
    }
    const std::string program = argv[1];
    const int repetitions = argc > 3 ? std::max(1, std::atoi(argv[3])) : 40;

    // Once each, unmeasured: the file and font caches warm up.
    const Run first = runOnce({program});
    if (!first.ok || first.window.size() != 4) {
        std::fprintf(stderr, "%s did not report its input window\n", argv[1]);
        return 1;
    }
    std::vector<std::string> floor{argv[2]};
    floor.insert(floor.end(), first.window.begin(), first.window.end());
    if (!runOnce(floor).ok)
        return 1;

    std::map<std::string, std::vector<double>> measured;
    for (int i = 0; i < repetitions; ++i) {
        // Alternate the order, so that neither always runs first.
        for (int k = 0; k < 2; ++k) {
            const bool real = (i + k) % 2 == 0;
            const Run run = real ? runOnce({program}) : runOnce(floor);
            if (!run.ok)
                return 1;
            const std::string who = real ? "a " : "b ";
            measured[who + "paint"].push_back(run.toPaintMs);
            measured[who + "exit"].push_back(run.toExitMs);
            measured[who + "memory"].push_back(run.peakMiB);
        }
        // The two runs of one round are next to each other in time: their
        // ratio is little moved by the machine's load drifting over the series.
        measured["pair paint"].push_back(measured["a paint"].back() / measured["b paint"].back());
    }
    const int clickRuns = std::max(1, repetitions / 4);
    for (int i = 0; i < clickRuns; ++i) {
        const Run run = runOnce({program, "--clicks"});
        if (!run.ok)
            return 1;
        std::istringstream lines(run.output);
        std::string word;
        double ms = 0;
        while (lines >> word) {
            if (word == "paint" || word == "window") {
                for (int skipped = word == "paint" ? 1 : 4; skipped > 0; --skipped)
                    lines >> word;
                continue;
            }
            lines >> ms;
            measured["click " + word].push_back(ms);
        }
    }

    std::printf("Start-up, %d runs of each, alternating, same X server:\n", repetitions);
    printRow("(a) program: start to first paint", measured["a paint"], "ms");
    printRow("(b) floor: start to first paint", measured["b paint"], "ms");
    printRow("(a) program: start to exit", measured["a exit"], "ms");
    printRow("(b) floor: start to exit", measured["b exit"], "ms");
    printRow("(a) program: peak memory", measured["a memory"], "MiB");
    printRow("(b) floor: peak memory", measured["b memory"], "MiB");
    const auto ratio
        = [&](const char *a, const char *b) { return quantile(measured[a], 0.5) / quantile(measured[b], 0.5); };
    std::printf("  ratio a/b of medians: first paint %.3f (target ≤ 1.15), exit %.3f, peak memory %.3f "
                "(target ≤ 1.10)\n",
                ratio("a paint", "b paint"), ratio("a exit", "b exit"), ratio("a memory", "b memory"));
    printRow("ratio a/b of each round's pair", measured["pair paint"], "");
    std::printf("Click on EQUATION DU CONE to the equation window's first paint, %d program runs:\n", clickRuns);
    printRow("window created, first in the run", measured["click created-first"], "ms");
    printRow("window created again", measured["click created"], "ms");
    printRow("window already open", measured["click open"], "ms");
    std::printf("  targets: under 15 ms created, under 5 ms already open\n");
    std::printf("Click on VUE 3D ET VERIFICATION to the 3D view's first paint, the window created by the click:\n");
    printRow("first in the run", measured["click view-first"], "ms");
    printRow("again", measured["click view"], "ms");
    std::printf("  target: under 40 ms\n");
    return 0;
}
