// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "DisplayPlatform.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QList>

#include <xcb/xcb.h>

#include <cstring>

#include <sys/stat.h>

namespace bunsho {

namespace {

bool xServerAnswers()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return false;
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    const bool answers = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return answers;
}

bool waylandSocketThere()
{
    const QByteArray display = qgetenv("WAYLAND_DISPLAY");
    if (display.isEmpty())
        return false;
    const QByteArray path =
        display.startsWith('/') ? display : qgetenv("XDG_RUNTIME_DIR") + '/' + display;
    struct stat info = {};
    return ::stat(path.constData(), &info) == 0 && S_ISSOCK(info.st_mode);
}

} // namespace

bool chooseDisplayPlatform(int argc, char **argv)
{
    // A platform named on the command line is Qt's to judge.
    for (int k = 1; k < argc; ++k) {
        if (std::strcmp(argv[k], "-platform") == 0 || std::strcmp(argv[k], "--platform") == 0)
            return true;
    }
    const QByteArray platforms = qgetenv("QT_QPA_PLATFORM");
    if (platforms.isEmpty()) {
        if (xServerAnswers()) {
            qputenv("QT_QPA_PLATFORM", "xcb");
            return true;
        }
        if (waylandSocketThere()) {
            qputenv("QT_QPA_PLATFORM", "wayland");
            return true;
        }
        return false;
    }
    // "xcb", "wayland;xcb", "xcb:option": the plugins Qt tries in turn.
    bool x11 = false;
    bool wayland = false;
    for (const QByteArray &entry : platforms.split(';')) {
        const QByteArray name = entry.split(':').first().trimmed();
        if (name == "xcb")
            x11 = true;
        else if (name.startsWith("wayland"))
            wayland = true;
        else if (!name.isEmpty())
            return true; // offscreen, vnc, eglfs…: no display of ours to look for
    }
    return (x11 && xServerAnswers()) || (wayland && waylandSocketThere());
}

bool windowSystemPlacesWindows()
{
    return QGuiApplication::platformName().startsWith(u"wayland");
}

} // namespace bunsho
