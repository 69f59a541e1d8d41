// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the command line asks for:
//
//   bunsho-mondai                       the drill, from its table of contents
//   bunsho-mondai --print SET … --output FILE.pdf
//                                       a worksheet (PrintCommand.h)
//   bunsho-mondai -h | --help           the usage, in Japanese and English
//   bunsho-mondai --version             the version
//
// Help and the version are written to standard output with no window and
// no display; they win over every other argument.

#include <QString>
#include <QStringList>

namespace bunsho {

enum class Command { Drill, Worksheet, Help, Version };

Command commandOf(int argc, char **argv);

// The numbers of the listed sets: "1|2|3", "1、2、3", with lastSeparator
// before the last one ("1, 2 or 3").
QString listedSetNumbers(const QString &separator, const QString &lastSeparator = QString());

// The one line of the worksheet command's usage, for its error messages.
QString worksheetUsage();

// The whole usage, as --help writes it.
QString helpText();

// "bunsho-mondai 0.1.0".
QString versionText();

// Writes the help or the version on standard output; the exit status.
int runInfoCommand(Command command);

} // namespace bunsho
