// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Worksheets from the command line, for a teacher who prepares many:
//
//   bunsho-mondai --print SET[,SET…]|all [--problems N] [--seed S]
//                 [--no-answers] --output FILE.pdf|-
//
// writes the PDF ("-": to standard output) and ends without opening a
// window or needing a display, writing nothing else: nothing on standard
// error, no runtime folder. Numbers are digits alone, each option comes
// once, and the file is named by the command line's bytes as they are.
// Bad arguments, an existing target that is not a regular file and an
// output that cannot be written are told on standard error, in Japanese
// and in English, with exit status 2; no file is left behind.

namespace bunsho {

// Writes the worksheet; the exit status.
int runPrintCommand(int argc, char **argv);

} // namespace bunsho
