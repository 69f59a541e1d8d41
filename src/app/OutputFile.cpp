// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "OutputFile.h"

#include "system/StandardFiles.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace bunsho {

namespace {

bool isStandardOutput(const QByteArray &path)
{
    return path == "-";
}

// The temporary file being written, which a signal that ends the program
// meanwhile removes before it ends it: a hidden half-written file is never
// left beside the target.
char pendingTemporary[PATH_MAX + 1];
volatile std::sig_atomic_t temporaryPending = 0;
constexpr int EndingSignals[] = {SIGTERM, SIGINT, SIGHUP};

extern "C" void removeTemporaryAndEnd(int signal)
{
    if (temporaryPending)
        ::unlink(pendingTemporary);
    // The handler was reset as it was entered: the signal, blocked until
    // the handler returns, then ends the program as it would have.
    ::raise(signal);
}

// While it lives, the ending signals remove the temporary file it holds.
// The signals are held back while the name changes hands, so that none
// comes between a file's making and its name being known, nor between its
// taking its place and its name being let go. A signal the program was
// started to ignore stays ignored.
class TemporaryFileGuard
{
public:
    TemporaryFileGuard()
    {
        sigemptyset(&m_signals);
        for (int signal : EndingSignals)
            sigaddset(&m_signals, signal);
        block();
        struct sigaction removing = {};
        removing.sa_handler = removeTemporaryAndEnd;
        removing.sa_flags = SA_RESETHAND;
        sigemptyset(&removing.sa_mask);
        for (std::size_t k = 0; k < std::size(EndingSignals); ++k) {
            ::sigaction(EndingSignals[k], nullptr, &m_previous[k]);
            if (m_previous[k].sa_handler != SIG_IGN)
                ::sigaction(EndingSignals[k], &removing, nullptr);
        }
        unblock();
    }

    TemporaryFileGuard(const TemporaryFileGuard &) = delete;
    TemporaryFileGuard &operator=(const TemporaryFileGuard &) = delete;

    ~TemporaryFileGuard()
    {
        block();
        temporaryPending = 0;
        for (std::size_t k = 0; k < std::size(EndingSignals); ++k)
            ::sigaction(EndingSignals[k], &m_previous[k], nullptr);
        unblock();
    }

    // Makes the temporary file from pattern (mkstemp's), which the signals
    // then remove; its descriptor, or -1.
    int make(QByteArray &pattern)
    {
        if (std::size_t(pattern.size()) > PATH_MAX) {
            errno = ENAMETOOLONG;
            return -1;
        }
        block();
        const int descriptor = ::mkstemp(pattern.data());
        const int made = errno;
        if (descriptor >= 0) {
            std::memcpy(pendingTemporary, pattern.constData(), std::size_t(pattern.size()) + 1);
            temporaryPending = 1;
        }
        unblock();
        errno = made;
        return descriptor;
    }

    // The file has taken its place (rename) or is gone (unlink): what
    // done says, with the signals held back until its name is let go.
    template<typename Done>
    bool release(Done done)
    {
        block();
        const bool result = done();
        const int failure = errno;
        temporaryPending = 0;
        unblock();
        errno = failure;
        return result;
    }

private:
    void block() { ::sigprocmask(SIG_BLOCK, &m_signals, &m_mask); }
    void unblock() { ::sigprocmask(SIG_SETMASK, &m_mask, nullptr); }

    sigset_t m_signals;
    sigset_t m_mask;
    struct sigaction m_previous[std::size(EndingSignals)];
};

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
        // Closed when the program started, and since held on /dev/null.
        if (standardOutputWasClosed())
            errno = EBADF;
        else if (writeAll(STDOUT_FILENO, bytes))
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
    TemporaryFileGuard guard;
    const int descriptor = guard.make(temporary);
    if (descriptor < 0) {
        if (error)
            *error = cannotWrite(path, errno);
        return false;
    }
    const auto removeTemporary = [&] { return ::unlink(temporary.constData()) == 0; };
    const bool written = writeAll(descriptor, bytes)
        && ::fchmod(descriptor, newFileMode(target)) == 0 && ::fsync(descriptor) == 0;
    const int writeError = errno;
    const bool closed = ::close(descriptor) == 0;
    // The last check before the file takes its place: nothing that is not
    // a regular file has come there meanwhile.
    if (!written || !closed) {
        const int failure = written ? errno : writeError;
        guard.release(removeTemporary);
        if (error)
            *error = cannotWrite(path, failure);
        return false;
    }
    if (checkOutput(target) != OutputCheck::Writable) {
        guard.release(removeTemporary);
        if (error)
            *error = notARegularFile(path);
        return false;
    }
    const bool placed = guard.release([&] {
        if (::rename(temporary.constData(), target.constData()) == 0)
            return true;
        const int failure = errno;
        ::unlink(temporary.constData());
        errno = failure;
        return false;
    });
    if (!placed) {
        if (error)
            *error = cannotWrite(path, errno);
        return false;
    }
    return true;
}

} // namespace bunsho
