// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
// bunsho-mondai-engine: what the browser process starts in place of Qt
// WebEngine's own helper program (QTWEBENGINEPROCESS_PATH). It asks the
// system to kill it when the browser process ends, then becomes the
// helper (BUNSHO_ENGINE_PROCESS) with the same arguments. The request
// outlives exec, and SIGKILL ends a stopped process too: an engine process
// never outlives its browser, whatever state either is in. Chromium's
// sandboxed zygote runs as the first process of a PID namespace of its
// own, and everything in that namespace ends with it.

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <unistd.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif

int main(int, char **argv)
{
    const char *helper = std::getenv("BUNSHO_ENGINE_PROCESS");
    if (!helper || !*helper) {
        std::fprintf(stderr, "bunsho-mondai-engine: BUNSHO_ENGINE_PROCESS is not set\n");
        return 127;
    }
#ifdef __linux__
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The browser may have gone before the request was made. (In a PID
    // namespace of its own the process sees no parent at all: 0.)
    const char *browser = std::getenv("BUNSHO_BROWSER_PID");
    const pid_t parent = getppid();
    if (browser && parent != 0 && parent != pid_t(std::atol(browser)))
        raise(SIGKILL);
#endif
    argv[0] = const_cast<char *>(helper);
    execv(helper, argv);
    std::fprintf(stderr, "bunsho-mondai-engine: cannot run %s: %s\n", helper, std::strerror(errno));
    return 127;
}
