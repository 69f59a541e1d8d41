// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A worksheet's paper as the core draws it, which the desktop's painter and
// the web page both draw: A4 portrait inside margins of 15 mm, everything
// within the content box; a page's texts exactly its words and the sheet's
// model texts, in the order they are read, each in its size; no two
// problems over each other, the boxes 式 and 答え ending with the working
// area, ruled faintly in squares of 8 mm; the score box on the first page
// alone; the date's lines 8 mm long.

#include "support/CoreTexts.h"
#include "worksheet/Worksheet.h"
#include "worksheet/WorksheetDrawing.h"
#include "worksheet/WorksheetPages.h"

#include <QTest>

#include <algorithm>
#include <cmath>
#include <optional>

using namespace Qt::Literals::StringLiterals;
using namespace bunsho;
using test::q;

Q_DECLARE_METATYPE(bunsho::PaperSize)

namespace {

constexpr double PointInMm = 25.4 / 72;

// A run's one line: an em of its points, its top at top.
double bottomOf(const paper::TextRun &run)
{
    return run.top + run.points * PointInMm;
}

const paper::TextRun *textOf(const paper::Item &item)
{
    return std::get_if<paper::TextRun>(&item);
}

// Whether the item begins a problem or an answer line: its number "(N)".
bool isNumber(const paper::Item &item)
{
    const paper::TextRun *run = textOf(item);
    return run && run->bold && run->text.starts_with(u"(") && run->text.ends_with(u")");
}

// A page's items before its first problem or answer (the title, the name
// row, the score, the footer), then each problem's or answer's.
struct Parts
{
    std::vector<paper::Item> page;
    std::vector<std::vector<paper::Item>> problems;
};

Parts partsOf(const paper::PageDrawing &drawing)
{
    Parts parts;
    for (const paper::Item &item : drawing.items) {
        if (isNumber(item))
            parts.problems.emplace_back();
        (parts.problems.empty() ? parts.page : parts.problems.back()).push_back(item);
    }
    return parts;
}

template<typename T>
std::vector<T> itemsOf(const std::vector<paper::Item> &items)
{
    std::vector<T> found;
    for (const paper::Item &item : items) {
        if (const T *one = std::get_if<T>(&item))
            found.push_back(*one);
    }
    return found;
}

// Where a problem's items reach, top to bottom (a wrapping run by its top,
// since only a face knows its height).
struct Extent
{
    double top;
    double bottom;
};

Extent extentOf(const std::vector<paper::Item> &items)
{
    Extent extent{1e9, -1e9};
    const auto reach = [&](double top, double bottom) {
        extent.top = std::min(extent.top, top);
        extent.bottom = std::max(extent.bottom, bottom);
    };
    for (const paper::Item &item : items) {
        if (const auto *rule = std::get_if<paper::Rule>(&item))
            reach(std::min(rule->y1, rule->y2), std::max(rule->y1, rule->y2));
        else if (const auto *box = std::get_if<paper::Box>(&item))
            reach(box->top, box->top + box->height);
        else if (const paper::TextRun *run = textOf(item); !run->flowsAfter)
            reach(run->top, run->wraps ? run->top : bottomOf(*run));
    }
    return extent;
}

QString colourName(paper::Colour colour)
{
    return u"#%1%2%3"_s.arg(int(colour.red), 2, 16, QChar(u'0'))
        .arg(int(colour.green), 2, 16, QChar(u'0'))
        .arg(int(colour.blue), 2, 16, QChar(u'0'));
}

Worksheet worksheetOf(const QList<int> &sets, int problems, bool answers, quint32 seed)
{
    WorksheetRequest request;
    request.setNumbers.assign(sets.begin(), sets.end());
    request.problems = problems;
    request.answers = answers;
    request.seed = seed;
    return composeWorksheet(request);
}

} // namespace

class TestWorksheetDrawing : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void paper();
    void insideTheContentBox_data();
    void insideTheContentBox();
    void texts_data();
    void texts();
    void problems_data();
    void problems();
    void scoreOnTheFirstPageAlone_data();
    void scoreOnTheFirstPageAlone();
    void nameRow();
    void answerLines();
    void shapes_data();
    void shapes();
    void classSet();

private:
    static void sheets();
};

// Sheets of every set, short and long, with answers and without.
void TestWorksheetDrawing::sheets()
{
    QTest::addColumn<QList<int>>("sets");
    QTest::addColumn<int>("problems");
    QTest::addColumn<bool>("answers");
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<QString>("title");
    QTest::newRow("set 1, one") << QList<int>{1} << 1 << true << 42u << u"小4文章問題①"_s;
    QTest::newRow("set 2, four, no answers")
        << QList<int>{2} << 4 << false << 2147483647u << u"小4文章問題②"_s;
    QTest::newRow("set 3, twenty-one") << QList<int>{3} << 21 << true << 7u << u"小4文章問題③"_s;
    QTest::newRow("sets 1, 2 and 3, forty")
        << QList<int>{1, 2, 3} << 40 << true << 0u << u"小4文章問題①②③"_s;
}

void TestWorksheetDrawing::paper()
{
    QCOMPARE(paper::A4Portrait.width, 210.0);
    QCOMPARE(paper::A4Portrait.height, 297.0);
    QCOMPARE(paper::A4Portrait.margin, 15.0);
    QCOMPARE(paper::A4Portrait.contentWidth(), 180.0);
    QCOMPARE(paper::A4Portrait.contentHeight(), 267.0);
}

void TestWorksheetDrawing::insideTheContentBox_data()
{
    sheets();
}

void TestWorksheetDrawing::insideTheContentBox()
{
    QFETCH(QList<int>, sets);
    QFETCH(int, problems);
    QFETCH(bool, answers);
    QFETCH(quint32, seed);
    const double width = paper::A4Portrait.contentWidth();
    const double height = paper::A4Portrait.contentHeight();
    const auto inside = [&](double x, double y) {
        return x >= 0 && x <= width && y >= 0 && y <= height;
    };
    const Worksheet worksheet = worksheetOf(sets, problems, answers, seed);
    const std::vector<paper::PageDrawing> drawing = paper::drawing(worksheet);
    QCOMPARE(drawing.size(), paper::pages(worksheet).size());
    for (std::size_t p = 0; p < drawing.size(); ++p) {
        QVERIFY(!drawing[p].items.empty());
        for (const paper::Item &item : drawing[p].items) {
            const QString at = u"page %1"_s.arg(p + 1);
            if (const auto *rule = std::get_if<paper::Rule>(&item)) {
                QVERIFY2(inside(rule->x1, rule->y1) && inside(rule->x2, rule->y2),
                         qPrintable(at + u" rule at %1, %2"_s.arg(rule->x1).arg(rule->y1)));
                QVERIFY(rule->width > 0);
            } else if (const auto *box = std::get_if<paper::Box>(&item)) {
                QVERIFY2(inside(box->left, box->top)
                             && inside(box->left + box->width, box->top + box->height),
                         qPrintable(at + u" box at %1, %2"_s.arg(box->left).arg(box->top)));
                QVERIFY(box->width > 0 && box->height > 0);
            } else {
                const paper::TextRun &run = *textOf(item);
                QVERIFY2(inside(run.left, run.top) && inside(run.left + run.width, bottomOf(run)),
                         qPrintable(at + u" "_s + q(run.text)));
                QVERIFY(run.width > 0);
                QCOMPARE(colourName(run.colour), u"#000000"_s);
            }
        }
    }
}

void TestWorksheetDrawing::texts_data()
{
    sheets();
}

// Every text of every page, with its size and weight, in the order drawn:
// the page's words as the paper has them, the sheet's number and the
// page's, each problem's number, prompt and listed values with 式, 答え and
// けいさん, each answer's number and model texts.
void TestWorksheetDrawing::texts()
{
    QFETCH(QList<int>, sets);
    QFETCH(int, problems);
    QFETCH(bool, answers);
    QFETCH(quint32, seed);
    QFETCH(QString, title);
    const Worksheet worksheet = worksheetOf(sets, problems, answers, seed);
    const int problemPages = (problems + 2) / 3;
    const int answerPages = answers ? (problems + 19) / 20 : 0;
    const QString footer = u"9 番号 %1"_s.arg(seed);
    QList<QStringList> expected;
    for (int page = 1; page <= problemPages; ++page) {
        QStringList texts{u"16b "_s + title, u"12 組"_s, u"12 番"_s,
                          u"12 なまえ"_s,    u"12 月"_s, u"12 日"_s};
        // Out of 100 where the count divides it, each problem with its points.
        const bool outOfHundred = 100 % problems == 0;
        if (page == 1)
            texts << u"12 点数"_s << u"16 ／ %1"_s.arg(outOfHundred ? 100 : problems);
        texts << footer << u"9 %1/%2"_s.arg(page).arg(problemPages);
        for (int k = (page - 1) * 3; k < std::min(problems, page * 3); ++k) {
            const WorksheetProblem &problem = worksheet.problems[std::size_t(k)];
            texts << u"14b (%1)"_s.arg(k + 1) << u"14 "_s + q(problem.prompt);
            if (!problem.listedSlots.empty())
                texts << u"14 "_s + q(problem.listedSlots).join(u"　　"_s);
            texts << u"12 式"_s << u"12 答え"_s;
            if (outOfHundred)
                texts << u"10 1もん %1点"_s.arg(100 / problems);
            texts << u"12 けいさん"_s;
        }
        expected << texts;
    }
    for (int page = 1; page <= answerPages; ++page) {
        QStringList texts{u"16b "_s + title + u"　こたえ"_s, footer,
                          u"9 こたえ %1/%2"_s.arg(page).arg(answerPages)};
        for (int k = (page - 1) * 20; k < std::min(problems, page * 20); ++k) {
            const WorksheetProblem &problem = worksheet.problems[std::size_t(k)];
            texts << u"12b (%1)"_s.arg(k + 1) << u"12 式　"_s + q(problem.modelExpression)
                  << u"12 答え　"_s + q(problem.modelAnswer);
        }
        expected << texts;
    }
    QList<QStringList> drawn;
    for (const paper::PageDrawing &page : paper::drawing(worksheet)) {
        QStringList texts;
        for (const paper::Item &item : page.items) {
            if (const paper::TextRun *run = textOf(item))
                texts << u"%1%2 "_s.arg(run->points).arg(run->bold ? u"b"_s : QString())
                        + q(run->text);
        }
        drawn << texts;
    }
    QCOMPARE(drawn.size(), expected.size());
    for (qsizetype p = 0; p < drawn.size(); ++p)
        QCOMPARE(drawn[p], expected[p]);
}

void TestWorksheetDrawing::problems_data()
{
    sheets();
}

// Each problem in its share of the page, under the header's rule and above
// the footer, none over the next: its prompt wrapping in the column left of
// the working area, its listed values after it; 式 above 答え, whose box
// ends with the working area, a square ruled faintly in squares of 8 mm.
void TestWorksheetDrawing::problems()
{
    QFETCH(QList<int>, sets);
    QFETCH(int, problems);
    QFETCH(bool, answers);
    QFETCH(quint32, seed);
    const Worksheet worksheet = worksheetOf(sets, problems, answers, seed);
    const std::vector<paper::Page> pages = paper::pages(worksheet);
    const std::vector<paper::PageDrawing> drawing = paper::drawing(worksheet);
    int seen = 0;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        if (pages[p].kind != paper::PageKind::Problems)
            continue;
        const Parts parts = partsOf(drawing[p]);
        QCOMPARE(parts.problems.size(), pages[p].count);
        // The header's rule, across the page, and the footer.
        const std::vector<paper::Rule> pageRules = itemsOf<paper::Rule>(parts.page);
        QVERIFY(!pageRules.empty());
        const paper::Rule header = pageRules.front();
        QCOMPARE(header.x1, 0.0);
        QCOMPARE(header.x2, paper::A4Portrait.contentWidth());
        QCOMPARE(header.y1, header.y2);
        const double footerTop = itemsOf<paper::TextRun>(parts.page).back().top;
        double above = header.y1;
        for (const std::vector<paper::Item> &items : parts.problems) {
            const WorksheetProblem &problem = worksheet.problems[std::size_t(seen++)];
            const Extent extent = extentOf(items);
            QVERIFY2(extent.top > above,
                     qPrintable(u"(%1) at %2, the one above ends at %3"_s.arg(problem.number)
                                    .arg(extent.top)
                                    .arg(above)));
            QVERIFY(extent.bottom < footerTop);
            above = extent.bottom;

            const std::vector<paper::TextRun> runs = itemsOf<paper::TextRun>(items);
            const paper::TextRun &number = runs[0];
            const paper::TextRun &prompt = runs[1];
            QCOMPARE(prompt.top, number.top);
            QVERIFY(number.left + number.width <= prompt.left);
            QVERIFY(prompt.wraps && !prompt.flowsAfter);
            const bool listed = !problem.listedSlots.empty();
            QCOMPARE(runs[2].flowsAfter, listed);
            if (listed) {
                QVERIFY(runs[2].wraps);
                QCOMPARE(runs[2].left, prompt.left);
                QCOMPARE(runs[2].width, prompt.width);
            }
            for (const paper::TextRun &run : runs) {
                if (&run != &prompt && !run.flowsAfter)
                    QVERIFY(!run.wraps);
            }

            const std::vector<paper::Box> boxes = itemsOf<paper::Box>(items);
            QCOMPARE(boxes.size(), std::size_t(3));
            const paper::Box &expression = boxes[0];
            const paper::Box &answer = boxes[1];
            const paper::Box &work = boxes[2];
            QVERIFY(expression.top + expression.height < answer.top);
            QCOMPARE(answer.top + answer.height, work.top + work.height);
            QCOMPARE(work.width, 64.0);
            QCOMPARE(work.height, 64.0);
            QCOMPARE(work.left + work.width, paper::A4Portrait.contentWidth());
            QVERIFY(prompt.left + prompt.width < work.left);
            QVERIFY(expression.left + expression.width < work.left);
            QVERIFY(expression.top > number.top && work.top > number.top);
            for (const paper::Box &box : boxes) {
                QCOMPARE(box.lineWidth, 0.3);
                QCOMPARE(colourName(box.colour), u"#000000"_s);
            }

            // The squares: seven lines down and seven across, 8 mm apart (to
            // a millionth of a millimetre: the page's offset is no whole one).
            std::vector<double> down;
            std::vector<double> across;
            for (const paper::Rule &rule : itemsOf<paper::Rule>(items)) {
                QCOMPARE(rule.width, 0.15);
                QCOMPARE(colourName(rule.colour), u"#bbbbbb"_s);
                if (rule.x1 == rule.x2) {
                    QCOMPARE(rule.y1, work.top);
                    QCOMPARE(rule.y2, work.top + work.height);
                    down.push_back(std::round((rule.x1 - work.left) * 1e6) / 1e6);
                } else {
                    QCOMPARE(rule.y1, rule.y2);
                    QCOMPARE(rule.x1, work.left);
                    QCOMPARE(rule.x2, work.left + work.width);
                    across.push_back(std::round((rule.y1 - work.top) * 1e6) / 1e6);
                }
            }
            const std::vector<double> eights{8, 16, 24, 32, 40, 48, 56};
            QCOMPARE(down, eights);
            QCOMPARE(across, eights);
        }
    }
    QCOMPARE(seen, problems);
}

void TestWorksheetDrawing::scoreOnTheFirstPageAlone_data()
{
    sheets();
}

// The score box 点数 "／ N", its count at its right, on the first problem
// page and on no other page; clear of the title and the name row.
void TestWorksheetDrawing::scoreOnTheFirstPageAlone()
{
    QFETCH(QList<int>, sets);
    QFETCH(int, problems);
    QFETCH(bool, answers);
    QFETCH(quint32, seed);
    const Worksheet worksheet = worksheetOf(sets, problems, answers, seed);
    const std::vector<paper::PageDrawing> drawing = paper::drawing(worksheet);
    for (std::size_t p = 0; p < drawing.size(); ++p) {
        const Parts parts = partsOf(drawing[p]);
        const std::vector<paper::Box> boxes = itemsOf<paper::Box>(parts.page);
        QCOMPARE(boxes.size(), std::size_t(p == 0 ? 1 : 0));
        if (p > 0)
            continue;
        const paper::Box &score = boxes[0];
        QCOMPARE(score.left + score.width, paper::A4Portrait.contentWidth());
        const auto within = [&](const paper::TextRun &run) {
            return run.left >= score.left && run.left + run.width <= score.left + score.width
                && run.top >= score.top && bottomOf(run) <= score.top + score.height;
        };
        int inBox = 0;
        for (const paper::TextRun &run : itemsOf<paper::TextRun>(parts.page)) {
            if (q(run.text) == u"点数"_s) {
                QVERIFY(within(run));
                QCOMPARE(run.anchor, paper::Anchor::Left);
                ++inBox;
            } else if (q(run.text) == u"／ %1"_s.arg(100 % problems == 0 ? 100 : problems)) {
                QVERIFY(within(run));
                QCOMPARE(run.anchor, paper::Anchor::Right);
                ++inBox;
            } else if (run.top < paper::A4Portrait.contentHeight() / 2) {
                // The title and the name row: left of the box.
                QVERIFY2(run.left + run.width <= score.left, qPrintable(q(run.text)));
            }
        }
        QCOMPARE(inBox, 2);
    }
}

// 組, 番, なまえ, 月 and 日, each with its line to write on at one height
// under the words: before 組, 番 and the date's words, after なまえ; the
// date's two lines 8 mm long, for two digits.
void TestWorksheetDrawing::nameRow()
{
    const Worksheet worksheet = worksheetOf({1}, 4, false, 1);
    for (const paper::PageDrawing &page : paper::drawing(worksheet)) {
        const Parts parts = partsOf(page);
        QStringList order;
        QList<double> lengths;
        std::optional<double> ruleAt;
        std::optional<double> wordsAt;
        double right = -1;
        for (const paper::Item &item : parts.page) {
            if (const auto *rule = std::get_if<paper::Rule>(&item)) {
                if (rule->x2 - rule->x1 == paper::A4Portrait.contentWidth())
                    continue; // the header's, across the page
                QCOMPARE(rule->y1, rule->y2);
                QVERIFY(rule->x1 > right);
                right = rule->x2;
                if (ruleAt)
                    QCOMPARE(rule->y1, *ruleAt);
                ruleAt = rule->y1;
                order << u"_"_s;
                lengths << rule->x2 - rule->x1;
            } else if (const paper::TextRun *run = textOf(item);
                       run && !run->bold && run->points == 12 && run->text != u"点数") {
                QVERIFY(run->left > right);
                right = run->left;
                if (wordsAt)
                    QCOMPARE(run->top, *wordsAt);
                wordsAt = run->top;
                order << q(run->text);
            }
        }
        QCOMPARE(order,
                 (QStringList{u"_"_s, u"組"_s, u"_"_s, u"番"_s, u"なまえ"_s, u"_"_s, u"_"_s,
                              u"月"_s, u"_"_s, u"日"_s}));
        QCOMPARE(lengths, (QList<double>{10, 10, 54, 8, 8}));
        QVERIFY(ruleAt && wordsAt);
        QCOMPARE(*ruleAt - *wordsAt, 6.0);
    }
}

// The answers twenty a page, a line each, evenly spaced between the
// header's rule and the footer: the number, the expression, then the
// answer in a column of its own.
void TestWorksheetDrawing::answerLines()
{
    const Worksheet worksheet = worksheetOf({1, 3}, 27, true, 99);
    const std::vector<paper::Page> pages = paper::pages(worksheet);
    const std::vector<paper::PageDrawing> drawing = paper::drawing(worksheet);
    int answerPages = 0;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        if (pages[p].kind != paper::PageKind::Answers)
            continue;
        ++answerPages;
        const Parts parts = partsOf(drawing[p]);
        QCOMPARE(parts.problems.size(), pages[p].count);
        const double footerTop = itemsOf<paper::TextRun>(parts.page).back().top;
        const std::vector<paper::Rule> rules = itemsOf<paper::Rule>(parts.page);
        QCOMPARE(rules.size(), std::size_t(1)); // the header's
        std::optional<double> spacing;
        double above = rules[0].y1;
        bool first = true;
        for (const std::vector<paper::Item> &items : parts.problems) {
            const std::vector<paper::TextRun> runs = itemsOf<paper::TextRun>(items);
            QCOMPARE(runs.size(), items.size());
            QCOMPARE(runs.size(), std::size_t(3));
            QCOMPARE(runs[1].top, runs[0].top);
            QCOMPARE(runs[2].top, runs[0].top);
            QVERIFY(runs[0].left + runs[0].width <= runs[1].left);
            QVERIFY(runs[1].left + runs[1].width <= runs[2].left);
            QVERIFY(runs[0].top > above);
            if (!first) {
                if (spacing)
                    QVERIFY(qAbs(runs[0].top - above - *spacing) < 1e-9);
                spacing = runs[0].top - above;
                QVERIFY(*spacing > 12 * PointInMm);
            }
            QVERIFY(bottomOf(runs[0]) < footerTop);
            above = runs[0].top;
            first = false;
        }
    }
    QCOMPARE(answerPages, 2);
}

void TestWorksheetDrawing::shapes_data()
{
    QTest::addColumn<int>("set");
    QTest::addColumn<int>("problems");
    QTest::addColumn<PaperSize>("size");
    QTest::addColumn<int>("perPage");
    QTest::addColumn<int>("across"); // the working area's squares
    QTest::addColumn<int>("down");
    QTest::newRow("A4, three") << 3 << 10 << PaperSize::A4 << 3 << 8 << 8;
    QTest::newRow("A4, four") << 3 << 40 << PaperSize::A4 << 4 << 5 << 6;
    QTest::newRow("A4, six") << 2 << 25 << PaperSize::A4 << 6 << 4 << 3;
    QTest::newRow("A4, six, out of 40") << 1 << 40 << PaperSize::A4 << 6 << 4 << 3;
    QTest::newRow("B5, three") << 1 << 21 << PaperSize::B5 << 3 << 6 << 6;
    QTest::newRow("B5, four") << 3 << 20 << PaperSize::B5 << 4 << 4 << 5;
    QTest::newRow("B5, six") << 3 << 40 << PaperSize::B5 << 6 << 3 << 3;
}

// Each paper and each number a page: every item within the content box of
// its paper; each problem in its share, none over the next; its prompt 14
// pt or more on A4 and 12 on B5, wrapping left of the working area; 式's
// box over 答え's or beside it on its left; the points, where the score is
// out of 100, after 答え's box; the working area at the page's right under
// けいさん, whole squares of 8 mm, beside the boxes and ending with them or
// above their end.
void TestWorksheetDrawing::shapes()
{
    QFETCH(int, set);
    QFETCH(int, problems);
    QFETCH(PaperSize, size);
    QFETCH(int, perPage);
    QFETCH(int, across);
    QFETCH(int, down);
    WorksheetRequest request;
    request.setNumbers = {set};
    request.problems = problems;
    request.seed = 77;
    request.paper = size;
    request.perPage = perPage;
    const Worksheet worksheet = composeWorksheet(request);
    const paper::Paper &sheet = paper::paperOf(size);
    const double scale = sheet.contentWidth() / paper::A4Portrait.contentWidth();
    const double leastPrompt = size == PaperSize::B5 ? 12 : 14;
    const std::vector<paper::Page> pages = paper::pages(worksheet);
    const std::vector<paper::PageDrawing> drawing = paper::drawing(worksheet);
    const int problemPages = (problems + perPage - 1) / perPage;
    QCOMPARE(int(std::ranges::count(pages, paper::PageKind::Problems, &paper::Page::kind)),
             problemPages);
    int seen = 0;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        for (const paper::Item &item : drawing[p].items) {
            const auto inside = [&](double x, double y) {
                return x >= -1e-9 && x <= sheet.contentWidth() + 1e-9 && y >= 0
                    && y <= sheet.contentHeight();
            };
            if (const auto *box = std::get_if<paper::Box>(&item))
                QVERIFY(inside(box->left, box->top)
                        && inside(box->left + box->width, box->top + box->height));
            else if (const auto *rule = std::get_if<paper::Rule>(&item))
                QVERIFY(inside(rule->x1, rule->y1) && inside(rule->x2, rule->y2));
            else if (const paper::TextRun *run = textOf(item))
                QVERIFY2(inside(run->left, run->top)
                             && inside(run->left + run->width, bottomOf(*run)),
                         qPrintable(q(run->text)));
        }
        if (pages[p].kind != paper::PageKind::Problems)
            continue;
        const Parts parts = partsOf(drawing[p]);
        QCOMPARE(int(parts.problems.size()), std::min(perPage, problems - seen));
        const double footerTop = itemsOf<paper::TextRun>(parts.page).back().top;
        const double share = (footerTop - itemsOf<paper::Rule>(parts.page).front().y1) / perPage;
        double above = 0;
        for (const std::vector<paper::Item> &items : parts.problems) {
            const WorksheetProblem &problem = worksheet.problems[std::size_t(seen++)];
            const Extent extent = extentOf(items);
            QVERIFY(extent.top > above);
            QVERIFY(extent.bottom < footerTop);
            QVERIFY(extent.bottom - extent.top < share);
            above = extent.bottom;
            const std::vector<paper::TextRun> runs = itemsOf<paper::TextRun>(items);
            const paper::TextRun &prompt = runs[1];
            QCOMPARE(q(prompt.text), q(problem.prompt));
            QVERIFY(prompt.wraps);
            QVERIFY(prompt.points >= leastPrompt - 1e-9);
            QVERIFY(prompt.points <= 14 + 1e-9);

            const std::vector<paper::Box> boxes = itemsOf<paper::Box>(items);
            QCOMPARE(boxes.size(), std::size_t(3));
            const paper::Box &expression = boxes[0];
            const paper::Box &answer = boxes[1];
            const paper::Box &work = boxes[2];
            const bool sideBySide = perPage == 6;
            if (sideBySide) {
                QCOMPARE(expression.top, answer.top);
                QVERIFY(expression.left + expression.width < answer.left);
            } else {
                QVERIFY(expression.top + expression.height < answer.top);
            }
            QVERIFY(expression.width >= 55 * scale);
            QVERIFY(answer.width >= 30 * scale);
            // Room for the prompt above the boxes: 18 mm or more.
            QVERIFY(expression.top - prompt.top >= 18 * scale);
            QVERIFY(prompt.left + prompt.width < work.left);
            QVERIFY(answer.left + answer.width < work.left);
            QCOMPARE(work.left + work.width, sheet.contentWidth());
            QCOMPARE(work.width, across * paper::WorkSquare);
            QCOMPARE(work.height, down * paper::WorkSquare);
            QVERIFY(work.top + work.height <= answer.top + answer.height + 1e-9);
            QVERIFY(work.top > prompt.top);
            const auto label = std::ranges::find(runs, u"けいさん", &paper::TextRun::text);
            QVERIFY(label != runs.end());
            QCOMPARE(label->left, work.left);
            QVERIFY(bottomOf(*label) <= work.top);

            const auto points = paper::problemPoints(worksheet);
            const auto drawnPoints = std::ranges::find_if(
                runs, [](const paper::TextRun &run) { return run.text.starts_with(u"1もん"); });
            QCOMPARE(drawnPoints != runs.end(), points.has_value());
            if (points) {
                QCOMPARE(q(drawnPoints->text), q(*points));
                QCOMPARE(drawnPoints->anchor, paper::Anchor::Right);
                QVERIFY(drawnPoints->left >= answer.left + answer.width - 1e-9);
                QVERIFY(drawnPoints->left + drawnPoints->width < work.left);
                QVERIFY(drawnPoints->top > answer.top
                        && bottomOf(*drawnPoints) < answer.top + answer.height);
            }
        }
    }
    QCOMPARE(seen, problems);
}

// A class set: each pupil's sheet drawn exactly as the same sheet alone,
// but for the pupil's number on 番's line; then the key, each pupil under
// "k番　番号 S+k−1" with that sheet's answers exactly the models, in order
// down two columns, no pupil split across pages.
void TestWorksheetDrawing::classSet()
{
    WorksheetRequest request;
    request.setNumbers = {1, 2, 3};
    request.problems = 10;
    request.seed = 500;
    request.pupils = 35;
    const Printout printout = composePrintout(request);
    const std::vector<paper::Page> pages = paper::pages(printout);
    const std::vector<paper::PageDrawing> drawing = paper::drawing(printout);
    QCOMPARE(drawing.size(), pages.size());
    std::size_t at = 0;
    for (int pupil = 1; pupil <= 35; ++pupil) {
        WorksheetRequest alone = request;
        alone.pupils = 1;
        alone.seed = request.seed + quint32(pupil - 1);
        alone.answers = false;
        const std::vector<paper::PageDrawing> own = paper::drawing(composeWorksheet(alone));
        for (std::size_t p = 0; p < own.size(); ++p, ++at) {
            QCOMPARE(pages[at].kind, paper::PageKind::Problems);
            QCOMPARE(pages[at].sheet, std::size_t(pupil - 1));
            QStringList drawnTexts;
            QStringList ownTexts;
            for (const paper::Item &item : drawing[at].items) {
                if (const paper::TextRun *run = textOf(item))
                    drawnTexts << q(run->text);
            }
            for (const paper::Item &item : own[p].items) {
                if (const paper::TextRun *run = textOf(item))
                    ownTexts << q(run->text);
            }
            // The pupil's number right after 番's word, on its line.
            const qsizetype word = ownTexts.indexOf(u"番"_s);
            QVERIFY(word > 0);
            ownTexts.insert(word, QString::number(pupil));
            QCOMPARE(drawnTexts, ownTexts);
            QCOMPARE(drawing[at].items.size(), own[p].items.size() + 1);
        }
    }
    // The key: its pages after the sheets, four pupils a page or more.
    std::vector<std::size_t> keyPages;
    for (; at < pages.size(); ++at) {
        QCOMPARE(pages[at].kind, paper::PageKind::Key);
        QVERIFY(pages[at].count >= 4);
        QCOMPARE(q(pages[at].footer), u"番号 500〜534"_s);
        keyPages.push_back(at);
    }
    QCOMPARE(keyPages.size(), std::size_t(paper::keyPageCount(printout)));
    QStringList keyTexts;
    for (std::size_t p : keyPages) {
        double lowest = 0;
        for (const paper::Item &item : drawing[p].items) {
            if (const paper::TextRun *run = textOf(item)) {
                keyTexts << q(run->text);
                if (run->text.starts_with(u"(") || run->text.find(u"番　") != std::u16string::npos)
                    lowest = std::max(lowest, bottomOf(*run));
            }
        }
        const double footerTop = paper::A4Portrait.contentHeight() - 6;
        QVERIFY(lowest < footerTop);
    }
    QStringList expected;
    for (std::size_t p : keyPages) {
        expected << u"小4文章問題①②③　こたえ"_s << u"番号 500〜534"_s
                 << u"こたえ %1/%2"_s.arg(pages[p].number).arg(keyPages.size());
        for (std::size_t k = pages[p].first; k < pages[p].first + pages[p].count; ++k) {
            const Worksheet &sheet = printout.sheets[k];
            expected << u"%1番　番号 %2"_s.arg(k + 1).arg(500 + k);
            for (const WorksheetProblem &problem : sheet.problems)
                expected << u"(%1)"_s.arg(problem.number) << q(problem.modelExpression)
                         << q(problem.modelAnswer);
        }
    }
    QCOMPARE(keyTexts, expected);
}

QTEST_MAIN(TestWorksheetDrawing)
#include "tst_worksheetdrawing.moc"
