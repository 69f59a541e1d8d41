// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up of the program to its first painted sheet, and its peak memory,
// each against a bare Qt Widgets window with one label; then the first
// browser window to its home page against a bare Qt WebEngine view loading
// the same page. Each child reports the moment it is ready (the sheet or
// the label painted, the page's title in the window's caption); the time
// runs from the child's start, or, for the program's browser window, from
// the press of the home page button. Each pair runs side by side in one run,
// alternating, and the report gives the medians of the ratios and their
// spread (lowest to highest). Unless QT_QPA_PLATFORM is set in the environment, the benchmark
// starts an Xvfb of its own and runs every child on xcb, as a desktop does;
// only when no Xvfb starts does it fall back to offscreen, and the report
// says so. The report names the platform.
//
//   bench_startup [start-up rounds] [browser rounds]
//
// A start-up round takes a tenth of a second, and the time of a single
// start on a desktop (or a virtual machine) varies by a third from one to
// the next: the start-up comparison runs 41 rounds unless told otherwise,
// the browser's (a second a round) 11.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "Spread.h"
#include "startup/Moment.h"
#include "support/xserver/XvfbServer.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Run
{
    double seconds = 0;
    double peakMiB = 0;
    bool ok = false;
};

// Runs a child to its end. The time measured runs from its start (or from
// the moment it reports as "start") to the moment it reports as "ready":
// what follows, the end of the process, is no part of a start-up.
Run run(const std::vector<std::string> &command, const std::vector<std::string> &environment = {})
{
    std::vector<char *> argv;
    for (const std::string &part : command)
        argv.push_back(const_cast<char *>(part.c_str()));
    argv.push_back(nullptr);
    int reports[2];
    if (pipe(reports) != 0)
        return {};
    long long start = bunsho::bench::monotonicNanoseconds();
    const pid_t child = fork();
    if (child == 0) {
        dup2(reports[1], STDOUT_FILENO);
        close(reports[0]);
        close(reports[1]);
        for (const std::string &setting : environment)
            putenv(const_cast<char *>(setting.c_str()));
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(reports[1]);
    std::string text;
    char chunk[256];
    for (ssize_t got; (got = read(reports[0], chunk, sizeof chunk)) > 0;)
        text.append(chunk, size_t(got));
    close(reports[0]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    long long ready = -1;
    std::istringstream lines(text);
    for (std::string word; lines >> word;) {
        long long moment = 0;
        lines >> moment;
        if (word == "start")
            start = moment;
        else if (word == "ready")
            ready = moment;
    }
    Run result;
    result.seconds = (ready - start) / 1e9;
    result.peakMiB = usage.ru_maxrss / 1024.0;
    result.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && ready > start;
    return result;
}

struct Side
{
    std::vector<std::string> command;
    std::vector<std::string> environment;
};

// The ratios of program against each baseline, the program and the
// baselines run in turn, the order alternating from round to round.
bool compare(const char *what, const Side &program, const std::vector<Side> &baselines,
             const std::vector<const char *> &labels, int rounds, bool memory)
{
    const size_t count = baselines.size();
    std::vector<std::vector<double>> times(count);
    std::vector<std::vector<double>> peaks(count);
    run(program.command, program.environment); // warm the file cache (and any disk cache) for all
    for (const Side &baseline : baselines)
        run(baseline.command, baseline.environment);
    for (int round = 0; round < rounds; ++round) {
        std::vector<Run> base(count);
        Run ours;
        if (round % 2 == 0)
            ours = run(program.command, program.environment);
        for (size_t k = 0; k < count; ++k)
            base[k] = run(baselines[k].command, baselines[k].environment);
        if (round % 2 == 1)
            ours = run(program.command, program.environment);
        for (size_t k = 0; k < count; ++k) {
            if (!ours.ok || !base[k].ok) {
                std::fprintf(stderr, "%s: a run failed\n", what);
                return false;
            }
            times[k].push_back(ours.seconds / base[k].seconds);
            peaks[k].push_back(ours.peakMiB / base[k].peakMiB);
        }
    }
    for (size_t k = 0; k < count; ++k) {
        const bunsho::bench::Spread time = bunsho::bench::spreadOf(times[k]);
        std::printf("%-34s time %5.2fx (%.2f-%.2fx)", k == 0 ? what : "", time.median, time.low,
                    time.high);
        if (memory) {
            const bunsho::bench::Spread peak = bunsho::bench::spreadOf(peaks[k]);
            std::printf("   peak memory %5.2fx (%.2f-%.2fx)", peak.median, peak.low, peak.high);
        }
        std::printf("   %s\n", labels[k]);
    }
    std::fflush(stdout);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    const int startRounds = argc > 1 ? std::max(1, atoi(argv[1])) : 41;
    const int browserRounds = argc > 2 ? std::max(1, atoi(argv[2])) : 11;
    // The children's platform: the environment's when it names one, else an
    // Xvfb of our own on xcb, else offscreen.
    bunsho::test::XvfbServer server;
    const char *given = getenv("QT_QPA_PLATFORM");
    std::string platform;
    if (given && *given) {
        platform = std::string(given) + " (QT_QPA_PLATFORM from the environment)";
    } else if (bunsho::test::useOwnXServer(server)) {
        platform = "xcb (own Xvfb on " + server.display() + ")";
    } else {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        platform = "offscreen: no Xvfb";
    }
    const std::string dir = BUNSHO_BENCH_DIR;
    std::printf("Platform: %s\n", platform.c_str());
    std::printf(
        "Start-up against a baseline in the same run, median of %d rounds (lowest-highest);\n"
        "the browser's first window, median of %d rounds\n\n",
        startRounds, browserRounds);
    std::fflush(stdout); // before the children write to the same terminal
    const Side program{{dir + "/bench_startup_program"}, {}};
    const Side oneLabel{{dir + "/bench_startup_baseline"}, {}};
    bool ok = compare("program to first painted Form1", program, {oneLabel},
                      {"against a one-label window"}, startRounds, true);
    // The browser process keeps no shader cache on disk (neither Qt's, nor
    // Chromium's, nor Mesa's): the page's first frame compiles its shaders
    // afresh every time. The first baseline runs under the same rule; the
    // second keeps Mesa's disk cache, warmed by the first of its runs, in a
    // folder of the benchmark's own, and shows what the rule costs.
    char cacheTemplate[] = "/tmp/bench-startup-cache-XXXXXX";
    const char *cache = mkdtemp(cacheTemplate);
    const std::vector<std::string> noDiskCache{
        "MESA_SHADER_CACHE_DISABLE=true", "MESA_GLSL_CACHE_DISABLE=true",
        "QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu-shader-disk-cache",
        "BENCH_NO_SHADER_DISK_CACHE=1"};
    const std::vector<std::string> warmCache{std::string("XDG_CACHE_HOME=")
                                             + (cache ? cache : "/tmp")};
    const Side browser{{dir + "/bench_browser_program", BUNSHO_BROWSER_PROGRAM, BUNSHO_HOME_FILE,
                        BUNSHO_HOME_TITLE},
                       {}};
    const Side bareView{{dir + "/bench_browser_baseline", BUNSHO_HOME_FILE}, noDiskCache};
    const Side bareViewWarm{{dir + "/bench_browser_baseline", BUNSHO_HOME_FILE}, warmCache};
    ok = compare("first browser window to home page", browser, {bareView, bareViewWarm},
                 {"against a bare web view, no shader cache on disk either",
                  "against a bare web view with Mesa's shader cache on disk"},
                 browserRounds, false)
        && ok;
    if (cache)
        std::system((std::string("rm -rf ") + cache).c_str());
    return ok ? 0 : 1;
}
