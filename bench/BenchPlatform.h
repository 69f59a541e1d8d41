// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The platform an in-process benchmark runs on: the environment's when it
// names one, else an Xvfb of the benchmark's own on xcb, as a desktop
// does, else offscreen. Chosen before the application object exists.

#include "support/xserver/XvfbServer.h"

#include <QGuiApplication>

#include <cstdio>
#include <string>

namespace bunsho::bench {

class BenchPlatform
{
public:
    BenchPlatform()
    {
        if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            m_note = "QT_QPA_PLATFORM=" + qEnvironmentVariable("QT_QPA_PLATFORM").toStdString()
                + " from the environment";
        } else if (test::useOwnXServer(m_server)) {
            m_note = "own Xvfb on " + m_server.display();
        } else {
            qputenv("QT_QPA_PLATFORM", "offscreen");
            m_fellBack = true;
        }
    }

    // The report's first line; once the application object exists.
    void report() const
    {
        if (m_fellBack)
            std::printf("Platform: offscreen: no Xvfb\n");
        else
            std::printf("Platform: %s (%s)\n", qPrintable(QGuiApplication::platformName()),
                        m_note.c_str());
    }

private:
    test::XvfbServer m_server;
    std::string m_note;
    bool m_fellBack = false;
};

} // namespace bunsho::bench
