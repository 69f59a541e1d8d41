// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// main() for a widget test that runs on the xcb platform under an Xvfb of
// its own, started before the application object and ended after it.

#include "support/xserver/XvfbServer.h"

#include <QApplication>
#include <QTest>

#include <cstdio>

#define BUNSHO_XCB_TEST_MAIN(TestObject)                                                           \
    int main(int argc, char **argv)                                                                \
    {                                                                                              \
        bunsho::test::XvfbServer server;                                                           \
        if (!bunsho::test::useOwnXServer(server)) {                                                \
            std::fprintf(stderr, "cannot start Xvfb: this test needs a real X server\n");          \
            return 1;                                                                              \
        }                                                                                          \
        QApplication app(argc, argv);                                                              \
        TestObject test;                                                                           \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
