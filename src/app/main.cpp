// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
// 小4文章問題: an arithmetic word-problem drill for the fourth school year.

#include "PrintCommand.h"
#include "Program.h"

int main(int argc, char **argv)
{
    if (bunsho::asksForWorksheet(argc, argv))
        return bunsho::runPrintCommand(argc, argv);
    return bunsho::runProgram(argc, argv);
}
