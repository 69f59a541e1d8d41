// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Start-up of 小4文章問題: the process settings a web engine needs before the
// application object exists (it may be loaded later), the drill's look, the
// one random source, and the first window, Form1. Returns when the pupil
// ends the program from the table of contents.

#include <functional>

class QWidget;

namespace bunsho {

struct ProgramHooks
{
    // Called once the first window has painted (benchmarks measure start-up
    // with it); may end the program.
    std::function<void(QWidget *firstWindow)> firstPainted;
};

int runProgram(int &argc, char **argv, const ProgramHooks &hooks = {});

// What a process that may load the browser module sets before its
// application object exists: the sandbox switch Chromium needs as root
// (on for everybody else), shared OpenGL contexts, no shader disk cache.
void prepareProcessForWebEngine();

// Whether Chromium's sandbox is to be switched off: only for root, where it
// will not start otherwise, and never over a choice already made in the
// environment.
bool sandboxToBeSwitchedOff(unsigned effectiveUser, bool alreadyChosen);

// The setting HomePageAddress: the page the table of contents opens.
const char *homePageAddress();

} // namespace bunsho
