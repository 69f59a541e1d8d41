// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "StandardFiles.h"

#if defined(__unix__) || defined(__APPLE__)
#include <cerrno>

#include <fcntl.h>
#include <unistd.h>
#endif

namespace bunsho {

namespace {

bool outputClosed = false;

} // namespace

void openClosedStandardFiles()
{
#if defined(__unix__) || defined(__APPLE__)
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        if (fd == STDOUT_FILENO)
            outputClosed = true;
        // The lowest free number: fd itself, as those below it are open.
        const int devNull = open("/dev/null", O_RDWR);
        if (devNull >= 0 && devNull != fd) {
            dup2(devNull, fd);
            close(devNull);
        }
    }
#endif
}

bool standardOutputWasClosed()
{
    return outputClosed;
}

} // namespace bunsho
