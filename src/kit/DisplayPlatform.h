// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The display the drill's windows go to, chosen before Qt starts (Qt's
// platform plugin aborts the program where it finds none). X11 comes
// first wherever an X server answers, XWayland included: there the windows
// behave as they are made to (no title-bar buttons but the ones asked for,
// centred, kept out of the task bar, dialogs that keep the focus), where
// Qt 6.4 on Wayland would pick native Wayland as soon as its plugin is
// installed. Where only Wayland is there, the windows go there and behave
// as well as it allows.

namespace bunsho {

// Where the user has chosen no platform (QT_QPA_PLATFORM, -platform), sets
// QT_QPA_PLATFORM to "xcb" if the X server of DISPLAY answers, else to
// "wayland" if a Wayland socket is there; programs started from this one
// inherit the choice. False only where the chosen or the default platform
// needs X11 or Wayland and neither is there.
bool chooseDisplayPlatform(int argc, char **argv);

// Whether the window system places the windows itself, so that a program
// does not try to (Wayland gives clients no say in where a window goes).
bool windowSystemPlacesWindows();

} // namespace bunsho
