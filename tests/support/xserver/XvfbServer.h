// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// An Xvfb of the test's own, on a display number the server picks itself,
// so that tests and benchmarks run on the xcb platform as a user's desktop
// does, beside any other X server. Plain POSIX: it can start before the
// application object exists.

#include <string>

#include <sys/types.h>

namespace bunsho::test {

class XvfbServer
{
public:
    XvfbServer() = default;
    XvfbServer(const XvfbServer &) = delete;
    XvfbServer &operator=(const XvfbServer &) = delete;
    // Ends the server.
    ~XvfbServer();

    // Starts Xvfb with one screen of width × height at 24 bits, listening on
    // no TCP port; false when there is no Xvfb or it does not come up.
    bool start(int width = 1280, int height = 1024);
    void stop();

    bool running() const { return m_pid > 0; }
    // ":N", for DISPLAY.
    const std::string &display() const { return m_display; }

private:
    pid_t m_pid = -1;
    std::string m_display;
};

// For a test's main(), before the application object: starts the server,
// points DISPLAY at it and selects the xcb platform. Returns false (and
// leaves the environment alone) when no server could be started.
bool useOwnXServer(XvfbServer &server, int width = 1280, int height = 1024);

} // namespace bunsho::test
