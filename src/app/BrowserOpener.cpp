// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "BrowserOpener.h"

#include "Config.h"
#include "browser/BrowserChannel.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

using namespace Qt::Literals::StringLiterals;

namespace bunsho {

namespace {

// How long the drill waits for its browser process to end at the end.
constexpr int EndWait = 600;

QString cannotShow(const QString &why)
{
    return u"ホームページを表示できません。\n"_s + why;
}

} // namespace

ProcessBrowserOpener::ProcessBrowserOpener(const QString &homePage, const QString &program,
                                           QObject *parent)
    : QObject(parent)
    , m_homePage(homePage)
    , m_program(program)
{
}

ProcessBrowserOpener::~ProcessBrowserOpener()
{
    closeAll();
}

QStringList ProcessBrowserOpener::programCandidates()
{
    const QDir programDir(QCoreApplication::applicationDirPath());
    const QString file = QString::fromUtf8(config::browserProgram);
    return {programDir.filePath(file),
            programDir.filePath(QString::fromUtf8(config::browserInstallDir) + u'/' + file)};
}

ProcessBrowserOpener::Browser *ProcessBrowserOpener::find(QProcess *process)
{
    for (Browser &browser : m_browsers) {
        if (browser.process == process)
            return &browser;
    }
    return nullptr;
}

qint64 ProcessBrowserOpener::processId() const
{
    const QProcess *process = current();
    return process ? process->processId() : 0;
}

QProcess *ProcessBrowserOpener::current() const
{
    for (const Browser &browser : std::as_const(m_browsers)) {
        if (!browser.broken)
            return browser.process;
    }
    return nullptr;
}

QProcess *ProcessBrowserOpener::start(QString *reason)
{
    const QStringList candidates =
        m_program.isEmpty() ? programCandidates() : QStringList{m_program};
    QString program;
    for (const QString &candidate : candidates) {
        if (QFileInfo(candidate).isExecutable()) {
            program = candidate;
            break;
        }
    }
    if (program.isEmpty()) {
        *reason = u"ブラウザーのプログラムが見つかりません: "_s + candidates.join(u", "_s);
        qWarning("bunsho-mondai: the browser program is not installed: %s",
                 qPrintable(candidates.join(u", "_s)));
        return nullptr;
    }
    auto *process = new QProcess(this);
    process->setProgram(program);
    // Its messages go where the drill's go.
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    connect(process, &QProcess::readyReadStandardOutput, this,
            [this, process] { readReports(process); });
    connect(process, &QProcess::finished, this, [this, process] { ended(process); });
    process->start();
    if (!process->waitForStarted(5000)) {
        *reason = u"ブラウザーのプログラムを起動できません: "_s + program + u" ("_s
            + process->errorString() + u")"_s;
        qWarning("bunsho-mondai: cannot start the browser program %s: %s", qPrintable(program),
                 qPrintable(process->errorString()));
        delete process;
        return nullptr;
    }
    m_browsers.append({process, {}, 0, false});
    return process;
}

void ProcessBrowserOpener::openHomePage()
{
    // Without an address the browser opens its own home page.
    open(m_homePage);
}

void ProcessBrowserOpener::open(const QString &address)
{
    QProcess *process = current();
    QString reason;
    if (!process)
        process = start(&reason);
    if (!process) {
        Q_EMIT unavailable(cannotShow(reason));
        return;
    }
    ++find(process)->unanswered;
    process->write(channel::line("open", address));
}

void ProcessBrowserOpener::readReports(QProcess *process)
{
    Browser *browser = find(process);
    if (!browser)
        return;
    // A report may start another process, which moves the list's entries.
    channel::LineBuffer buffer = std::exchange(browser->buffer, {});
    buffer.append(process->readAllStandardOutput());
    channel::takeLines(buffer, [this, process](const channel::Message &message) {
        Browser *reporting = find(process);
        if (!reporting)
            return;
        if (message.word == "shown") {
            reporting->unanswered = qMax(0, reporting->unanswered - 1);
        } else if (message.word == "title") {
            Q_EMIT windowTitleChanged(message.argument);
        } else if (message.word == "broken") {
            reporting->broken = true;
        } else if (message.word == "reopen") {
            reporting->unanswered = qMax(0, reporting->unanswered - 1);
            reporting->broken = true;
            open(message.argument);
        }
    });
    if (Browser *still = find(process))
        still->buffer = std::move(buffer);
}

void ProcessBrowserOpener::ended(QProcess *process)
{
    Browser *browser = find(process);
    if (!browser)
        return;
    const int unanswered = browser->unanswered;
    const bool crashed = process->exitStatus() == QProcess::CrashExit || process->exitCode() != 0;
    m_browsers.removeIf([process](const Browser &b) { return b.process == process; });
    process->deleteLater();
    // Requests it never showed: the pupil is told, once for each.
    for (int k = 0; k < unanswered; ++k) {
        Q_EMIT unavailable(cannotShow(crashed ? u"ブラウザーが途中で終了しました。"_s
                                              : u"ブラウザーがページを開く前に終了しました。"_s));
    }
}

void ProcessBrowserOpener::closeAll()
{
    const QList<Browser> browsers = std::exchange(m_browsers, {});
    for (const Browser &browser : browsers) {
        browser.process->disconnect(this);
        browser.process->write(channel::line("quit"));
        browser.process->closeWriteChannel();
    }
    // Each ends its pages and its engine; one that does not is ended.
    for (const Browser &browser : browsers) {
        if (!browser.process->waitForFinished(EndWait)) {
            browser.process->kill();
            browser.process->waitForFinished(EndWait);
        }
        delete browser.process;
    }
}

} // namespace bunsho
