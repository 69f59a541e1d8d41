// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The program as it starts, ready once its first window (Form1) has
// painted. Measured by bench_startup against the baseline.

#include "app/Program.h"
#include "Moment.h"

#include <QCoreApplication>

int main(int argc, char **argv)
{
    return bunsho::runProgram(argc, argv, {[](QWidget *) {
                                  bunsho::bench::reportMoment("ready");
                                  QCoreApplication::exit(0);
                              }});
}
