// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A program may be started with its standard input, output or error
// closed (some launchers do). The first file it opens then takes that
// number: an X connection on descriptor 2, a pipe on 0, and whatever the
// program writes as its messages, or hands a child as its standard
// descriptors, lands there. Both programs call this first of all.

namespace bunsho {

// Opens /dev/null onto each of descriptors 0, 1 and 2 that is closed (POSIX;
// elsewhere it does nothing).
void openClosedStandardFiles();

// Whether standard output was closed when openClosedStandardFiles() ran:
// what is written to it then goes nowhere, which a program that was asked
// to write there must tell as a failure.
bool standardOutputWasClosed();

} // namespace bunsho
