// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the window and soak tests read off their own process, and the event
// loop's work between two clicks of the pupil.

#include <QtGlobal>

namespace bunsho::test {

// Resident memory of this process, or of process pid, in KiB (VmRSS); -1
// if unknown.
qint64 residentKiB();
qint64 residentKiB(qint64 pid);

// Whether a Qt WebEngine library is mapped into this process.
bool webEngineMapped();

// The window system's events, then the deletion of closed windows.
void settle();

} // namespace bunsho::test
