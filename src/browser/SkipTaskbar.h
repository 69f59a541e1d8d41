// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace bunsho {

// Keeps a top-level window out of the task bar. Call it before the window
// first shows. On X11 the window carries _NET_WM_STATE_SKIP_TASKBAR from
// before it maps (Qt keeps hints it did not set itself); elsewhere it does
// nothing yet. All platform-specific window code of the program is here.
void skipTaskbar(QWidget *window);

// Whether the window's native window carries the hint (X11 only).
bool skipsTaskbar(const QWidget *window);

} // namespace bunsho
