// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Whether the drill has a display to open its windows on, asked before Qt
// starts: Qt's platform plugin aborts the program where it finds none.

namespace bunsho {

// False only where Qt would find no display: its platform (QT_QPA_PLATFORM,
// or -platform on the command line) needs X11 or Wayland and neither the X
// server of DISPLAY answers nor a Wayland socket is there.
bool displayAvailable(int argc, char **argv);

} // namespace bunsho
