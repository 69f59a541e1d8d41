// SPDX-License-Identifier: GPL-3.0-or-later
// The program as it starts, ending once its first window (Form1) has
// painted. Measured by bench_startup against the baseline.

#include "navigation/Program.h"

#include <QCoreApplication>

int main(int argc, char **argv)
{
    return bunsho::runProgram(argc, argv, {[](QWidget *) { QCoreApplication::exit(0); }});
}
