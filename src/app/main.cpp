// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
// 小4文章問題: an arithmetic word-problem drill for the fourth school year.

#include "CommandLine.h"
#include "PrintCommand.h"
#include "Program.h"
#include "kit/DisplayPlatform.h"
#include "system/StandardFiles.h"

#include <cstdio>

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
    if (!bunsho::chooseDisplayPlatform(argc, argv)) {
        std::fputs(
            "bunsho-mondai: 画面（ディスプレイ）が見つかりません。デスクトップから起動してください\n"
            "bunsho-mondai: no display found (DISPLAY or WAYLAND_DISPLAY); start the "
            "program on a desktop, or use --print for worksheets\n",
            stderr);
        return 2;
    }
    return bunsho::runProgram(argc, argv);
}
