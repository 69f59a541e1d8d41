// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Platform.h"

#include "Config.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QWidget>

#include <xcb/xcb.h>

#include <csignal>
#include <initializer_list>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif

namespace bunsho {

namespace {

xcb_connection_t *x11Connection()
{
    if (auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
        return x11->connection();
    return nullptr;
}

xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    const auto cookie = xcb_intern_atom(connection, 0, uint16_t(qstrlen(name)), name);
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr), &free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

QList<xcb_atom_t> netWmState(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t state)
{
    const auto cookie = xcb_get_property(connection, 0, window, state, XCB_ATOM_ATOM, 0, 1024);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&free)> reply(
        xcb_get_property_reply(connection, cookie, nullptr), &free);
    QList<xcb_atom_t> atoms;
    if (reply && reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
        const auto *data = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply.get()));
        atoms = QList<xcb_atom_t>(data, data + reply->value_len);
    }
    return atoms;
}

} // namespace

void skipTaskbar(QWidget *window)
{
    xcb_connection_t *connection = x11Connection();
    if (!connection)
        return;
    const auto id = xcb_window_t(window->winId()); // creates the native window, unmapped
    if (!id)
        return;
    const xcb_atom_t state = atom(connection, "_NET_WM_STATE");
    const xcb_atom_t skip = atom(connection, "_NET_WM_STATE_SKIP_TASKBAR");
    QList<xcb_atom_t> atoms = netWmState(connection, id, state);
    if (!atoms.contains(skip)) {
        atoms.append(skip);
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, state, XCB_ATOM_ATOM, 32,
                            uint32_t(atoms.size()), atoms.constData());
        xcb_flush(connection);
    }
}

bool skipsTaskbar(const QWidget *window)
{
    xcb_connection_t *connection = x11Connection();
    if (!connection || !window->internalWinId())
        return false;
    const auto id = xcb_window_t(window->internalWinId());
    return netWmState(connection, id, atom(connection, "_NET_WM_STATE"))
        .contains(atom(connection, "_NET_WM_STATE_SKIP_TASKBAR"));
}

void endWithParentProcess()
{
#ifdef __linux__
    // SIGKILL: it ends the process even when it is stopped, and nothing of
    // it waits for the process to run again.
    const pid_t parent = getppid();
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The parent may have gone before the request was made.
    if (getppid() != parent)
        raise(SIGKILL);
#endif
}

void engineProcessesEndWithThisProcess()
{
#ifdef __linux__
    const QString launcher =
        QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(u'/', 0, -2) + u'/'
        + QString::fromUtf8(config::engineProgram);
    if (!QFileInfo(launcher).isExecutable()) {
        qWarning("bunsho-mondai-browser: %s is missing: the engine's processes may outlive "
                 "the browser",
                 qPrintable(launcher));
        return;
    }
    // The helper the engine would start itself: one named in the
    // environment, or Qt's own.
    QString helper = qEnvironmentVariable("QTWEBENGINEPROCESS_PATH");
    if (helper.isEmpty() || QFileInfo(helper).canonicalFilePath() == launcher) {
        helper = QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath)
            + QStringLiteral("/QtWebEngineProcess");
    }
    qputenv("BUNSHO_ENGINE_PROCESS", QFile::encodeName(helper));
    qputenv("BUNSHO_BROWSER_PID", QByteArray::number(getpid()));
    qputenv("QTWEBENGINEPROCESS_PATH", QFile::encodeName(launcher));
#endif
}

namespace {

// Whether descriptor fd is open on the same file as any of others.
bool sameFile(int fd, std::initializer_list<int> others)
{
    struct stat own = {};
    if (fstat(fd, &own) != 0)
        return false;
    for (int other : others) {
        struct stat that = {};
        if (other >= 0 && fstat(other, &that) == 0 && that.st_dev == own.st_dev
            && that.st_ino == own.st_ino)
            return true;
    }
    return false;
}

} // namespace

StandardChannel takeStandardChannel()
{
    // The channel's own descriptors first, above the standard ones: what 0
    // and 1 are made next cannot touch them.
    StandardChannel channel;
    channel.input = fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 3);
    channel.output = fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
    const int devNull = open("/dev/null", O_RDWR | O_CLOEXEC);
    if (devNull >= 0)
        dup2(devNull, STDIN_FILENO);
    // Output goes where the drill's messages go, unless standard error is
    // closed or is the channel itself: then nowhere, and no message of this
    // process or its children lands in the channel either.
    const bool errorApart = fcntl(STDERR_FILENO, F_GETFD) != -1
        && !sameFile(STDERR_FILENO, {channel.input, channel.output});
    if (errorApart) {
        dup2(STDERR_FILENO, STDOUT_FILENO);
    } else if (devNull >= 0) {
        dup2(devNull, STDOUT_FILENO);
        dup2(devNull, STDERR_FILENO);
    }
    if (devNull >= 0)
        close(devNull);
    return channel;
}

bool childProcessRuns(const char *argument)
{
#ifdef __linux__
    const QByteArray self = QByteArray::number(getpid());
    const QStringList processes =
        QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &pid : processes) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray fields = stat.readAll();
        // pid (command) state ppid ...
        const QList<QByteArray> rest = fields.mid(fields.lastIndexOf(')') + 2).split(' ');
        if (rest.value(1) != self)
            continue;
        QFile commandLine(QStringLiteral("/proc/%1/cmdline").arg(pid));
        if (commandLine.open(QIODevice::ReadOnly)
            && commandLine.readAll().split('\0').contains(argument))
            return true;
    }
#else
    Q_UNUSED(argument);
#endif
    return false;
}

} // namespace bunsho
