// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up of the program to its first painted sheet, and its peak memory,
// each against a bare Qt Widgets window with one label; then the first
// browser window to its home page against a bare Qt WebEngine view loading
// the same page. Each pair runs side by side in one run, alternating, and
// the report gives the medians of the ratios and their spread (lowest to
// highest). Unless QT_QPA_PLATFORM is set in the environment, the benchmark
// starts an Xvfb of its own and runs every child on xcb, as a desktop does;
// only when no Xvfb starts does it fall back to offscreen, and the report
// says so. The report names the platform.
//
//   bench_startup [rounds]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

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

Run run(const std::vector<std::string> &command)
{
    std::vector<char *> argv;
    for (const std::string &part : command)
        argv.push_back(const_cast<char *>(part.c_str()));
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    Run result;
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    result.peakMiB = usage.ru_maxrss / 1024.0;
    result.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return result;
}

struct Summary
{
    double median = 0;
    double low = 0;
    double high = 0;
};

Summary summarise(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return {values[values.size() / 2], values.front(), values.back()};
}

bool compare(const char *what, const std::vector<std::string> &program,
             const std::vector<std::string> &baseline, int rounds, bool memory)
{
    std::vector<double> times;
    std::vector<double> peaks;
    std::vector<double> programTimes;
    run(program); // warm the file cache for both
    run(baseline);
    for (int round = 0; round < rounds; ++round) {
        Run a;
        Run b;
        if (round % 2) {
            b = run(baseline);
            a = run(program);
        } else {
            a = run(program);
            b = run(baseline);
        }
        if (!a.ok || !b.ok) {
            std::fprintf(stderr, "%s: a run failed\n", what);
            return false;
        }
        times.push_back(a.seconds / b.seconds);
        peaks.push_back(a.peakMiB / b.peakMiB);
    }
    const Summary time = summarise(times);
    std::printf("%-34s time %5.2fx (%.2f-%.2fx)", what, time.median, time.low, time.high);
    if (memory) {
        const Summary peak = summarise(peaks);
        std::printf("   peak memory %5.2fx (%.2f-%.2fx)", peak.median, peak.low, peak.high);
    }
    std::printf("\n");
    std::fflush(stdout);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 11;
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
    std::printf("Start-up against a baseline in the same run, median of %d rounds (lowest-highest)\n\n",
                rounds);
    std::fflush(stdout); // before the children write to the same terminal
    bool ok = compare("program to first painted Form1", {dir + "/bench_startup_program"},
                      {dir + "/bench_startup_baseline"}, rounds, true);
    ok = compare("first browser window to home page",
                 {dir + "/bench_browser_program", BUNSHO_BROWSER_PROGRAM, BUNSHO_HOME_FILE, BUNSHO_HOME_TITLE},
                 {dir + "/bench_browser_baseline", BUNSHO_HOME_FILE}, rounds, false)
         && ok;
    return ok ? 0 : 1;
}
