// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
// 小4文章問題: an arithmetic word-problem drill for the fourth school year.

#include "CommandLine.h"
#include "PrintCommand.h"
#include "Program.h"
#include "system/StandardFiles.h"

int main(int argc, char **argv)
{
    // Before anything opens a file that could take a standard number.
    bunsho::openClosedStandardFiles();
    const bunsho::Command command = bunsho::commandOf(argc, argv);
    switch (command) {
    case bunsho::Command::Help:
    case bunsho::Command::Version:
        return bunsho::runInfoCommand(command);
    case bunsho::Command::Worksheet:
        return bunsho::runPrintCommand(argc, argv);
    case bunsho::Command::Drill:
        break;
    }
    return bunsho::runProgram(argc, argv);
}
