// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a process that runs Qt WebEngine sets before its application object
// exists: the sandbox switch Chromium needs as root (on for everybody
// else), shared OpenGL contexts, and no shader cache on disk, neither Qt's
// nor Chromium's nor Mesa's. Only the browser process calls it: the drill
// itself never pays for a web engine or an OpenGL context.

namespace bunsho {

void prepareProcessForWebEngine();

// Whether Chromium's sandbox is to be switched off: only for root, where it
// will not start otherwise, and never over a choice already made in the
// environment.
bool sandboxToBeSwitchedOff(unsigned effectiveUser, bool alreadyChosen);

} // namespace bunsho
