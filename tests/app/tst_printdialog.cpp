// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A worksheet printed as a teacher prints one: the real program on an X
// server of the test's own, 目次's button プリント(P)… (clicked, or Alt+P),
// its context menu or Ctrl+P, the プリント
// dialog filled in from the keyboard (the sets' boxes, one or several, the
// number of problems, the problems a page and the paper by the arrows,
// answers off, the pupils of a class, Alt+B to the sheet's number), then
// the system's print dialog, whose file output (the only printer here)
// writes a PDF into the user's home. The PDF holds the problems the core
// composes for that request, of every set checked, under the sets' title,
// on the paper chosen, and with the number typed after Alt+B in its footer
// (a class's numbers from it on, a sheet a pupil); the print's title
// ("小4文章問題①③ 777", "小4文章問題② 99998〜100000") names the file.

#include "print/WorksheetPaper.h"
#include "support/CoreTexts.h"
#include "support/PaperText.h"
#include "support/SetRows.h"
#include "support/xserver/DrillProcess.h"
#include "worksheet/Worksheet.h"

#include <QDir>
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
    QTest::addColumn<int>("perPage"); // by the arrows from three
    QTest::addColumn<bool>("b5");
    QTest::addColumn<int>("pupils");
    QTest::newRow("context menu, set 3, seven")
        << u"menu"_s << QList<int>{3} << 7 << 123 << 3 << false << 1;
    QTest::newRow("Ctrl+P, set 2, twelve")
        << u"Ctrl+P"_s << QList<int>{2} << 12 << 4096 << 3 << false << 1;
    QTest::newRow("Ctrl+P, sets 1 and 3 mixed, twenty")
        << u"Ctrl+P"_s << QList<int>{1, 3} << 20 << 777 << 6 << false << 1;
    QTest::newRow("Ctrl+P, a class of three, B5, four a page")
        << u"Ctrl+P"_s << QList<int>{2} << 10 << 99998 << 4 << true << 3;
    QTest::newRow("the button clicked, set 1, five")
        << u"button"_s << QList<int>{1} << 5 << 31 << 3 << false << 1;
    QTest::newRow("the button by Alt+P, sets 2 and 3, four")
        << u"Alt+P"_s << QList<int>{2, 3} << 4 << 65535 << 3 << false << 1;
}

void TestPrintDialog::worksheetThroughThePrintDialog()
{
    QFETCH(QString, way);
    QFETCH(QList<int>, sets);
    QFETCH(int, problems);
    QFETCH(int, seed);
    QFETCH(int, perPage);
    QFETCH(bool, b5);
    QFETCH(int, pupils);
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
    // Space checks or unchecks, Tab goes on. Then the problems, the
    // problems a page and the paper (the arrows move the choice), the
    // answer page, the pupils, and Alt+B to the number.
    for (const ProblemSet &listed : problemSets()) {
        if (sets.contains(listed.number) != (listed.number == problemSets().front().number))
            m_x->key(' ');
        m_x->key(Tab);
    }
    selectAllAndType(QString::number(problems));
    m_x->key(Tab);
    for (int choice : WorksheetRequest::PerPageChoices) {
        if (choice == perPage)
            break;
        m_x->key(Right);
    }
    m_x->key(Tab);
    if (b5)
        m_x->key(Right);
    m_x->key(Tab);
    m_x->key(' '); // answers off
    m_x->key(Tab);
    selectAllAndType(QString::number(pupils));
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
    request.perPage = perPage;
    request.paper = b5 ? PaperSize::B5 : PaperSize::A4;
    request.pupils = pupils;
    const Printout printout = composePrintout(request);
    const Worksheet &expected = printout.sheets.front();
    const int sheetPages = worksheetPageCount(expected);
    // The print's title, with the number typed after Alt+B (a class's
    // numbers), names the file; the PDF bears it as its title.
    const QString printTitle = test::q(paper::printTitle(printout));
    QCOMPARE(printTitle,
             test::q(expected.title) + u' ' + QString::number(seed)
                 + (pupils > 1 ? u"〜"_s + QString::number(seed + pupils - 1) : QString()));
    const QString pdf = QDir(m_drill->home()).filePath(printTitle + u".pdf"_s);
    QTRY_COMPARE_WITH_TIMEOUT(test::pdfPageCount(pdf), sheetPages * pupils, 20000);
    QCOMPARE(test::pdfInfo(pdf, u"Title"_s), printTitle);
    const QSizeF size = test::pdfPageSize(pdf);
    QVERIFY2(qAbs(size.width() - test::pointsFromMm(b5 ? 182 : 210)) < 1
                 && qAbs(size.height() - test::pointsFromMm(b5 ? 257 : 297)) < 1,
             qPrintable(u"%1 x %2"_s.arg(size.width()).arg(size.height())));

    // Under the sets' title, "小4文章問題①③" for two; the number in every
    // footer.
    QString title = u"小4文章問題"_s;
    for (int set : sets)
        title += QChar(0x2460 + set - 1);
    QCOMPARE(test::q(expected.title), title);
    const QString text = test::pdfText(pdf);
    QVERIFY(text.startsWith(title));
    QVERIFY(!text.contains(u"こたえ"_s));
    for (int pupil = 1; pupil <= pupils; ++pupil) {
        const QString sheet = test::pdfText(pdf, (pupil - 1) * sheetPages + 1, pupil * sheetPages);
        QCOMPARE(sheet.count(u"番号%1"_s.arg(seed + pupil - 1)), sheetPages);
        const QString pupilsMissing = test::firstMissing(
            test::problemPagesText(pdf, (pupil - 1) * sheetPages + 1, pupil * sheetPages),
            test::writtenProblems(printout.sheets[std::size_t(pupil - 1)]));
        QVERIFY2(pupilsMissing.isEmpty(), qPrintable(pupilsMissing));
    }
    // A mixed sheet takes its problems from every set checked, by turns.
    QSet<int> setsOnTheSheet;
    for (const WorksheetProblem &problem : expected.problems)
        setsOnTheSheet.insert(problem.kind.setNumber);
    QCOMPARE(setsOnTheSheet, QSet<int>(sets.begin(), sets.end()));
    QVERIFY(!text.contains(u"(%1)"_s.arg(problems + 1)));
    // Back on 目次, which stayed as it was.
    QVERIFY(m_drill->waitForOnly(u"目次"_s));
    QVERIFY(m_x->mapped(u"プリント"_s).isEmpty());
}

QTEST_GUILESS_MAIN(TestPrintDialog)
#include "tst_printdialog.moc"
