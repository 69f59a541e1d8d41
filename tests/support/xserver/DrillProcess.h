// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The real program as a user runs it: a process of its own on the test's
// X server, under the users' locale (ja_JP.UTF-8), with a private, empty
// home and XDG folders, and, when the test runs as root, as an ordinary
// user (nobody). Its windows are found by their captions and clicked from
// outside, as a user sees and clicks them.

#include "layout/ContentsLayout.h"
#include "sets/ProblemSets.h"
#include "support/xserver/XClient.h"
#include "support/xserver/XvfbServer.h"

#include <QObject>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>

namespace bunsho::test {

// A control's place in its window, in twips (96 dpi: 15 twips a pixel).
using Place = TwipsRect;

// Where the program's layout tables place the controls a test clicks.
namespace places {
// A set's button on 目次.
Place setButton(int setNumber);
inline const Place Set1 = setButton(1);
inline const Place Set2 = setButton(2);
inline const Place Set3 = setButton(3);
// "終了", "ホームページへようこそ" and "プリント(P)…" on 目次.
inline const Place ContentsEnd = contentsLayout().quit.place;
inline const Place HomePage = contentsLayout().homePage.place;
inline const Place ContentsPrint = contentsLayout().printButton.row.place;
// "終了" on the first set's sheet, where the program starts.
Place sheetEnd();
inline const Place SheetEnd = sheetEnd();
} // namespace places

// The centre of a place, on the screen.
QPoint centreOf(const XClient::Window &window, const Place &place);

// How the program is started, besides the usual.
struct StartOptions
{
    // Descriptors the program starts without (as some launchers start
    // programs with standard error closed).
    QList<int> closed;
    // Run as the test's own user, root too.
    bool asTestUser = false;
};

class DrillProcess
{
public:
    using Options = StartOptions;

    DrillProcess(const XvfbServer &server, XClient &x);
    ~DrillProcess();

    // Starts program (the drill, or a copy of it elsewhere) and waits for
    // its first sheet.
    bool start(const QString &program, const Options &options = {});
    QProcess &process() { return m_process; }
    qint64 pid() const { return m_process.processId(); }
    // The private home the program runs with (HOME and the XDG folders).
    QString home() const { return m_home ? m_home->path() : QString(); }
    bool asOrdinaryUser() const { return m_asOrdinaryUser; }

    // The drill's own windows (目次, 文章問題1 to 3) that are mapped.
    QList<XClient::Window> drillWindows() const;
    // Waits until the one drill window mapped is titled title.
    bool waitForOnly(const QString &title, int timeout = 20000) const;
    // Clicks on a place of the one drill window mapped (button 3: the
    // right button).
    void click(const Place &place, int times = 1, int button = 1);
    // Waits until the process has ended, at most timeout ms.
    bool waitForEnd(int timeout);

private:
    XClient &m_x;
    QString m_display;
    QProcess m_process;
    std::unique_ptr<QTemporaryDir> m_home;
    bool m_asOrdinaryUser = false;
};

// A test of the real program: an X server of the test's own and a client
// of it for the whole test (initTestCase), and program started afresh for
// each test function (init, cleanup). A test class derives from it; one
// that needs more at its start has an initTestCase of its own that calls
// startServer().
class ProgramOnOwnServer : public QObject
{
    Q_OBJECT

public:
    explicit ProgramOnOwnServer(const QString &program);
    ~ProgramOnOwnServer() override;

protected:
    bool startServer();
    // Starts program (the drill, or a copy of it elsewhere) as m_drill, in
    // place of the one before, and waits for its first sheet.
    bool startProgram(const QString &program, const DrillProcess::Options &options = {});
    void endProgram() { m_drill.reset(); }

    XvfbServer m_server;
    std::unique_ptr<XClient> m_x;
    std::unique_ptr<DrillProcess> m_drill;

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup() { endProgram(); }

private:
    const QString m_program;
};

// CPU time a process has used, in seconds.
double cpuSeconds(qint64 pid);

// The processes below pid (its children, theirs, …).
QList<qint64> descendants(qint64 pid);

// The command line of a process, its arguments split; empty once gone.
QByteArrayList commandLine(qint64 pid);

// The state of a process as /proc tells it (R, S, T, Z, …); 0 once gone.
char processState(qint64 pid);

// Whether process pid is there and has not ended (a zombie has ended:
// only its parent's wait is left of it).
bool processLives(qint64 pid);

// Starts process without the descriptors closed, closing them in the child
// just before it runs its program.
void closeInChild(QProcess &process, const QList<int> &closed);

} // namespace bunsho::test
