// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A worksheet printed as a teacher prints one: the real program on an X
// server of the test's own, 目次's button プリント(P)… (clicked, or Alt+P),
// its context menu or Ctrl+P, the プリント
// dialog filled in from the keyboard (the sets' boxes, one or several, the
// number of problems, answers off, Alt+B to the sheet's number), then the
// system's print dialog, whose file output (the only printer here) writes a
// PDF into the user's home. The PDF holds the problems the core composes
// for that request, of every set checked, under the sets' title and with
// the number typed after Alt+B in its footer, and the print's title
// ("小4文章問題①③ 777") names the file.

#include "print/WorksheetPaper.h"
#include "support/CoreTexts.h"
#include "support/PaperText.h"
#include "support/SetRows.h"
#include "support/xserver/DrillProcess.h"
#include "worksheet/Worksheet.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace bunsho;

namespace {

using namespace bunsho::test::keysym;

// Empty ground of 目次, right of its 終了.
constexpr test::Place ContentsGround{2900, 2150, 150, 150};

} // namespace

class TestPrintDialog : public test::ProgramOnOwnServer
{
    Q_OBJECT

public:
    TestPrintDialog()
        : ProgramOnOwnServer(QStringLiteral(BUNSHO_PROGRAM))
    {
    }

private Q_SLOTS:
    void worksheetThroughThePrintDialog_data();
    void worksheetThroughThePrintDialog();

private:
    bool waitForWindow(const QString &title, int timeout = 20000) const
    {
        return QTest::qWaitFor([&] { return m_x->mapped(title).size() == 1; }, timeout);
    }
    void selectAllAndType(const QString &text)
    {
        m_x->key('a', {ControlL});
        m_x->type(text);
    }
};

void TestPrintDialog::worksheetThroughThePrintDialog_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QList<int>>("sets");
    QTest::addColumn<int>("problems");
    QTest::addColumn<int>("seed");
    QTest::newRow("context menu, set 3, seven") << u"menu"_s << QList<int>{3} << 7 << 123;
    QTest::newRow("Ctrl+P, set 2, twelve") << u"Ctrl+P"_s << QList<int>{2} << 12 << 4096;
    QTest::newRow("Ctrl+P, sets 1 and 3 mixed, twenty")
        << u"Ctrl+P"_s << QList<int>{1, 3} << 20 << 777;
    QTest::newRow("the button clicked, set 1, five") << u"button"_s << QList<int>{1} << 5 << 31;
    QTest::newRow("the button by Alt+P, sets 2 and 3, four")
        << u"Alt+P"_s << QList<int>{2, 3} << 4 << 65535;
}

void TestPrintDialog::worksheetThroughThePrintDialog()
{
    QFETCH(QString, way);
    QFETCH(QList<int>, sets);
    QFETCH(int, problems);
    QFETCH(int, seed);
    m_drill->click(test::places::SheetEnd);
    QVERIFY(m_drill->waitForOnly(u"目次"_s));

    if (way == u"button"_s) {
        // Where the layout places it, the pointer moved and clicked by XTEST.
        m_drill->click(test::places::ContentsPrint);
    } else if (way == u"menu"_s) {
        const auto mappedWindows = [this] {
            qsizetype count = 0;
            for (const test::XClient::Window &window : m_x->topLevels())
                count += window.mapped;
            return count;
        };
        const qsizetype before = mappedWindows();
        m_drill->click(ContentsGround, 1, 3);
        QTRY_COMPARE(mappedWindows(), before + 1); // the menu
        m_x->key(Down);
        m_x->key(Return);
    } else {
        // A click into 目次 gives it the keyboard, as a hand does before
        // pressing Ctrl+P or Alt+P.
        m_drill->click(ContentsGround);
        QTRY_COMPARE(m_x->inputFocus(), m_x->mapped(u"目次"_s).value(0).id);
        m_x->key('p', {way == u"Alt+P"_s ? AltL : ControlL});
    }
    QVERIFY2(waitForWindow(u"プリント"_s), "no プリント dialog");
    QTRY_COMPARE(m_x->inputFocus(), m_x->mapped(u"プリント"_s).value(0).id);

    // The sets' boxes first, the first set's checked and with the focus:
    // Space checks or unchecks, Tab goes on. Then the problems, the answer
    // page, and Alt+B to the number.
    for (const ProblemSet &listed : problemSets()) {
        if (sets.contains(listed.number) != (listed.number == problemSets().front().number))
            m_x->key(' ');
        m_x->key(Tab);
    }
    selectAllAndType(QString::number(problems));
    m_x->key(Tab);
    m_x->key(' '); // answers off
    m_x->key('b', {AltL});
    selectAllAndType(QString::number(seed));
    m_x->key(Return);

    // The system's print dialog, on its file output, under the sheet's name.
    QVERIFY2(waitForWindow(u"印刷"_s), "no print dialog");
    QTRY_COMPARE(m_x->inputFocus(), m_x->mapped(u"印刷"_s).value(0).id);
    m_x->key(Return);

    WorksheetRequest request;
    request.setNumbers.assign(sets.begin(), sets.end());
    request.problems = problems;
    request.seed = quint32(seed);
    request.answers = false;
    const Worksheet expected = composeWorksheet(request);
    // The print's title, with the number typed after Alt+B, names the file.
    const QString pdf =
        QDir(m_drill->home()).filePath(test::q(paper::printTitle(expected)) + u".pdf"_s);
    QCOMPARE(QFileInfo(pdf).completeBaseName(),
             test::q(expected.title) + u' ' + QString::number(seed));
    QTRY_COMPARE_WITH_TIMEOUT(test::pdfPageCount(pdf), worksheetPageCount(expected), 20000);
    QCOMPARE(test::pdfInfo(pdf, u"Title"_s), test::q(paper::printTitle(expected)));

    // Under the sets' title, "小4文章問題①③" for two; the number in every
    // footer.
    QString title = u"小4文章問題"_s;
    for (int set : sets)
        title += QChar(0x2460 + set - 1);
    QCOMPARE(test::q(expected.title), title);
    const QString text = test::pdfText(pdf);
    QVERIFY(text.startsWith(title));
    QVERIFY(!text.contains(u"こたえ"_s));
    QCOMPARE(text.count(u"番号%1"_s.arg(seed)), worksheetPageCount(expected));
    // A mixed sheet takes its problems from every set checked, by turns.
    QSet<int> setsOnTheSheet;
    for (const WorksheetProblem &problem : expected.problems)
        setsOnTheSheet.insert(problem.kind.setNumber);
    QCOMPARE(setsOnTheSheet, QSet<int>(sets.begin(), sets.end()));
    const QString missing =
        test::firstMissing(test::problemPagesText(pdf), test::writtenProblems(expected));
    QVERIFY2(missing.isEmpty(), qPrintable(missing));
    QVERIFY(!text.contains(u"(%1)"_s.arg(problems + 1)));
    // Back on 目次, which stayed as it was.
    QVERIFY(m_drill->waitForOnly(u"目次"_s));
    QVERIFY(m_x->mapped(u"プリント"_s).isEmpty());
}

QTEST_GUILESS_MAIN(TestPrintDialog)
#include "tst_printdialog.moc"
