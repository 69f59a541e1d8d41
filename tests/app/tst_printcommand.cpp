// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Worksheets from the command line, as a teacher makes them: the real
// program run with --print and no display, its PDF read back with
// poppler's pdftotext, pdfinfo and pdffonts. Every problem the core
// composes for the seed stands on the paper in order, the answer pages hold
// exactly its model texts, the face is embedded, and the same seed gives the
// same bytes but for the creation date, the bytes of the worksheets kept in
// fixtures/ among them. Bad arguments are told in Japanese and English,
// with status 2 and no file left behind.

#include "Config.h"
#include "print/WorksheetPaper.h"
#include "sets/ProblemSets.h"
#include "support/CoreTexts.h"
#include "support/PaperNumbers.h"
#include "support/PaperText.h"
#include "support/SetRows.h"
#include "worksheet/Worksheet.h"
#include "worksheet/WorksheetPages.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <utility>

#include <csignal>
#include <cstring>

#include <dirent.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

using namespace Qt::Literals::StringLiterals;
using namespace bunsho;

namespace {

struct Run
{
    int status = -1;
    QString errors;
    QString output;
    QByteArray outputBytes;
};

// The environment of a run with no display to use, under locale.
QProcessEnvironment noDisplay(const QString &locale)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(u"DISPLAY"_s);
    environment.remove(u"WAYLAND_DISPLAY"_s);
    environment.remove(u"QT_QPA_PLATFORM"_s);
    environment.insert(u"LC_ALL"_s, locale);
    environment.insert(u"LANG"_s, locale);
    return environment;
}

Run run(const QString &program, const QStringList &args, const QProcessEnvironment &environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, args);
    Run run;
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.status = process.exitCode();
    run.errors = QString::fromUtf8(process.readAllStandardError());
    run.outputBytes = process.readAllStandardOutput();
    run.output = QString::fromUtf8(run.outputBytes);
    return run;
}

// The program with args, under locale, with no display to use.
Run runProgram(const QStringList &args, const QString &locale = u"ja_JP.UTF-8"_s)
{
    return run(QStringLiteral(BUNSHO_PROGRAM), args, noDisplay(locale));
}

QByteArray withoutCreationDate(QByteArray pdf)
{
    static const QRegularExpression date(u"/CreationDate \\(D:[0-9Z+\\-']*\\)"_s);
    return QString::fromLatin1(pdf).replace(date, u"/CreationDate ()"_s).toLatin1();
}

QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The listed sets' numbers as a message lists them: "1、2、3", "1, 2 or 3".
QString listedNumbers(const QString &separator, const QString &lastSeparator)
{
    QStringList numbers;
    for (const ProblemSet &set : problemSets())
        numbers << QString::number(set.number);
    const QString last = numbers.takeLast();
    return numbers.isEmpty() ? last : numbers.join(separator) + lastSeparator + last;
}

} // namespace

class TestPrintCommand : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void worksheet_data();
    void worksheet();
    void mixedSets_data();
    void mixedSets();
    void pagesToWorkOn_data();
    void pagesToWorkOn();
    void classSet();
    void sameSeedSameBytes();
    void sameBytesAsTheKeptWorksheets_data();
    void sameBytesAsTheKeptWorksheets();
    void badArguments_data();
    void badArguments();
    void helpAndVersion_data();
    void helpAndVersion();
    void nonRegularTargetsAreLeftAlone_data();
    void nonRegularTargetsAreLeftAlone();
    void standardOutput();
    void standardOutputThatTakesNothing_data();
    void standardOutputThatTakesNothing();
    void endedBySignalLeavesNoTemporaryFile_data();
    void endedBySignalLeavesNoTemporaryFile();
    void nameAsItsBytes_data();
    void nameAsItsBytes();
    void quietPrint_data();
    void quietPrint();

private:
    QTemporaryDir m_folder;
};

void TestPrintCommand::worksheet_data()
{
    QTest::addColumn<int>("set");
    QTest::addColumn<int>("problems");
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<bool>("answers");
    QTest::newRow("set 1, the default ten") << 1 << 10 << 42u << true;
    QTest::newRow("set 1, five, no answers") << 1 << 5 << 7u << false;
    QTest::newRow("set 2, forty") << 2 << 40 << 2026u << true;
    QTest::newRow("set 2, one") << 2 << 1 << 0u << true;
    QTest::newRow("set 3, twenty-one") << 3 << 21 << 2147483647u << true;
    QTest::newRow("set 3, six, no answers") << 3 << 6 << 99u << false;
}

void TestPrintCommand::worksheet()
{
    QFETCH(int, set);
    QFETCH(int, problems);
    QFETCH(quint32, seed);
    QFETCH(bool, answers);
    const QString pdf = m_folder.filePath(u"sheet-%1-%2-%3.pdf"_s.arg(set).arg(problems).arg(seed));
    QStringList args{u"--print"_s, QString::number(set)};
    args << u"--seed"_s << QString::number(seed) << u"--output"_s << pdf;
    if (problems != WorksheetRequest::DefaultProblems)
        args << u"--problems"_s << QString::number(problems);
    if (!answers)
        args << u"--no-answers"_s;
    const Run run = runProgram(args);
    QCOMPARE(run.status, 0);

    WorksheetRequest request;
    request.setNumbers = {set};
    request.problems = problems;
    request.seed = seed;
    request.answers = answers;
    const Worksheet expected = composeWorksheet(request);
    QCOMPARE(int(expected.problems.size()), problems);

    const int problemPages =
        (problems + WorksheetRequest::DefaultPerPage - 1) / WorksheetRequest::DefaultPerPage;
    const int answerPages = answers ? (problems + AnswersPerPage - 1) / AnswersPerPage : 0;
    QCOMPARE(test::pdfPageCount(pdf), problemPages + answerPages);
    QCOMPARE(worksheetPageCount(expected), problemPages + answerPages);
    // Titled as the print is, with the sheet's number: "小4文章問題① 42".
    QCOMPARE(test::pdfInfo(pdf, u"Title"_s), test::q(paper::printTitle(expected)));
    QCOMPARE(test::pdfInfo(pdf, u"Title"_s),
             u"小4文章問題%1 %2"_s.arg(QChar(0x2460 + set - 1)).arg(seed));

    // Every problem with its values, in order, each page under the set's
    // name, for the pupil's class, number and name and the date, with the
    // seed and the page's number among the problem pages in its footer.
    const QString sheet = test::problemPagesText(pdf, 1, problemPages);
    const QString missing = test::firstMissing(sheet, test::writtenProblems(expected));
    QVERIFY2(missing.isEmpty(), qPrintable(missing));
    for (int page = 1; page <= problemPages; ++page) {
        const QString text = test::pdfText(pdf, page, page);
        QVERIFY(text.startsWith(u"小4文章問題"_s + QChar(0x2460 + set - 1)));
        QVERIFY(text.startsWith(test::q(expected.title)));
        const QString missingHeading =
            test::firstMissing(text, {u"組"_s, u"番"_s, u"なまえ"_s, u"月"_s, u"日"_s});
        QVERIFY2(missingHeading.isEmpty(), qPrintable(missingHeading));
        QVERIFY2(text.endsWith(u"番号%1%2/%3"_s.arg(seed).arg(page).arg(problemPages)),
                 qPrintable(text.right(40)));
        QCOMPARE(text.count(u"番号"_s), 1);
        QVERIFY(!text.contains(u"こたえ"_s));
    }

    // The answers from a page of their own: exactly the model texts, under
    // no name or date, the pages numbered among themselves.
    const QString answerText = test::pdfText(pdf, problemPages + 1);
    if (!answers) {
        QCOMPARE(answerText, QString());
        return;
    }
    QVERIFY(answerText.startsWith(test::q(expected.title) + u"こたえ"_s));
    QStringList answerLines;
    for (const WorksheetProblem &problem : expected.problems) {
        answerLines << u"(%1)式%2答え%3"_s.arg(problem.number)
                           .arg(test::q(problem.modelExpression), test::q(problem.modelAnswer));
    }
    const QString missingAnswer = test::firstMissing(answerText, answerLines);
    QVERIFY2(missingAnswer.isEmpty(), qPrintable(missingAnswer));
    // The numbers run from 1 to N and no further.
    QVERIFY(!answerText.contains(u"(%1)"_s.arg(problems + 1)));
    for (int page = 1; page <= answerPages; ++page) {
        const QString text = test::pdfText(pdf, problemPages + page, problemPages + page);
        QVERIFY(text.startsWith(test::q(expected.title) + u"こたえ"_s));
        for (const QString &word : {u"なまえ"_s, u"組"_s, u"月"_s, u"日"_s, u"点数"_s})
            QVERIFY2(!text.contains(word), qPrintable(word));
        QVERIFY2(text.endsWith(u"番号%1こたえ%2/%3"_s.arg(seed).arg(page).arg(answerPages)),
                 qPrintable(text.right(40)));
        QCOMPARE(text.count(u"番号"_s), 1);
    }

    // The face is embedded, so the sheet prints alike everywhere.
    const QStringList fonts = test::pdfFonts(pdf);
    QVERIFY(!fonts.isEmpty());
    for (const QString &font : fonts) {
        const QStringList columns = font.split(u' ', Qt::SkipEmptyParts);
        QVERIFY2(columns.size() >= 6, qPrintable(font));
        QVERIFY2(columns.first().contains(u"IPAPGothic") || columns.first().contains(u"Noto"),
                 qPrintable(font));
        QCOMPARE(columns.at(columns.size() - 5), u"yes"_s); // emb
    }
}

// --print names several sets, or all: the problems are those the core
// composes from those sets, in the list's order whatever the order named.
void TestPrintCommand::mixedSets_data()
{
    QTest::addColumn<QString>("named");
    QTest::addColumn<QList<int>>("sets");
    QList<int> every;
    for (const ProblemSet &set : problemSets())
        every << set.number;
    QTest::newRow("1,3") << u"1,3"_s << QList<int>{1, 3};
    QTest::newRow("3,1, the same sheet") << u"3,1"_s << QList<int>{1, 3};
    QTest::newRow("2,3") << u"2,3"_s << QList<int>{2, 3};
    QTest::newRow("all") << u"all"_s << every;
    QTest::newRow("one set in a list") << u"2"_s << QList<int>{2};
}

void TestPrintCommand::mixedSets()
{
    QFETCH(QString, named);
    QFETCH(QList<int>, sets);
    const QString pdf = m_folder.filePath(u"mixed-%1.pdf"_s.arg(named));
    const Run run = runProgram({u"--print"_s, named, u"--problems"_s, u"25"_s, u"--seed"_s,
                                u"2718"_s, u"--output"_s, pdf});
    QCOMPARE(run.status, 0);

    WorksheetRequest request;
    request.setNumbers.assign(sets.begin(), sets.end());
    request.problems = 25;
    request.seed = 2718;
    const Worksheet expected = composeWorksheet(request);
    QList<int> drawnFrom;
    for (const WorksheetProblem &problem : expected.problems) {
        if (!drawnFrom.contains(problem.kind.setNumber))
            drawnFrom << problem.kind.setNumber;
    }
    std::sort(drawnFrom.begin(), drawnFrom.end());
    QCOMPARE(drawnFrom, sets);

    QVERIFY2(test::pdfText(pdf).startsWith(test::q(expected.title)),
             qPrintable(test::pdfText(pdf).left(40)));
    const QString missing =
        test::firstMissing(test::problemPagesText(pdf), test::writtenProblems(expected));
    QVERIFY2(missing.isEmpty(), qPrintable(missing));
}

void TestPrintCommand::pagesToWorkOn_data()
{
    QTest::addColumn<int>("set");
    QTest::addColumn<int>("problems");
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<QString>("paper");
    QTest::addColumn<int>("perPage");
    // Ten problems of a set are its ten kinds, the longest prompts among
    // them; forty end on a page of one. Ten, like one, score out of 100.
    QTest::newRow("set 1, ten") << 1 << 10 << 42u << u"a4"_s << 3;
    QTest::newRow("set 2, ten") << 2 << 10 << 7u << u"a4"_s << 3;
    QTest::newRow("set 3, ten") << 3 << 10 << 2147483647u << u"a4"_s << 3;
    QTest::newRow("set 2, forty") << 2 << 40 << 31u << u"a4"_s << 3;
    QTest::newRow("set 3, forty") << 3 << 40 << 99u << u"a4"_s << 3;
    // Its eighth problem's second line ends in a word "式" of the prompt.
    QTest::newRow("set 3, forty, seed 24") << 3 << 40 << 24u << u"a4"_s << 3;
    QTest::newRow("set 1, one") << 1 << 1 << 0u << u"a4"_s << 3;
    QTest::newRow("set 3, ten, four a page") << 3 << 10 << 2147483647u << u"a4"_s << 4;
    QTest::newRow("set 3, forty, six a page") << 3 << 40 << 99u << u"a4"_s << 6;
    QTest::newRow("set 2, twenty, six a page") << 2 << 20 << 7u << u"a4"_s << 6;
    QTest::newRow("set 3, ten, B5") << 3 << 10 << 2147483647u << u"b5"_s << 3;
    QTest::newRow("set 3, forty, B5, four a page") << 3 << 40 << 99u << u"b5"_s << 4;
    QTest::newRow("set 1, twelve, B5, six a page") << 1 << 12 << 5u << u"b5"_s << 6;
    QTest::newRow("set 3, twenty, B5, six a page") << 3 << 20 << 24u << u"b5"_s << 6;
}

// Where things stand on the paper, from the words' boxes and the boxes
// drawn on the rendered pages: the page A4 or B5; on each problem page 組,
// 番, なまえ and the date once, the score box 点数 "／ N" on the first page
// only (N 100 where the count divides it, each problem then with its
// points); each problem with its prompt in print of 14 pt or more (12 on
// B5), clear of its boxes and of the next problem, no line of it splitting
// a number from its unit, its 式 and 答え boxes under the prompt (side by
// side or one over the other), and its working area けいさん beside them,
// whole squares of 8 mm, three or more each way; the footer once a page.
void TestPrintCommand::pagesToWorkOn()
{
    QFETCH(int, set);
    QFETCH(int, problems);
    QFETCH(quint32, seed);
    QFETCH(QString, paper);
    QFETCH(int, perPage);
    const QString pdf = m_folder.filePath(
        u"work-%1-%2-%3-%4-%5.pdf"_s.arg(set).arg(problems).arg(seed).arg(paper).arg(perPage));
    const QStringList args{
        u"--print"_s,    QString::number(set),      u"--seed"_s,   QString::number(seed),
        u"--problems"_s, QString::number(problems), u"--paper"_s,  paper,
        u"--per-page"_s, QString::number(perPage),  u"--output"_s, pdf};
    QCOMPARE(runProgram(args).status, 0);
    WorksheetRequest request;
    request.setNumbers = {set};
    request.problems = problems;
    request.seed = seed;
    request.perPage = perPage;
    request.paper = paper == u"b5"_s ? PaperSize::B5 : PaperSize::A4;
    const Worksheet expected = composeWorksheet(request);
    const bool b5 = request.paper == PaperSize::B5;
    // A4 is 210 × 297 mm, JIS B5 182 × 257.
    const QSizeF pageSize = test::pdfPageSize(pdf);
    QVERIFY2(qAbs(pageSize.width() - test::pointsFromMm(b5 ? 182 : 210)) < 1
                 && qAbs(pageSize.height() - test::pointsFromMm(b5 ? 257 : 297)) < 1,
             qPrintable(u"%1 x %2"_s.arg(pageSize.width()).arg(pageSize.height())));
    const qreal leastPoints = b5 ? 12 : 14;
    const qreal scale = b5 ? 182.0 / 210 : 1;
    const bool outOfHundred = 100 % problems == 0;
    const QStringList written = test::writtenProblems(expected);

    constexpr int Dpi = 144;
    const QList<test::PdfWord> words = test::pdfWords(pdf);
    const int problemPages = worksheetProblemPageCount(expected);
    QVERIFY(problemPages > 0);
    int numbered = 0;
    for (int page = 1; page <= problemPages; ++page) {
        const QList<test::PdfWord> on = test::wordsOn(words, page);
        const QImage image = test::pdfPageImage(pdf, page, Dpi);
        QVERIFY(!image.isNull());
        const qreal pageHeight = image.height() * 72.0 / Dpi;
        const QList<QRectF> boxes = test::drawnBoxes(image, Dpi, test::pointsFromMm(8));
        const auto wordsReading = [&on](const QString &text) {
            return test::wordsReading(on, text);
        };
        const auto boxAround = [&boxes](const QRectF &box) {
            return std::any_of(boxes.begin(), boxes.end(),
                               [&](const QRectF &drawn) { return drawn.contains(box); });
        };

        for (const QString &word : {u"組"_s, u"番"_s, u"なまえ"_s, u"月"_s, u"日"_s})
            QVERIFY2(wordsReading(word).size() == 1, qPrintable(word));
        const QList<test::PdfWord> score = wordsReading(u"点数"_s);
        const QList<test::PdfWord> slash = wordsReading(u"／"_s);
        if (page == 1) {
            QCOMPARE(score.size(), 1);
            QCOMPARE(slash.size(), 1);
            // "／ N" in the box of 点数, N the number of problems or 100.
            const auto count = std::find_if(on.begin(), on.end(), [&](const test::PdfWord &word) {
                return word.text == QString::number(outOfHundred ? 100 : problems)
                    && qAbs(word.box.center().y() - slash[0].box.center().y()) < 2
                    && word.box.left() > slash[0].box.right();
            });
            QVERIFY(count != on.end());
            QVERIFY(std::any_of(boxes.begin(), boxes.end(), [&](const QRectF &drawn) {
                return drawn.contains(score[0].box) && drawn.contains(count->box);
            }));
        } else {
            QCOMPARE(score.size(), 0);
            QCOMPARE(slash.size(), 0);
        }

        // The footer once, at the foot: the sheet's number and the page's.
        const QList<test::PdfWord> footer = wordsReading(u"番号"_s);
        QCOMPARE(footer.size(), 1);
        QVERIFY(footer[0].box.top() > pageHeight * 0.9);
        const QList<test::PdfWord> seedWords = wordsReading(QString::number(seed));
        QVERIFY(std::any_of(seedWords.begin(), seedWords.end(), [&](const test::PdfWord &word) {
            return qAbs(word.box.top() - footer[0].box.top()) < 1
                && word.box.left() > footer[0].box.right();
        }));
        const QList<test::PdfWord> pageNumber =
            wordsReading(u"%1/%2"_s.arg(page).arg(problemPages));
        QCOMPARE(pageNumber.size(), 1);
        QVERIFY(pageNumber[0].box.top() > pageHeight * 0.9);

        const QList<test::PdfWord> workLabels = wordsReading(u"けいさん"_s);
        const int first = (page - 1) * perPage;
        const int onPage = qMin(perPage, problems - first);
        QCOMPARE(workLabels.size(), onPage);
        // Each problem's points, "1もん 10点", or none.
        QCOMPARE(wordsReading(u"1もん"_s).size(), outOfHundred ? onPage : 0);
        for (int k = first; k < first + onPage; ++k) {
            const WorksheetProblem &problem = expected.problems[k];
            const QList<test::PdfWord> number = wordsReading(u"(%1)"_s.arg(problem.number));
            QCOMPARE(number.size(), 1);
            ++numbered;
            const qreal top = number[0].box.top() - 1;
            qreal bottom = footer[0].box.top();
            if (k + 1 < first + onPage)
                bottom = wordsReading(u"(%1)"_s.arg(problem.number + 1)).value(0).box.top() - 1;
            const auto inShare = [&](const test::PdfWord &word) {
                return word.box.top() >= top && word.box.bottom() <= bottom;
            };
            // The working area just under its label, whole squares of 8 mm,
            // three or more each way, within the problem's share of the page.
            const auto inShareReading = [&](const QString &text) {
                QList<test::PdfWord> found;
                for (const test::PdfWord &word : wordsReading(text)) {
                    if (inShare(word))
                        found.append(word);
                }
                return found;
            };
            const QList<test::PdfWord> work = inShareReading(u"けいさん"_s);
            QCOMPARE(work.size(), 1);
            const auto wholeSquares = [](qreal side) {
                const qreal squares = side / test::pointsFromMm(8);
                return squares > 2.9 && qAbs(squares - qRound(squares)) < 0.1;
            };
            const auto area = std::find_if(boxes.begin(), boxes.end(), [&](const QRectF &box) {
                return wholeSquares(box.width()) && wholeSquares(box.height())
                    && box.top() >= work[0].box.bottom()
                    && box.top() < work[0].box.bottom() + test::pointsFromMm(5)
                    && qAbs(box.left() - work[0].box.left()) < test::pointsFromMm(3);
            });
            QVERIFY2(area != boxes.end(), qPrintable(written[k]));
            QVERIFY(area->bottom() < bottom);

            // 式 and 答え, each the label of the box right after it (a
            // prompt may hold a word 式 of its own).
            const auto labelled = [&](const QString &text, qreal width) {
                QList<std::pair<test::PdfWord, QRectF>> found;
                for (const test::PdfWord &label : inShareReading(text)) {
                    for (const QRectF &box : boxes) {
                        if (box.left() > label.box.right() - 1
                            && box.left() < label.box.right() + test::pointsFromMm(4)
                            && box.top() < label.box.top() && box.bottom() > label.box.bottom()
                            && box.width() >= width)
                            found.append({label, box});
                    }
                }
                return found;
            };
            const auto expression = labelled(u"式"_s, test::pointsFromMm(55 * scale));
            const auto answer = labelled(u"答え"_s, test::pointsFromMm(30 * scale));
            QCOMPARE(expression.size(), 1);
            QCOMPARE(answer.size(), 1);
            const QRectF expressionBox = expression[0].second;
            const QRectF answerBox = answer[0].second;
            QVERIFY(expressionBox.bottom() <= answerBox.top()
                    || (expressionBox.right() < answer[0].first.box.left()
                        && qAbs(expressionBox.top() - answerBox.top()) < 1));
            QVERIFY(expressionBox.right() < area->left());
            QVERIFY(answerBox.right() < area->left());
            QVERIFY(answerBox.bottom() < bottom);

            // Its points after 答え's box, where the score is out of 100.
            QList<test::PdfWord> points;
            if (outOfHundred) {
                points = inShareReading(u"1もん"_s);
                QCOMPARE(points.size(), 1);
                const QList<test::PdfWord> each = inShareReading(u"%1点"_s.arg(100 / problems));
                QCOMPARE(each.size(), 1);
                points << each;
                for (const test::PdfWord &word : points) {
                    QVERIFY(word.box.left() > answerBox.right());
                    QVERIFY(word.box.right() < area->left());
                    QVERIFY(word.box.top() > answerBox.top()
                            && word.box.bottom() < answerBox.bottom());
                }
            }

            // The prompt and its listed values: every other word of the
            // problem's share, in order, at 14 pt or more (a word's box is
            // its face's height at its size), above the boxes and left of
            // the working area.
            QList<test::PdfWord> prompt;
            for (const test::PdfWord &word : on) {
                if (!inShare(word) || word.box == number[0].box || word.box == work[0].box
                    || word.box == expression[0].first.box || word.box == answer[0].first.box
                    || std::any_of(points.begin(), points.end(),
                                   [&](const test::PdfWord &p) { return p.box == word.box; }))
                    continue;
                prompt.append(word);
            }
            std::sort(prompt.begin(), prompt.end(), [](const auto &a, const auto &b) {
                return qFuzzyCompare(a.box.top(), b.box.top()) ? a.box.left() < b.box.left()
                                                               : a.box.top() < b.box.top();
            });
            QString text = u"(%1)"_s.arg(problem.number);
            for (const test::PdfWord &word : prompt) {
                text += word.text;
                QVERIFY2(word.box.height() >= leastPoints - 0.05, qPrintable(word.text));
                QVERIFY2(word.box.bottom() <= expressionBox.top(), qPrintable(word.text));
                QVERIFY2(word.box.right() < area->left(), qPrintable(word.text));
                QVERIFY2(word.box.left() > number[0].box.right(), qPrintable(word.text));
                QVERIFY2(!boxAround(word.box), qPrintable(word.text));
            }
            QCOMPARE(test::withoutBlanks(text), written[k]);
            // No line ends within a number or between a number and its
            // unit ("98ｃ" then "ｍ…", "8" then "円…").
            for (qsizetype w = 1; w < prompt.size(); ++w) {
                if (qFuzzyCompare(prompt[w].box.top(), prompt[w - 1].box.top()))
                    continue;
                const QChar end = prompt[w - 1].text.back();
                const QChar next = prompt[w].text.front();
                const bool inNumber = (end >= u'0' && end <= u'9') || end == u'.';
                const bool inUnit =
                    end >= u'\uff21' && end <= u'\uff5a' && next >= u'\uff21' && next <= u'\uff5a';
                QVERIFY2(!inNumber && !inUnit,
                         qPrintable(prompt[w - 1].text + u" / "_s + prompt[w].text));
            }
        }
    }
    QCOMPARE(numbered, problems);
}

// A class set of 35 as a teacher prints it: 35 sheets, pupil k's the
// worksheet of seed + k − 1 with its number in its footer and k on 番's
// line, then one key whose answers are each sheet's models in order, four
// pupils a page or more, all on B5.
void TestPrintCommand::classSet()
{
    const QString pdf = m_folder.filePath(u"class.pdf"_s);
    constexpr quint32 Seed = 4500;
    constexpr int Pupils = 35;
    const Run run =
        runProgram({u"--print"_s, u"all"_s, u"--class"_s, QString::number(Pupils), u"--seed"_s,
                    QString::number(Seed), u"--paper"_s, u"b5"_s, u"--output"_s, pdf});
    QCOMPARE(run.status, 0);
    WorksheetRequest request;
    request.setNumbers.clear();
    for (const ProblemSet &set : problemSets())
        request.setNumbers.push_back(set.number);
    request.seed = Seed;
    request.pupils = Pupils;
    request.paper = PaperSize::B5;
    const Printout printout = composePrintout(request);
    const int sheetPages = worksheetProblemPageCount(printout.sheets.front());
    const int keyPages = paper::keyPageCount(printout);
    QVERIFY(keyPages >= 1 && keyPages <= (Pupils + 3) / 4);
    QCOMPARE(test::pdfPageCount(pdf), Pupils * sheetPages + keyPages);
    // Titled with the class's numbers, the first pupil's to the last's.
    QCOMPARE(test::pdfInfo(pdf, u"Title"_s), test::q(paper::printTitle(printout)));
    QCOMPARE(test::pdfInfo(pdf, u"Title"_s), u"小4文章問題①②③ 4500〜4534"_s);
    const QSizeF size = test::pdfPageSize(pdf);
    QVERIFY(qAbs(size.width() - test::pointsFromMm(182)) < 1
            && qAbs(size.height() - test::pointsFromMm(257)) < 1);

    const QList<test::PdfWord> words = test::pdfWords(pdf);
    for (int pupil = 1; pupil <= Pupils; ++pupil) {
        WorksheetRequest alone = request;
        alone.pupils = 1;
        alone.seed = Seed + quint32(pupil - 1);
        const Worksheet own = composeWorksheet(alone);
        const int first = (pupil - 1) * sheetPages + 1;
        const QString missing = test::firstMissing(
            test::problemPagesText(pdf, first, first + sheetPages - 1), test::writtenProblems(own));
        QVERIFY2(missing.isEmpty(), qPrintable(u"pupil %1: "_s.arg(pupil) + missing));
        // Those problems as the paper prints them: no amount of 0, no
        // divisor of 1.
        for (const WorksheetProblem &problem : own.problems) {
            const QString unset = test::unsetNumbers(
                {test::q(problem.prompt), test::q(problem.listedSlots),
                 test::q(problem.modelExpression), test::q(problem.modelAnswer)});
            QVERIFY2(unset.isEmpty(), qPrintable(test::q(problem.prompt) + u": "_s + unset));
        }
        for (int page = first; page < first + sheetPages; ++page) {
            const QString text = test::pdfText(pdf, page, page);
            QVERIFY2(text.endsWith(
                         u"番号%1%2/%3"_s.arg(alone.seed).arg(page - first + 1).arg(sheetPages)),
                     qPrintable(text.right(30)));
            // k on the line before 番, on 組's and 番's row.
            const QList<test::PdfWord> on = test::wordsOn(words, page);
            const QList<test::PdfWord> ban = test::wordsReading(on, u"番"_s);
            const QList<test::PdfWord> kumi = test::wordsReading(on, u"組"_s);
            const QList<test::PdfWord> number = test::wordsReading(on, QString::number(pupil));
            QCOMPARE(ban.size(), 1);
            QCOMPARE(kumi.size(), 1);
            QVERIFY(std::any_of(number.begin(), number.end(), [&](const test::PdfWord &word) {
                return qAbs(word.box.center().y() - ban[0].box.center().y()) < 3
                    && word.box.left() > kumi[0].box.right()
                    && word.box.right() < ban[0].box.left();
            }));
        }
    }

    // The key: under the title and こたえ, each pupil's heading and its
    // answers, read along the rows of two columns (the first column down
    // to half, the second beside it).
    QStringList key;
    for (const Worksheet &sheet : printout.sheets) {
        key << u"%1番番号%2"_s.arg(sheet.pupil).arg(sheet.request.seed);
        const int rows = paper::keyAnswerRows(sheet);
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < paper::KeyColumns; ++column) {
                const std::size_t k = std::size_t(column * rows + row);
                if (k >= sheet.problems.size())
                    continue;
                const WorksheetProblem &problem = sheet.problems[k];
                key << u"(%1)"_s.arg(problem.number) + test::q(problem.modelExpression)
                        + test::q(problem.modelAnswer);
            }
        }
    }
    const int keyFirst = Pupils * sheetPages + 1;
    const QString keyText = test::pdfText(pdf, keyFirst);
    QVERIFY(keyText.startsWith(test::q(printout.sheets.front().title) + u"こたえ"_s));
    const QString missing = test::firstMissing(keyText, key);
    QVERIFY2(missing.isEmpty(), qPrintable(missing));
    for (int page = 1; page <= keyPages; ++page) {
        const QString text = test::pdfText(pdf, keyFirst + page - 1, keyFirst + page - 1);
        QVERIFY2(text.endsWith(u"番号%1〜%2こたえ%3/%4"_s.arg(Seed)
                                   .arg(Seed + Pupils - 1)
                                   .arg(page)
                                   .arg(keyPages)),
                 qPrintable(text.right(40)));
        QVERIFY(text.count(u"番番号"_s) >= (page < keyPages ? 4 : 1));
    }
    // No text of the key over another: each word's box clear of the next
    // word's on its line.
    for (int page = keyFirst; page < keyFirst + keyPages; ++page) {
        QList<test::PdfWord> on = test::wordsOn(words, page);
        for (qsizetype a = 0; a < on.size(); ++a) {
            for (qsizetype b = a + 1; b < on.size(); ++b) {
                const QRectF overlap = on[a].box.intersected(on[b].box);
                QVERIFY2(overlap.width() < 0.5 || overlap.height() < 0.5,
                         qPrintable(on[a].text + u" / "_s + on[b].text));
            }
        }
    }
}

void TestPrintCommand::sameSeedSameBytes()
{
    const QString first = m_folder.filePath(u"first.pdf"_s);
    const QString second = m_folder.filePath(u"second.pdf"_s);
    const QStringList args{u"--print"_s, u"3"_s,     u"--problems"_s, u"12"_s,
                           u"--seed"_s,  u"31415"_s, u"--output"_s};
    QCOMPARE(runProgram(args + QStringList{first}).status, 0);
    QTest::qWait(1100); // a creation date a second later
    QCOMPARE(runProgram(args + QStringList{second}, u"C.UTF-8"_s).status, 0);
    QCOMPARE(test::pdfText(second), test::pdfText(first));
    const QByteArray a = contentsOf(first);
    QVERIFY(a.size() > 1000);
    QCOMPARE(withoutCreationDate(contentsOf(second)), withoutCreationDate(a));
}

// Worksheets as the program writes them, kept byte for byte: the same
// request writes the same file (but for its creation date) and so the
// same problems, answers and pages. When the sheets change on purpose,
// the files are written anew from these requests.
void TestPrintCommand::sameBytesAsTheKeptWorksheets_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QStringList>("args");
    const auto row = [](const char *fixture, const QStringList &args) {
        QTest::newRow(fixture) << QString::fromLatin1(fixture) << args;
    };
    row("set1-seed42-10", {u"--print"_s, u"1"_s, u"--seed"_s, u"42"_s});
    row("set2-seed7-40", {u"--print"_s, u"2"_s, u"--seed"_s, u"7"_s, u"--problems"_s, u"40"_s});
    row("set3-seed2147483647-21-noanswers",
        {u"--print"_s, u"3"_s, u"--seed"_s, u"2147483647"_s, u"--problems"_s, u"21"_s,
         u"--no-answers"_s});
    row("set1-seed0-1", {u"--print"_s, u"1"_s, u"--seed"_s, u"0"_s, u"--problems"_s, u"1"_s});
    row("set2-seed123456-5-noanswers",
        {u"--print"_s, u"2"_s, u"--seed"_s, u"123456"_s, u"--problems"_s, u"5"_s,
         u"--no-answers"_s});
    row("set3-seed99-40", {u"--print"_s, u"3"_s, u"--seed"_s, u"99"_s, u"--problems"_s, u"40"_s});
}

void TestPrintCommand::sameBytesAsTheKeptWorksheets()
{
    QFETCH(QString, fixture);
    QFETCH(QStringList, args);
    const QString kept = QStringLiteral(BUNSHO_FIXTURES) + u"/"_s + fixture + u".pdf"_s;
    const QString written = m_folder.filePath(fixture + u".pdf"_s);
    QCOMPARE(runProgram(args + QStringList{u"--output"_s, written}).status, 0);
    QCOMPARE(test::pdfText(written), test::pdfText(kept));
    const QByteArray expected = contentsOf(kept);
    QVERIFY(expected.size() > 1000);
    QCOMPARE(withoutCreationDate(contentsOf(written)), withoutCreationDate(expected));
}

void TestPrintCommand::badArguments_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("japanese");
    QTest::addColumn<QString>("english");
    const QString out = u"OUT"_s; // stands for a file in a fresh folder
    // A set is refused where it is not in the list; the message names those
    // that are.
    const QString sets = u"問題セットの番号 "_s + listedNumbers(u"、"_s, u"、"_s);
    const QString setsInEnglish = u"a problem set: "_s + listedNumbers(u", "_s, u" or "_s);
    const QString pastTheLast = QString::number(problemSets().back().number + 1);
    QTest::newRow("set past the last")
        << QStringList{u"--print"_s, pastTheLast, u"--output"_s, out} << sets << setsInEnglish;
    QTest::newRow("set 0") << QStringList{u"--print"_s, u"0"_s, u"--output"_s, out} << sets
                           << setsInEnglish;
    QTest::newRow("set far past the last")
        << QStringList{u"--print"_s, u"99999999999"_s, u"--output"_s, out} << sets << setsInEnglish;
    QTest::newRow("set not a number")
        << QStringList{u"--print=one"_s, u"--output"_s, out} << sets << setsInEnglish;
    QTest::newRow("no set") << QStringList{u"--output"_s, out} << sets << setsInEnglish;
    // Several sets are named by their numbers and commas alone, each once.
    for (const QString &list :
         QStringList{u"1,1"_s, u"1,"_s, u","_s, u"1, 3"_s, u"1;3"_s, u"1,"_s + pastTheLast,
                     u"ALL"_s, u"all,1"_s, u"+1,3"_s}) {
        QTest::addRow("set list \"%s\"", qPrintable(list))
            << QStringList{u"--print"_s, list, u"--output"_s, out} << sets << setsInEnglish;
    }
    QTest::newRow("no problems") << QStringList{u"--print"_s, u"1"_s,        u"--problems"_s,
                                                u"0"_s,       u"--output"_s, out}
                                 << u"1 から 40"_s << u"from 1 to 40"_s;
    QTest::newRow("41 problems") << QStringList{u"--print"_s, u"2"_s,        u"--problems"_s,
                                                u"41"_s,      u"--output"_s, out}
                                 << u"1 から 40"_s << u"from 1 to 40"_s;
    QTest::newRow("problems not a number")
        << QStringList{u"--print"_s, u"2"_s, u"--problems"_s, u"ten"_s, u"--output"_s, out}
        << u"1 から 40"_s << u"from 1 to 40"_s;
    QTest::newRow("negative seed")
        << QStringList{u"--print"_s, u"3"_s, u"--seed"_s, u"-1"_s, u"--output"_s, out}
        << u"0 から 2147483647"_s << u"from 0 to 2147483647"_s;
    QTest::newRow("seed too large")
        << QStringList{u"--print"_s, u"3"_s, u"--seed"_s, u"2147483648"_s, u"--output"_s, out}
        << u"0 から 2147483647"_s << u"from 0 to 2147483647"_s;
    QTest::newRow("no output") << QStringList{u"--print"_s, u"1"_s} << u"--output"_s
                               << u"--output names the PDF"_s;
    // An option whose value is left out is told as itself, not as a stray
    // argument after it.
    QTest::newRow("set left out before --output")
        << QStringList{u"--print"_s, u"--output"_s, out} << sets << setsInEnglish;
    QTest::newRow("set left out at the end")
        << QStringList{u"--output"_s, out, u"--print"_s} << sets << setsInEnglish;
    QTest::newRow("problems left out")
        << QStringList{u"--print"_s, u"1"_s, u"--problems"_s, u"--output"_s, out} << u"1 から 40"_s
        << u"from 1 to 40"_s;
    QTest::newRow("seed left out at the end")
        << QStringList{u"--print"_s, u"1"_s, u"--output"_s, out, u"--seed"_s}
        << u"0 から 2147483647"_s << u"from 0 to 2147483647"_s;
    QTest::newRow("output left out") << QStringList{u"--print"_s, u"1"_s, u"--output"_s}
                                     << u"--output"_s << u"--output names the PDF"_s;
    QTest::newRow("unknown option")
        << QStringList{u"--print"_s, u"1"_s, u"--colour"_s, u"--output"_s, out}
        << u"引数がまちがっています"_s << u"bad arguments"_s;
    QTest::newRow("a stray argument")
        << QStringList{u"--print"_s, u"1"_s, u"extra"_s, u"--output"_s, out} << u"よけいな引数"_s
        << u"unexpected arguments"_s;
    QTest::newRow("folder that does not exist")
        << QStringList{u"--print"_s, u"1"_s, u"--output"_s, u"MISSING/sheet.pdf"_s}
        << u"書き込めません"_s << u"cannot write"_s;
    QTest::newRow("output is a folder") << QStringList{u"--print"_s, u"1"_s, u"--output"_s, u"."_s}
                                        << u"ふつうのファイルではない"_s << u"not a regular file"_s;
    // Numbers are digits alone: no sign, no blanks. A class is of 1 to 45;
    // the paper A4 or B5; three, four or six a page.
    const struct
    {
        const char *option;
        QStringList values;
        QString japanese;
        QString english;
    } refused[] = {
        {"--seed",
         {u" 5"_s, u"5 "_s, u"-0"_s, u"+5"_s, u"0x10"_s, u"5e2"_s, u""_s},
         u"0 から 2147483647"_s,
         u"from 0 to 2147483647"_s},
        {"--problems",
         {u" 10"_s, u"10 "_s, u"+10"_s, u"-0"_s, u"１０"_s},
         u"1 から 40"_s,
         u"from 1 to 40"_s},
        {"--class",
         {u"0"_s, u"46"_s, u"-1"_s, u"ten"_s, u""_s, u"３５"_s},
         u"--class には 1 から 45 までの人数"_s,
         u"--class takes a number of pupils from 1 to 45"_s},
        {"--paper",
         {u"a3"_s, u"letter"_s, u"b4"_s, u""_s, u"Ａ４"_s},
         u"--paper には用紙の大きさ a4 か b5"_s,
         u"--paper takes a paper size: a4 or b5"_s},
        {"--per-page",
         {u"5"_s, u"0"_s, u"2"_s, u"12"_s, u"4.0"_s},
         u"--per-page には 1ページの問題の数 3、4 か 6"_s,
         u"--per-page takes a number of problems a page: 3, 4 or 6"_s},
    };
    for (const auto &[option, values, japanese, english] : refused) {
        for (const QString &value : values) {
            QTest::addRow("%s \"%s\"", option, qPrintable(value))
                << QStringList{u"--print"_s, u"1"_s, QString::fromLatin1(option) + u"="_s + value,
                               u"--output"_s, out}
                << japanese << english;
        }
    }
    // An option given twice is refused, whichever value would have won.
    const std::pair<const char *, QStringList> twice[] = {
        {"--output", {u"--print"_s, u"1"_s, u"--output"_s, out, u"--output"_s, out + u"2"_s}},
        {"--print", {u"--print"_s, u"1"_s, u"--print"_s, u"2"_s, u"--output"_s, out}},
        {"--seed", {u"--print"_s, u"1"_s, u"--seed"_s, u"1"_s, u"--seed=2"_s, u"--output"_s, out}},
        {"--problems",
         {u"--print"_s, u"1"_s, u"--problems=3"_s, u"--problems=3"_s, u"--output"_s, out}},
        {"--no-answers",
         {u"--print"_s, u"1"_s, u"--no-answers"_s, u"--no-answers"_s, u"--output"_s, out}},
    };
    for (const auto &[option, args] : twice) {
        QTest::addRow("%s twice", option) << args << QString::fromLatin1(option) + u" が2回"_s
                                          << QString::fromLatin1(option) + u" is given twice"_s;
    }
    QTest::newRow("--no-answers with a value")
        << QStringList{u"--print"_s, u"1"_s, u"--no-answers=yes"_s, u"--output"_s, out}
        << u"--no-answers"_s << u"takes no value"_s;
    // A class's last sheet number is one too.
    QTest::newRow("a class past the largest number")
        << QStringList{u"--print"_s, u"1"_s,          u"--class"_s,  u"35"_s,
                       u"--seed"_s,  u"2147483614"_s, u"--output"_s, out}
        << u"--seed には 0 から 2147483613 までの番号"_s
        << u"--seed takes a number from 0 to 2147483613"_s;
    QTest::newRow("class left out")
        << QStringList{u"--print"_s, u"1"_s, u"--class"_s, u"--output"_s, out} << u"--class には"_s
        << u"--class takes"_s;
}

void TestPrintCommand::badArguments()
{
    QFETCH(QStringList, args);
    QFETCH(QString, japanese);
    QFETCH(QString, english);
    QTemporaryDir folder;
    for (QString &arg : args) {
        if (arg.startsWith(u"OUT"))
            arg = folder.filePath(u"sheet%1.pdf"_s.arg(arg.mid(3)));
        else if (arg == u".")
            arg = folder.path();
        else if (arg.startsWith(u"MISSING/"))
            arg = folder.filePath(arg);
    }
    const Run run = runProgram(args);
    QCOMPARE(run.status, 2);
    QVERIFY2(run.errors.contains(japanese), qPrintable(run.errors));
    QVERIFY2(run.errors.contains(english), qPrintable(run.errors));
    // Nothing written, not even a temporary file.
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList());
}

void TestPrintCommand::helpAndVersion_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("expected");
    const QStringList usage{u"使い方"_s, u"usage"_s,        u"--print"_s,  u"--problems"_s,
                            u"--seed"_s, u"--no-answers"_s, u"--output"_s, u"--version"_s};
    const QStringList version{u"bunsho-mondai "_s + QString::fromUtf8(config::version) + u'\n'};
    QTest::newRow("--help") << QStringList{u"--help"_s} << u"ja_JP.UTF-8"_s << usage;
    QTest::newRow("-h") << QStringList{u"-h"_s} << u"ja_JP.UTF-8"_s << usage;
    QTest::newRow("-h, C locale") << QStringList{u"-h"_s} << u"C.UTF-8"_s << usage;
    QTest::newRow("--help among print options")
        << QStringList{u"--print"_s, u"1"_s, u"--help"_s, u"--output"_s, u"OUT"_s}
        << u"ja_JP.UTF-8"_s << usage;
    QTest::newRow("--version") << QStringList{u"--version"_s} << u"ja_JP.UTF-8"_s << version;
    QTest::newRow("--version, C locale") << QStringList{u"--version"_s} << u"C.UTF-8"_s << version;
}

// Help and the version come on standard output and end with status 0,
// with no display to open a window on and no worksheet written.
void TestPrintCommand::helpAndVersion()
{
    QFETCH(QStringList, args);
    QFETCH(QString, locale);
    QFETCH(QStringList, expected);
    QTemporaryDir folder;
    args.replaceInStrings(u"OUT"_s, folder.filePath(u"sheet.pdf"_s));
    const Run run = runProgram(args, locale);
    QCOMPARE(run.status, 0);
    QCOMPARE(run.errors, QString());
    for (const QString &text : expected)
        QVERIFY2(run.output.contains(text), qPrintable(text + u" in:\n"_s + run.output));
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList());
}

// An existing target that is not a regular file is refused before
// anything is written, and stays what it was: run as root, --output
// /dev/null must not replace the system's /dev/null. The devices here are
// the test's own (a null device made in a scratch folder), so that a
// program that did replace them would harm nothing else.
void TestPrintCommand::nonRegularTargetsAreLeftAlone_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("a device node") << u"device"_s;
    QTest::newRow("a link to a device node") << u"link"_s;
    QTest::newRow("a FIFO") << u"fifo"_s;
    QTest::newRow("a folder") << u"folder"_s;
}

void TestPrintCommand::nonRegularTargetsAreLeftAlone()
{
    QFETCH(QString, kind);
    QTemporaryDir folder;
    const QString device = folder.filePath(u"null"_s);
    if (kind == u"device" || kind == u"link") {
        // The null device's numbers, 1 and 3; making a device takes root.
        if (::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
            QSKIP("making a device node takes root");
    }
    QString target = device;
    if (kind == u"fifo") {
        target = folder.filePath(u"fifo"_s);
        QCOMPARE(::mkfifo(QFile::encodeName(target).constData(), 0600), 0);
    } else if (kind == u"folder") {
        target = folder.filePath(u"folder"_s);
        QVERIFY(QDir(folder.path()).mkdir(u"folder"_s));
    } else if (kind == u"link") {
        target = folder.filePath(u"link"_s);
        QVERIFY(QFile::link(device, target));
    }
    struct stat before = {};
    QCOMPARE(::stat(QFile::encodeName(target).constData(), &before), 0);
    const QStringList inFolder =
        QDir(folder.path())
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);

    const Run run = runProgram({u"--print"_s, u"1"_s, u"--output"_s, target});
    QCOMPARE(run.status, 2);
    QVERIFY2(run.errors.contains(u"ふつうのファイルではない"_s), qPrintable(run.errors));
    QVERIFY2(run.errors.contains(u"not a regular file"_s), qPrintable(run.errors));
    struct stat after = {};
    QCOMPARE(::stat(QFile::encodeName(target).constData(), &after), 0);
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(after.st_mode, before.st_mode);
    QCOMPARE(after.st_rdev, before.st_rdev);
    QCOMPARE(QDir(folder.path())
                 .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
             inFolder);
}

// "--output -" writes the PDF to standard output, and nothing else there:
// the same bytes as the file of the same request.
void TestPrintCommand::standardOutput()
{
    const QString file = m_folder.filePath(u"to-file.pdf"_s);
    const QStringList request{u"--print"_s, u"2"_s, u"--seed"_s, u"77"_s, u"--problems"_s, u"7"_s};
    QCOMPARE(runProgram(request + QStringList{u"--output"_s, file}).status, 0);
    const Run piped = runProgram(request + QStringList{u"--output"_s, u"-"_s});
    QCOMPARE(piped.status, 0);
    QCOMPARE(piped.errors, QString());
    QVERIFY(piped.outputBytes.startsWith("%PDF-"));
    QCOMPARE(withoutCreationDate(piped.outputBytes), withoutCreationDate(contentsOf(file)));
}

// A standard output that takes nothing of the PDF is a failure, told with
// status 2: one the program was started with closed (where a later file
// could have taken its number), a full device, a pipe whose reader has
// gone (with SIGPIPE ignored, as a shell's trap leaves it).
void TestPrintCommand::standardOutputThatTakesNothing_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("reason");
    QTest::newRow("closed") << u"exec \"$0\" \"$@\" >&-"_s << u"Bad file descriptor"_s;
    QTest::newRow("full") << u"exec \"$0\" \"$@\" >/dev/full"_s << u"No space left on device"_s;
    QTest::newRow("a pipe with no reader")
        << u"trap '' PIPE; exec 3>&1; { \"$0\" \"$@\"; echo $? >&3; } | :"_s << u"Broken pipe"_s;
}

void TestPrintCommand::standardOutputThatTakesNothing()
{
    QFETCH(QString, script);
    QFETCH(QString, reason);
    // A PDF larger than a pipe holds (three sheets of forty and their key),
    // so that its writing waits for the reader, which has gone.
    const Run run = ::run(u"/bin/sh"_s,
                          {u"-c"_s, script, QStringLiteral(BUNSHO_PROGRAM), u"--print"_s, u"all"_s,
                           u"--problems"_s, u"40"_s, u"--class"_s, u"3"_s, u"--output"_s, u"-"_s},
                          noDisplay(u"C.UTF-8"_s));
    // Through the pipe, the program's status comes as the shell's output.
    const int status = run.output.isEmpty() ? run.status : run.output.trimmed().toInt();
    QCOMPARE(status, 2);
    QVERIFY2(run.errors.contains(u"cannot write to standard output"_s), qPrintable(run.errors));
    QVERIFY2(run.errors.contains(u"標準出力に書き込めません"_s), qPrintable(run.errors));
    QVERIFY2(run.errors.contains(reason), qPrintable(run.errors));
}

// A print ended by SIGTERM, SIGINT or SIGHUP while its PDF is written (its
// fsync held for seconds by strace's fault injection, as a slow disk
// holds it) leaves no hidden temporary file beside the target, and the
// older file there as it was.
void TestPrintCommand::endedBySignalLeavesNoTemporaryFile_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGINT") << int(SIGINT);
    QTest::newRow("SIGHUP") << int(SIGHUP);
}

void TestPrintCommand::endedBySignalLeavesNoTemporaryFile()
{
    QFETCH(int, signal);
    QTemporaryDir folder;
    const QString target = folder.filePath(u"sheet.pdf"_s);
    {
        QFile older(target);
        QVERIFY(older.open(QIODevice::WriteOnly));
        older.write("the older sheet");
    }
    const auto hidden = [&folder] {
        return QDir(folder.path()).entryList({u".sheet.pdf.*"_s}, QDir::Hidden | QDir::Files);
    };
    QProcess traced;
    traced.setProcessEnvironment(noDisplay(u"C.UTF-8"_s));
    traced.start(u"strace"_s,
                 {u"-f"_s, u"-qq"_s, u"-o"_s, u"/dev/null"_s, u"-e"_s, u"trace=fsync"_s, u"-e"_s,
                  u"inject=fsync:delay_enter=4000000"_s, QStringLiteral(BUNSHO_PROGRAM),
                  u"--print"_s, u"1"_s, u"--problems"_s, u"40"_s, u"--output"_s, target});
    QVERIFY(traced.waitForStarted());
    // The program, strace's child, once its temporary file is there.
    const auto program = [&traced] {
        QFile children(u"/proc/%1/task/%1/children"_s.arg(traced.processId()));
        return children.open(QIODevice::ReadOnly) ? children.readAll().trimmed().toLongLong() : 0;
    };
    QTRY_VERIFY_WITH_TIMEOUT(program() > 0 && !hidden().isEmpty(), 20000);
    QCOMPARE(::kill(pid_t(program()), signal), 0);
    QVERIFY(traced.waitForFinished(30000));
    // Ended by the signal, not by a finished print.
    QVERIFY(traced.exitStatus() == QProcess::CrashExit || traced.exitCode() != 0);
    QCOMPARE(hidden(), QStringList());
    QCOMPARE(contentsOf(target), QByteArray("the older sheet"));
}

// A file name that is not valid in the locale's encoding is written under
// exactly its bytes.
void TestPrintCommand::nameAsItsBytes_data()
{
    QTest::addColumn<QString>("locale");
    QTest::newRow("ja_JP.UTF-8") << u"ja_JP.UTF-8"_s;
    QTest::newRow("C.UTF-8") << u"C.UTF-8"_s;
}

void TestPrintCommand::nameAsItsBytes()
{
    QFETCH(QString, locale);
    QTemporaryDir folder;
    // The shell writes the name's bytes (0xff 0xfe, then ".pdf") itself: a
    // QString argument could not carry them.
    const Run run = ::run(
        u"/bin/sh"_s,
        {u"-c"_s, u"exec \"$0\" --print 1 --seed 3 --output \"$1/$(printf '\\377\\376').pdf\""_s,
         QStringLiteral(BUNSHO_PROGRAM), folder.path()},
        noDisplay(locale));
    QCOMPARE(run.status, 0);
    QCOMPARE(run.errors, QString());
    QByteArray name = QFile::encodeName(folder.path()) + "/\xff\xfe.pdf";
    struct stat written = {};
    QCOMPARE(::stat(name.constData(), &written), 0);
    QVERIFY(S_ISREG(written.st_mode) && written.st_size > 1000);
    // Nothing else: not under a name with U+FFFD. (The names are read as
    // bytes: Qt's listing cannot show a name undecodable in the locale.)
    QList<QByteArray> entries;
    DIR *listing = ::opendir(QFile::encodeName(folder.path()).constData());
    QVERIFY(listing);
    while (const dirent *entry = ::readdir(listing)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            entries << QByteArray(entry->d_name);
    }
    ::closedir(listing);
    QCOMPARE(entries, QList<QByteArray>{"\xff\xfe.pdf"});
}

// A print writes its PDF and nothing else, and nothing to standard error,
// also where the session has no runtime folder (cron, ssh, sudo).
void TestPrintCommand::quietPrint_data()
{
    QTest::addColumn<QString>("runtime");
    QTest::newRow("XDG_RUNTIME_DIR unset") << QString();
    QTest::newRow("XDG_RUNTIME_DIR open to all") << u"open"_s;
    QTest::newRow("XDG_RUNTIME_DIR not there") << u"missing"_s;
}

void TestPrintCommand::quietPrint()
{
    QFETCH(QString, runtime);
    QTemporaryDir home;
    QTemporaryDir temporary;
    QTemporaryDir output;
    QTemporaryDir other;
    QProcessEnvironment environment = noDisplay(u"ja_JP.UTF-8"_s);
    environment.insert(u"HOME"_s, home.path());
    environment.insert(u"TMPDIR"_s, temporary.path());
    for (const char *name : {"XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"})
        environment.remove(QString::fromLatin1(name));
    environment.remove(u"XDG_RUNTIME_DIR"_s);
    if (runtime == u"open") {
        QVERIFY(QFile::setPermissions(other.path(),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                          | QFile::ReadOther | QFile::ExeOther | QFile::ReadGroup
                                          | QFile::ExeGroup));
        environment.insert(u"XDG_RUNTIME_DIR"_s, other.path());
    } else if (runtime == u"missing") {
        environment.insert(u"XDG_RUNTIME_DIR"_s, other.filePath(u"gone"_s));
    }
    const QString pdf = output.filePath(u"quiet.pdf"_s);
    const Run run = ::run(QStringLiteral(BUNSHO_PROGRAM),
                          {u"--print"_s, u"1,3"_s, u"--output"_s, pdf}, environment);
    QCOMPARE(run.status, 0);
    QCOMPARE(run.errors, QString());
    QCOMPARE(run.output, QString());
    const auto everything = [](const QTemporaryDir &folder) {
        QStringList found;
        QDirIterator it(folder.path(),
                        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            found << it.next();
        return found;
    };
    QCOMPARE(everything(home), QStringList());
    QCOMPARE(everything(temporary), QStringList());
    QCOMPARE(everything(other), QStringList());
    QCOMPARE(everything(output), QStringList{pdf});
}

QTEST_MAIN(TestPrintCommand)
#include "tst_printcommand.moc"
