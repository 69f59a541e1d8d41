// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Where the command line's PDF goes: "-" for standard output (for | lp and
// the like), or a file named by the exact bytes of the command line, which
// need not be valid in the locale's encoding and are never re-encoded.
//
// A file is written beside its place under a temporary name and takes its
// place only once it is whole: on failure, and when SIGTERM, SIGINT or
// SIGHUP ends the program meanwhile, nothing is left behind. It
// replaces only a regular file (through a symbolic link, the file the link
// names): an existing device, FIFO, socket or folder is refused before
// anything is written, so that --output /dev/null run as root never
// replaces /dev/null.

#include <QByteArray>
#include <QString>

namespace bunsho {

enum class OutputCheck { Writable, NotARegularFile };

// Whether path may be written: it does not exist yet, or is a regular file.
OutputCheck checkOutput(const QByteArray &path);

// Writes bytes to path ("-": standard output); false with error (Japanese
// and English) if it cannot, as where standard output was closed when the
// program started (and so holds /dev/null).
bool writeOutput(const QByteArray &path, const QByteArray &bytes, QString *error);

// path as the messages show it.
QString shownPath(const QByteArray &path);
// What is told of an existing target that is not a regular file.
QString notARegularFile(const QByteArray &path);

} // namespace bunsho
