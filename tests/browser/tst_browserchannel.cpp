// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The lines of the channel between the drill and its browser process, as
// either end reads them, and the browser's reports on their way out.

#include "browser/BrowserChannel.h"
#include "browser/ReportQueue.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace bunsho;
using channel::MaxLineLength;

namespace {

// Everything read from data, handed over in pieces of size bytes: each
// line as "word argument".
QStringList readInPieces(const QByteArray &data, qsizetype size, channel::LineBuffer &buffer)
{
    QStringList lines;
    for (qsizetype at = 0; at < data.size(); at += size) {
        buffer.append(data.mid(at, size));
        channel::takeLines(buffer, [&lines](const channel::Message &message) {
            lines << QString::fromUtf8(message.word) + u' ' + message.argument;
        });
    }
    return lines;
}

// What a pipe that takes room bytes, then nothing, has been written.
struct Pipe
{
    qsizetype room;
    QByteArray taken;
    qsizetype operator()(const char *data, qsizetype size)
    {
        const qsizetype done = qMin(size, room);
        taken.append(data, done);
        room -= done;
        return done;
    }
};

} // namespace

class TestBrowserChannel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void linesAsTheyArrive_data();
    void linesAsTheyArrive();
    void longLineCostsLinearTime_data();
    void longLineCostsLinearTime();
    void reportsWaitForTheChannel();
    void newerTitleTakesTheWaitingOnesPlace();
    void titleBegunGoesOutWhole();
    void queueIsBounded();
    void channelGoneEmptiesTheQueue();
};

void TestBrowserChannel::linesAsTheyArrive_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("piece"); // bytes per arrival
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<qsizetype>("left"); // bytes of a line still coming

    const QByteArray under(MaxLineLength - 5, 'x'); // "open " + it: the limit
    const QByteArray over(MaxLineLength - 4, 'x');  // one byte more
    const QString underText = QString::fromLatin1(under);
    const QStringList openAndQuit{u"open a"_s, u"quit "_s};
    const QByteArray twoLines = "open a\nquit\n";

    for (int piece : {1, 2, 3, 7, 4096}) {
        QTest::addRow("two lines, %d bytes an arrival", piece)
            << twoLines << piece << openAndQuit << qsizetype(0);
    }
    QTest::newRow("an argument percent-encoded")
        << channel::line("title", u"文章 問題\n"_s) << 5 << QStringList{u"title 文章 問題\n"_s}
        << qsizetype(0);
    QTest::newRow("empty lines are nothing")
        << QByteArray("\n\nquit\n\n") << 1 << QStringList{u"quit "_s} << qsizetype(0);
    QTest::newRow("a line still coming")
        << QByteArray("open a\nqu") << 3 << QStringList{u"open a"_s} << qsizetype(2);
    for (int piece : {1000, 65536, int(MaxLineLength) + 10}) {
        QTest::addRow("a line of the limit, %d bytes an arrival", piece)
            << "open " + under + "\nquit\n"
            << piece << QStringList{u"open "_s + underText, u"quit "_s} << qsizetype(0);
        QTest::addRow("a line a byte over the limit, then the next, %d bytes an arrival", piece)
            << "open " + over + "\nquit\n"
            << piece << QStringList{u"quit "_s} << qsizetype(0);
        QTest::addRow("two lines over the limit between two, %d bytes an arrival", piece)
            << "open a\nopen " + over + over + "\ntitle " + over + "\nquit\n"
            << piece << openAndQuit << qsizetype(0);
    }
    QTest::newRow("a line over the limit still coming is not kept")
        << "open a\nopen " + over + over << 65536 << QStringList{u"open a"_s} << qsizetype(0);
    QTest::newRow("a line of the limit still coming is kept")
        << "open a\nopen " + under << 65536 << QStringList{u"open a"_s} << MaxLineLength;
}

void TestBrowserChannel::linesAsTheyArrive()
{
    QFETCH(QByteArray, data);
    QFETCH(int, piece);
    QFETCH(QStringList, lines);
    QFETCH(qsizetype, left);
    channel::LineBuffer buffer;
    QCOMPARE(readInPieces(data, piece, buffer), lines);
    QCOMPARE(buffer.bytes.size(), left);
    // Every byte is looked at once, however it arrived.
    QCOMPARE(buffer.scanned, qint64(data.size()));
}

void TestBrowserChannel::longLineCostsLinearTime_data()
{
    QTest::addColumn<qsizetype>("length");
    QTest::addColumn<int>("piece");
    // Under the limit, and far over it (a 40 MB line from a hostile page).
    QTest::newRow("1000 KiB in 4 KiB arrivals") << qsizetype(1000 * 1024) << 4096;
    QTest::newRow("1000 KiB in bytes") << qsizetype(1000 * 1024) << 1;
    QTest::newRow("40 MB in 64 KiB arrivals") << qsizetype(40'000'000) << 65536;
}

void TestBrowserChannel::longLineCostsLinearTime()
{
    QFETCH(qsizetype, length);
    QFETCH(int, piece);
    // The work is counted, not timed: the bytes the search looked through.
    const QByteArray data = "title " + QByteArray(length, 'x') + "\nopen a\n";
    channel::LineBuffer buffer;
    QStringList lines;
    for (qsizetype at = 0; at < data.size(); at += piece) {
        buffer.append(data.constData() + at, qMin<qsizetype>(piece, data.size() - at));
        channel::takeLines(buffer, [&lines](const channel::Message &message) {
            lines << QString::fromUtf8(message.word);
        });
        // What waits never grows far past the limit.
        QVERIFY2(buffer.bytes.size() <= MaxLineLength + piece, qPrintable(QString::number(at)));
    }
    QCOMPARE(buffer.scanned, qint64(data.size()));
    const QStringList expected =
        length + 6 <= MaxLineLength ? QStringList{u"title"_s, u"open"_s} : QStringList{u"open"_s};
    QCOMPARE(lines, expected);
    QVERIFY(buffer.bytes.isEmpty());
}

void TestBrowserChannel::reportsWaitForTheChannel()
{
    channel::ReportQueue queue;
    QVERIFY(queue.add("shown"));
    QVERIFY(queue.add("reopen", u"http://example.org/"_s));
    Pipe pipe{3, {}};
    QVERIFY(!queue.writeOut(pipe));
    QCOMPARE(pipe.taken, QByteArray("sho"));
    pipe.room = 1000;
    QVERIFY(queue.writeOut(pipe));
    QCOMPARE(pipe.taken, "shown\n" + channel::line("reopen", u"http://example.org/"_s));
    QVERIFY(queue.isEmpty());
}

void TestBrowserChannel::newerTitleTakesTheWaitingOnesPlace()
{
    channel::ReportQueue queue;
    QVERIFY(queue.add("shown"));
    for (int k = 0; k < 100000; ++k)
        QVERIFY(queue.add("title", QString::number(k)));
    QVERIFY(queue.add("broken"));
    QVERIFY(queue.add("title", u"last"_s));
    QCOMPARE(queue.size(), 3);
    Pipe pipe{1 << 20, {}};
    QVERIFY(queue.writeOut(pipe));
    // Only the latest caption counts, after what came before it.
    QCOMPARE(pipe.taken, QByteArray("shown\nbroken\ntitle last\n"));
}

void TestBrowserChannel::titleBegunGoesOutWhole()
{
    channel::ReportQueue queue;
    QVERIFY(queue.add("title", u"first"_s));
    Pipe pipe{4, {}};
    QVERIFY(!queue.writeOut(pipe));
    QVERIFY(queue.add("title", u"second"_s));
    QVERIFY(queue.add("title", u"third"_s));
    pipe.room = 1000;
    QVERIFY(queue.writeOut(pipe));
    QCOMPARE(pipe.taken, QByteArray("title first\ntitle third\n"));
}

void TestBrowserChannel::queueIsBounded()
{
    channel::ReportQueue queue;
    for (qsizetype k = 1; k < channel::ReportQueue::MaxWaiting; ++k)
        QVERIFY(queue.add("shown"));
    QVERIFY(queue.add("title", u"A"_s));
    QCOMPARE(queue.size(), channel::ReportQueue::MaxWaiting);
    // Full: a report more is dropped, and what waits keeps its order...
    QVERIFY(!queue.add("reopen", u"http://example.org/"_s));
    QCOMPARE(queue.size(), channel::ReportQueue::MaxWaiting);
    // ...but a caption takes the waiting one's place.
    QVERIFY(queue.add("title", u"B"_s));
    QCOMPARE(queue.size(), channel::ReportQueue::MaxWaiting);
    // Once the channel has taken some, there is room again.
    Pipe pipe{12, {}};
    QVERIFY(!queue.writeOut(pipe));
    QVERIFY(queue.add("reopen", u"http://example.org/"_s));
    pipe.room = 1 << 20;
    QVERIFY(queue.writeOut(pipe));
    QCOMPARE(pipe.taken,
             QByteArray("shown\n").repeated(channel::ReportQueue::MaxWaiting - 1) + "title B\n"
                 + channel::line("reopen", u"http://example.org/"_s));
}

void TestBrowserChannel::channelGoneEmptiesTheQueue()
{
    channel::ReportQueue queue;
    QVERIFY(queue.add("shown"));
    QVERIFY(queue.add("title", u"A"_s));
    QVERIFY(queue.writeOut([](const char *, qsizetype) { return qsizetype(-1); }));
    QVERIFY(queue.isEmpty());
    Pipe pipe{100, {}};
    QVERIFY(queue.add("shown"));
    QVERIFY(queue.writeOut(pipe));
    QCOMPARE(pipe.taken, QByteArray("shown\n"));
}

QTEST_GUILESS_MAIN(TestBrowserChannel)

#include "tst_browserchannel.moc"
