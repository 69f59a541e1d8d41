// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "OutputFile.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace bunsho {

namespace {

bool isStandardOutput(const QByteArray &path)
{
    return path == "-";
}

// All of bytes to descriptor, through short writes and interruptions.
bool writeAll(int descriptor, const QByteArray &bytes)
{
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(descriptor, data, std::size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

QString cannotWrite(const QByteArray &path, int error)
{
    return u"%1 に書き込めません / cannot write %1: %2"_s.arg(
        shownPath(path), QString::fromLocal8Bit(std::strerror(error)));
}

// The file a path names: through a symbolic link, the file it links to.
QByteArray fileNamedBy(const QByteArray &path)
{
    struct stat link = {};
    if (::lstat(path.constData(), &link) != 0 || !S_ISLNK(link.st_mode))
        return path;
    char resolved[PATH_MAX];
    if (::realpath(path.constData(), resolved))
        return QByteArray(resolved);
    return path; // a dangling link: its own place
}

// The folder of path, "." for a bare name.
QByteArray folderOf(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return ".";
    return slash == 0 ? QByteArray("/") : path.left(slash);
}

mode_t newFileMode(const QByteArray &path)
{
    struct stat existing = {};
    if (::stat(path.constData(), &existing) == 0)
        return existing.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

QString shownPath(const QByteArray &path)
{
    return QString::fromLocal8Bit(path);
}

QString notARegularFile(const QByteArray &path)
{
    return u"%1 はふつうのファイルではないので、書きかえません / %1 is not a regular file; it is left as it is"_s
        .arg(shownPath(path));
}

OutputCheck checkOutput(const QByteArray &path)
{
    if (isStandardOutput(path))
        return OutputCheck::Writable;
    struct stat existing = {};
    if (::stat(path.constData(), &existing) != 0)
        return OutputCheck::Writable; // nothing there yet (or a dangling link)
    return S_ISREG(existing.st_mode) ? OutputCheck::Writable : OutputCheck::NotARegularFile;
}

bool writeOutput(const QByteArray &path, const QByteArray &bytes, QString *error)
{
    if (isStandardOutput(path)) {
        if (writeAll(STDOUT_FILENO, bytes))
            return true;
        if (error)
            *error = u"標準出力に書き込めません / cannot write to standard output: %1"_s.arg(
                QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    if (checkOutput(path) != OutputCheck::Writable) {
        if (error)
            *error = notARegularFile(path);
        return false;
    }
    const QByteArray target = fileNamedBy(path);
    const QByteArray name = target.mid(target.lastIndexOf('/') + 1);
    QByteArray temporary = folderOf(target) + "/." + name + ".XXXXXX";
    const int descriptor = ::mkstemp(temporary.data());
    if (descriptor < 0) {
        if (error)
            *error = cannotWrite(path, errno);
        return false;
    }
    const bool written = writeAll(descriptor, bytes)
        && ::fchmod(descriptor, newFileMode(target)) == 0 && ::fsync(descriptor) == 0;
    const int writeError = errno;
    const bool closed = ::close(descriptor) == 0;
    // The last check before the file takes its place: nothing that is not
    // a regular file has come there meanwhile.
    if (!written || !closed) {
        ::unlink(temporary.constData());
        if (error)
            *error = cannotWrite(path, written ? errno : writeError);
        return false;
    }
    if (checkOutput(target) != OutputCheck::Writable) {
        ::unlink(temporary.constData());
        if (error)
            *error = notARegularFile(path);
        return false;
    }
    if (::rename(temporary.constData(), target.constData()) != 0) {
        const int failure = errno;
        ::unlink(temporary.constData());
        if (error)
            *error = cannotWrite(path, failure);
        return false;
    }
    return true;
}

} // namespace bunsho
