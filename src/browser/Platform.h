// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Everything the browser asks of the platform itself, in one place: the
// task-bar hint of X11, and a browser process that ends with the program
// that started it (Linux). Elsewhere these do nothing yet.

class QWidget;

namespace bunsho {

// Keeps a top-level window out of the task bar. On X11 the window's native
// window carries _NET_WM_STATE_SKIP_TASKBAR before it maps (Qt keeps hints
// it did not set itself). A native window made anew (a web view asks for an
// OpenGL surface, and Qt recreates the window) needs the hint again: call it
// whenever the window's id changes.
void skipTaskbar(QWidget *window);

// Whether the window's native window carries the hint (X11 only).
bool skipsTaskbar(const QWidget *window);

// Asks the system to end this process when the process that started it
// ends, however that ends, and whatever state this one is in (stopped too).
void endWithParentProcess();

// Has every process that Qt WebEngine starts end when this process ends,
// however that ends and whatever state either is in: they start through
// the engine program beside this one (Linux; elsewhere, and without that
// program, nothing changes). Before the web engine starts.
void engineProcessesEndWithThisProcess();

// The standard input and output of this process as a channel of its own:
// returns new descriptors for them (closed across exec), and leaves stdin
// on /dev/null and stdout on stderr (both on /dev/null when stderr is
// closed or is the channel), so that the processes this one starts can
// neither read nor write the channel. Whatever descriptors 1 and 2 are on.
struct StandardChannel
{
    int input = -1;
    int output = -1;
};
StandardChannel takeStandardChannel();

// Whether a process started by this one runs with that argument on its
// command line (Linux; false elsewhere).
bool childProcessRuns(const char *argument);

} // namespace bunsho
