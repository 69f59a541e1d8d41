// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A Pose in the web edition's WebAssembly core, run in Debian's Chromium
// (headless) as a page's script calls it, against the same Pose in the
// native core, measured side by side in one run: rounds alternate between
// the two (and which goes first), each side posing the same problems from
// the same seed, and the report gives the median of the rounds' ratios and
// their spread. Three rounds on each side before them are not counted:
// the browser compiles the module's code as it is called, first quickly,
// then, for what is called often, well.
//
//   bench_web_pose [poses per round] [rounds]
//
// The module is the one scripts/build-web.sh put into the web folder.

#include "Spread.h"
#include "drill/SheetState.h"
#include "foundations/RandomSource.h"
#include "sets/ProblemSets.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

using namespace bunsho;

namespace {

struct Timed
{
    double seconds;
    std::u16string lastAnswer;
};

Timed nativePoses(const ProblemSet &set, int poses, std::uint64_t seed)
{
    SeededRandomSource source(seed);
    SheetState sheet(set.bank(), source);
    sheet.load();
    const auto start = std::chrono::steady_clock::now();
    for (int k = 0; k < poses; ++k)
        sheet.pose();
    const auto elapsed = std::chrono::steady_clock::now() - start;
    return {std::chrono::duration<double>(elapsed).count(), sheet.modelAnswer()};
}

// The answer as encodeURIComponent writes it.
std::string uriText(const std::u16string &text)
{
    std::string utf8;
    for (std::size_t at = 0; at < text.size(); ++at) {
        char32_t c = text[at];
        if (c >= 0xD800 && c <= 0xDBFF && at + 1 < text.size()) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++at] - 0xDC00);
        }
        if (c < 0x80) {
            utf8 += char(c);
        } else if (c < 0x800) {
            utf8 += char(0xC0 | (c >> 6));
            utf8 += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            utf8 += char(0xE0 | (c >> 12));
            utf8 += char(0x80 | ((c >> 6) & 0x3F));
            utf8 += char(0x80 | (c & 0x3F));
        } else {
            utf8 += char(0xF0 | (c >> 18));
            utf8 += char(0x80 | ((c >> 12) & 0x3F));
            utf8 += char(0x80 | ((c >> 6) & 0x3F));
            utf8 += char(0x80 | (c & 0x3F));
        }
    }
    std::string out;
    static constexpr char hex[] = "0123456789ABCDEF";
    for (unsigned char c : utf8) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')
            || (c >= '0' && c <= '9')
            || std::string_view("-_.!~*'()").find(char(c)) != std::string_view::npos;
        if (plain) {
            out += char(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0xF];
        }
    }
    return out;
}

// Node with the module's side, spoken to over two pipes.
class WebSide
{
public:
    WebSide()
    {
        int toChild[2];
        int fromChild[2];
        if (pipe(toChild) != 0 || pipe(fromChild) != 0) {
            std::perror("pipe");
            std::exit(1);
        }
        m_child = fork();
        if (m_child == 0) {
            dup2(toChild[0], 0);
            dup2(fromChild[1], 1);
            close(toChild[1]);
            close(fromChild[0]);
            execlp(BUNSHO_NODE, BUNSHO_NODE, BUNSHO_WEB_POSE_SCRIPT, BUNSHO_WEB_DIR, nullptr);
            std::perror("node");
            _exit(127);
        }
        close(toChild[0]);
        close(fromChild[1]);
        m_in = fdopen(toChild[1], "w");
        m_out = fdopen(fromChild[0], "r");
    }
    ~WebSide()
    {
        std::fclose(m_in);
        std::fclose(m_out);
        waitpid(m_child, nullptr, 0);
    }

    Timed poses(int set, int poses, std::uint64_t seed)
    {
        std::fprintf(m_in, "%d %d %llu\n", set, poses, static_cast<unsigned long long>(seed));
        std::fflush(m_in);
        char line[4096];
        if (!std::fgets(line, sizeof line, m_out)) {
            std::fprintf(stderr,
                         "bench_web_pose: the WebAssembly side gave no answer (is %s built?)\n",
                         BUNSHO_WEB_DIR);
            std::exit(1);
        }
        char *rest = nullptr;
        const double seconds = std::strtod(line, &rest);
        std::string answer(rest + 1);
        while (!answer.empty() && answer.back() == '\n')
            answer.pop_back();
        m_lastAnswer = answer;
        return {seconds, {}};
    }
    const std::string &lastAnswer() const { return m_lastAnswer; }

private:
    pid_t m_child = -1;
    FILE *m_in = nullptr;
    FILE *m_out = nullptr;
    std::string m_lastAnswer;
};

} // namespace

int main(int argc, char **argv)
{
    const int poses = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20000;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 11;
    WebSide web;

    std::printf("A Pose in the WebAssembly core (Chromium) against the native core's Pose\n");
    std::printf("%d poses a round, %d rounds alternating; the median ratio and its spread\n\n",
                poses, rounds);
    std::printf("%-4s %8s %17s\n", "set", "ratio", "spread");
    for (const ProblemSet &set : problemSets()) {
        for (int warmUp = 0; warmUp < 3; ++warmUp) {
            web.poses(set.number, poses, std::uint64_t(warmUp));
            nativePoses(set, poses, std::uint64_t(warmUp));
        }
        std::vector<double> ratios;
        for (int round = 0; round < rounds; ++round) {
            const std::uint64_t seed = 1000 + std::uint64_t(round);
            Timed native{};
            Timed wasm{};
            if (round % 2) {
                wasm = web.poses(set.number, poses, seed);
                native = nativePoses(set, poses, seed);
            } else {
                native = nativePoses(set, poses, seed);
                wasm = web.poses(set.number, poses, seed);
            }
            if (web.lastAnswer() != uriText(native.lastAnswer)) {
                std::fprintf(stderr, "bench_web_pose: the two sides posed different problems\n");
                return 1;
            }
            ratios.push_back(wasm.seconds / native.seconds);
        }
        const bench::Spread spread = bench::spreadOf(ratios);
        std::printf("%-4d %7.2fx   %6.2fx – %5.2fx\n", set.number, spread.median, spread.low,
                    spread.high);
    }
    return 0;
}
