// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "DrillProcess.h"

#include "layout/SheetLayout.h"

#include <xcb/xcb.h>

#include "support/xserver/XvfbServer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace bunsho::test {

namespace {

const QStringList DrillTitles{u"目次"_s, u"文章問題1"_s, u"文章問題2"_s, u"文章問題3"_s};

constexpr uid_t Nobody = 65534;

// The fields of /proc/PID/stat after the command name.
QList<QByteArray> statFields(qint64 pid)
{
    QFile stat(u"/proc/%1/stat"_s.arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return {};
    const QByteArray text = stat.readAll();
    return text.mid(text.lastIndexOf(')') + 2).split(' ');
}

// Whether nobody may run program: a checkout in a folder only root may
// enter is no place for an ordinary user's program.
bool nobodyMayRun(const QString &program)
{
    QProcess probe;
    probe.start(u"setpriv"_s,
                {u"--reuid=65534"_s, u"--regid=65534"_s, u"--clear-groups"_s, u"--"_s, u"test"_s,
                 u"-x"_s, program});
    return probe.waitForFinished() && probe.exitStatus() == QProcess::NormalExit
        && probe.exitCode() == 0;
}

// program and the browser and engine programs beside it, copied once into a folder
// that everybody may read, when nobody may run them where they are.
QString runnableByNobody(const QString &program)
{
    if (nobodyMayRun(program))
        return program;
    static QTemporaryDir copies(QDir::temp().filePath(u"drill-program-XXXXXX"_s));
    const QFileInfo original(program);
    const QString copy = copies.filePath(original.fileName());
    if (!QFile::exists(copy)) {
        QFile::setPermissions(copies.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                  | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther
                                  | QFile::ExeOther);
        for (const QString &file :
             {original.fileName(), u"bunsho-mondai-browser"_s, u"bunsho-mondai-engine"_s}) {
            const QString from = original.dir().filePath(file);
            if (QFile::exists(from))
                QFile::copy(from, copies.filePath(file));
        }
    }
    return copy;
}

} // namespace

Place places::setButton(int setNumber)
{
    for (const ContentsLayout::SetRows &set : contentsLayout().sets) {
        if (set.setNumber == setNumber)
            return set.button.place;
    }
    qFatal("no set %d on the table of contents", setNumber);
}

Place places::sheetEnd()
{
    for (const SheetControl &control : problemSets().front().layout().controls) {
        if (control.role == SheetRole::QuitButton)
            return control.row.place;
    }
    qFatal("the first sheet has no 終了");
}

QPoint centreOf(const XClient::Window &window, const Place &place)
{
    return window.geometry.topLeft()
        + QPoint((place.left + place.width / 2) / 15, (place.top + place.height / 2) / 15);
}

DrillProcess::DrillProcess(const XvfbServer &server, XClient &x)
    : m_x(x)
    , m_display(QString::fromStdString(server.display()))
{
}

ProgramOnOwnServer::ProgramOnOwnServer(const QString &program)
    : m_program(program)
{
}

ProgramOnOwnServer::~ProgramOnOwnServer() = default;

void ProgramOnOwnServer::initTestCase()
{
    QVERIFY2(startServer(), "cannot start Xvfb");
}

void ProgramOnOwnServer::init()
{
    QVERIFY2(startProgram(m_program), "the program did not show its first sheet");
}

bool ProgramOnOwnServer::startServer()
{
    if (!m_server.start())
        return false;
    m_x = std::make_unique<XClient>(m_server.display().c_str());
    return m_x->ok();
}

bool ProgramOnOwnServer::startProgram(const QString &program, const DrillProcess::Options &options)
{
    m_drill.reset();
    // The keyboard follows the pointer again, as on a fresh server: a
    // focus that went with the last program's window would go nowhere.
    m_x->focus(XCB_INPUT_FOCUS_POINTER_ROOT);
    m_drill = std::make_unique<DrillProcess>(m_server, *m_x);
    return m_drill->start(program, options);
}

DrillProcess::~DrillProcess()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished();
    }
}

bool DrillProcess::start(const QString &program, const Options &options)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"DISPLAY"_s, m_display);
    environment.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
    environment.insert(u"LC_ALL"_s, u"ja_JP.UTF-8"_s);
    environment.insert(u"LANG"_s, u"ja_JP.UTF-8"_s);
    // The web engine's settings of a test that ran an engine itself stay
    // out of the program's (as root, --no-zygote goes with no sandbox).
    environment.remove(u"QTWEBENGINE_DISABLE_SANDBOX"_s);
    environment.remove(u"QTWEBENGINE_CHROMIUM_FLAGS"_s);
    // No printer of the machine's: its print dialog offers a PDF file only.
    environment.insert(u"CUPS_SERVER"_s, u"/nonexistent/cups.sock"_s);
    // A home of its own, empty: what the program leaves there is its doing.
    m_home = std::make_unique<QTemporaryDir>(QDir::temp().filePath(u"drill-home-XXXXXX"_s));
    const QString home = m_home->path();
    const QStringList folders{home, home + u"/cache"_s, home + u"/config"_s, home + u"/data"_s,
                              home + u"/runtime"_s};
    for (const QString &folder : folders)
        QDir().mkpath(folder);
    QFile::setPermissions(home + u"/runtime"_s,
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    environment.insert(u"HOME"_s, home);
    environment.insert(u"XDG_CACHE_HOME"_s, home + u"/cache"_s);
    environment.insert(u"XDG_CONFIG_HOME"_s, home + u"/config"_s);
    environment.insert(u"XDG_DATA_HOME"_s, home + u"/data"_s);
    environment.insert(u"XDG_RUNTIME_DIR"_s, home + u"/runtime"_s);
    m_asOrdinaryUser = geteuid() == 0 && !options.asTestUser;
    QString command = program;
    QStringList arguments;
    if (m_asOrdinaryUser) {
        // Users are not root: run it as nobody, in that home.
        for (const QString &folder : folders) {
            if (chown(QFile::encodeName(folder).constData(), Nobody, Nobody) != 0)
                return false;
        }
        environment.insert(u"USER"_s, u"nobody"_s);
        environment.insert(u"LOGNAME"_s, u"nobody"_s);
        command = u"setpriv"_s;
        arguments = {u"--reuid=65534"_s, u"--regid=65534"_s, u"--clear-groups"_s, u"--"_s,
                     runnableByNobody(program)};
    }
    m_process.setProcessEnvironment(environment);
    m_process.setProcessChannelMode(QProcess::ForwardedChannels);
    closeInChild(m_process, options.closed);
    m_process.start(command, arguments);
    return m_process.waitForStarted() && waitForOnly(u"文章問題1"_s);
}

QList<XClient::Window> DrillProcess::drillWindows() const
{
    QList<XClient::Window> found;
    for (const XClient::Window &window : m_x.topLevels()) {
        if (window.mapped && DrillTitles.contains(window.title))
            found.append(window);
    }
    return found;
}

bool DrillProcess::waitForOnly(const QString &title, int timeout) const
{
    QElapsedTimer clock;
    clock.start();
    do {
        const auto windows = drillWindows();
        if (windows.size() == 1 && windows.first().title == title)
            return true;
        QTest::qWait(20);
    } while (clock.elapsed() < timeout);
    return false;
}

void DrillProcess::click(const Place &place, int times, int button)
{
    const auto windows = drillWindows();
    if (windows.size() != 1)
        return;
    m_x.click(centreOf(windows.first(), place), times, button);
    m_x.sync();
}

bool DrillProcess::waitForEnd(int timeout)
{
    return m_process.waitForFinished(timeout);
}

double cpuSeconds(qint64 pid)
{
    const QList<QByteArray> fields = statFields(pid);
    if (fields.size() < 13)
        return -1;
    return (fields.value(11).toDouble() + fields.value(12).toDouble())
        / double(sysconf(_SC_CLK_TCK));
}

QList<qint64> descendants(qint64 pid)
{
    QList<qint64> found;
    QList<qint64> parents{pid};
    const QStringList all = QDir(u"/proc"_s).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    while (!parents.isEmpty()) {
        const qint64 parent = parents.takeFirst();
        for (const QString &entry : all) {
            bool number = false;
            const qint64 candidate = entry.toLongLong(&number);
            if (number && statFields(candidate).value(1).toLongLong() == parent
                && !found.contains(candidate)) {
                found.append(candidate);
                parents.append(candidate);
            }
        }
    }
    return found;
}

QByteArrayList commandLine(qint64 pid)
{
    QFile file(u"/proc/%1/cmdline"_s.arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArrayList arguments = file.readAll().split('\0');
    if (!arguments.isEmpty() && arguments.last().isEmpty())
        arguments.removeLast();
    return arguments;
}

char processState(qint64 pid)
{
    const QByteArray state = statFields(pid).value(0);
    return state.isEmpty() ? char(0) : state.front();
}

bool processLives(qint64 pid)
{
    const char state = processState(pid);
    return state != 0 && state != 'Z' && state != 'X';
}

void closeInChild(QProcess &process, const QList<int> &closed)
{
    process.setChildProcessModifier([closed] {
        for (int fd : closed)
            ::close(fd);
    });
}

} // namespace bunsho::test
