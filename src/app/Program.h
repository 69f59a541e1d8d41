// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Start-up of 小4文章問題: the drill's look, the one random source, the
// browser opener (whose process starts on the first press of the home page
// button), and the first window, Form1. Returns when the pupil ends the
// program from the table of contents.

#include <functional>

class QString;
class QWidget;

namespace bunsho {

struct ProgramHooks
{
    // Called once the first window has painted (benchmarks measure start-up
    // with it); may end the program.
    std::function<void(QWidget *firstWindow)> firstPainted;
};

int runProgram(int &argc, char **argv, const ProgramHooks &hooks = {});

// Tells the pupil, beside the window open, that the home page cannot be
// shown and why; that window keeps working meanwhile. While a notice of it
// is shown, a new one takes its place: its text changes, and it comes to
// the front.
void tellBrowserUnavailable(QWidget *beside, const QString &reason);

} // namespace bunsho
