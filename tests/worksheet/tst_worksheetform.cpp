// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
// プリント's dialog as the core describes it (its words, keys, names,
// ranges and defaults, a box for each listed set), the one checked
// constructor of a request (the sets listed, each once, in the list's
// order; numbers whole and in range; the first wrong field named), the
// messages each caller words a wrong field with, and words with their
// access keys as the desktop and the page show them.

#include "sets/ProblemSets.h"
#include "support/CoreTexts.h"
#include "worksheet/WorksheetForm.h"

#include <QTest>

#include <cmath>
#include <limits>

using namespace Qt::Literals::StringLiterals;
using namespace bunsho;
using test::q;
using test::u;

// Drives the worksheet core through Qt Test and compares what comes back with literal words,
// numbers and names. Where a test has rows, its data function fills typed columns and the test
// fetches them by name, so the names must agree in both. Rows for requests go through entriesOf
// into makeWorksheetRequest, which yields either a request or the field that was wrong. The form,
// message and access key tests call their core functions directly. The metatypes declared first
// serve the columns that hold a field or a paper size.
Q_DECLARE_METATYPE(WorksheetField)
Q_DECLARE_METATYPE(PaperSize)

namespace {

// Every ordered comparison with NaN is false, so a check that only refuses values below the least
// or above the most would let it through.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Takes numbers as doubles, so a row can hold fractions, NaN or infinity. The defaults are values
// that pass, so a caller spells out only what it varies.
WorksheetEntries entriesOf(std::vector<double> sets, double problems, double seed,
                           bool answers = true, double pupils = 1, std::u16string paper = u"a4",
                           double perPage = 3)
{
    WorksheetEntries entries;
    entries.pupils = pupils;
    entries.paper = std::move(paper);
    entries.perPage = perPage;
    entries.setNumbers = std::move(sets);
    entries.problems = problems;
    entries.seed = seed;
    entries.answers = answers;
    return entries;
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot whose name ends in _data
// isn't a test itself: it runs before the slot of the same name, which then runs once for each
// row.
class TestWorksheetForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void describesTheDialog();
    void aBoxForEachListedSet();
    void requests_data();
    void requests();
    void refusals_data();
    void refusals();
    void messages_data();
    void messages();
    void answersAreNeverWrong();
    void accessKeys_data();
    void accessKeys();
};

// Reads the form by position, so moving a field means moving its block here as well as changing
// the expected order.
void TestWorksheetForm::describesTheDialog()
{
    const WorksheetForm form = worksheetForm();
    QCOMPARE(q(form.objectName), u"WorksheetDialog"_s);
    QCOMPARE(q(form.title), u"プリント"_s);
    // Must come before the fields are indexed: a failing QCOMPARE returns from the function, so
    // fields[6] isn't reached when there are fewer than seven.
    QCOMPARE(form.fields.size(), std::size_t(7));
    QList<WorksheetField> order;
    for (const FormField &field : form.fields)
        order << field.field;
    // This order also decides which field a refusal names when several are wrong; the last rows of
    // refusals_data depend on it.
    QCOMPARE(order,
             (QList<WorksheetField>{WorksheetField::Sets, WorksheetField::Problems,
                                    WorksheetField::PerPage, WorksheetField::Paper,
                                    WorksheetField::Answers, WorksheetField::Pupils,
                                    WorksheetField::Seed}));

    const FormField &sets = form.fields[0];
    QCOMPARE(sets.field, WorksheetField::Sets);
    QCOMPARE(sets.kind, FieldKind::Choices);
    QCOMPARE(q(sets.label.words), u"問題セット"_s);
    // The letters expected in this function, S, N, G, Y, C and B, all differ, so no two labels
    // compete for one key.
    QCOMPARE(sets.label.accessKey, u'S');
    QCOMPARE(sets.leastChecked, 1);

    const FormField &problems = form.fields[1];
    QCOMPARE(problems.field, WorksheetField::Problems);
    QCOMPARE(problems.kind, FieldKind::Whole);
    QCOMPARE(q(problems.objectName), u"problems"_s);
    QCOMPARE(q(problems.label.words), u"問題の数"_s);
    QCOMPARE(problems.label.accessKey, u'N');
    // Compared with the request's own constants. The literal limits, 1 and 40, are held by the
    // rows of requests_data, refusals_data and messages_data, so changing a constant shows up
    // there.
    QCOMPARE(problems.minimum, WorksheetRequest::MinProblems);
    QCOMPARE(problems.maximum, WorksheetRequest::MaxProblems);
    QCOMPARE(problems.initial, std::optional<long long>(WorksheetRequest::DefaultProblems));
    QVERIFY(!problems.renew && !problems.note);

    // One of its options each: the problems a page and the paper.
    const auto optionsOf = [](const FormField &field) {
        // Flattens each option to "value name objectName words", so one list comparison covers
        // number, order and content. The option for three a page becomes "3 3 perPage3 3もん".
        QStringList shown;
        for (const FormOption &option : field.options)
            shown << u"%1 %2 %3 %4"_s.arg(option.value)
                         .arg(q(option.name), q(option.objectName), q(option.words));
        return shown;
    };
    const FormField &perPage = form.fields[2];
    QCOMPARE(perPage.kind, FieldKind::OneOf);
    QCOMPARE(q(perPage.objectName), u"perPage"_s);
    QCOMPARE(q(perPage.label.words), u"1ページの問題"_s);
    QCOMPARE(perPage.label.accessKey, u'G');
    QCOMPARE(
        optionsOf(perPage),
        (QStringList{u"3 3 perPage3 3もん"_s, u"4 4 perPage4 4もん"_s, u"6 6 perPage6 6もん"_s}));
    QCOMPARE(perPage.chosen, WorksheetRequest::DefaultPerPage);
    const FormField &paper = form.fields[3];
    QCOMPARE(paper.kind, FieldKind::OneOf);
    QCOMPARE(q(paper.objectName), u"paper"_s);
    QCOMPARE(q(paper.label.words), u"用紙"_s);
    QCOMPARE(paper.label.accessKey, u'Y');
    // The value is the PaperSize as a number, while the name is the text that entries carry as
    // their paper.
    QCOMPARE(optionsOf(paper), (QStringList{u"0 a4 paperA4 A4"_s, u"1 b5 paperB5 B5"_s}));
    QCOMPARE(paper.chosen, int(PaperSize::A4));

    const FormField &answers = form.fields[4];
    QCOMPARE(answers.field, WorksheetField::Answers);
    QCOMPARE(answers.kind, FieldKind::Check);
    QCOMPARE(q(answers.objectName), u"answers"_s);
    QCOMPARE(q(answers.label.words), u"こたえのページをつける"_s);
    QCOMPARE(answers.label.accessKey, NoAccessKey);
    QVERIFY(answers.checked);

    const FormField &pupils = form.fields[5];
    QCOMPARE(pupils.kind, FieldKind::Whole);
    QCOMPARE(q(pupils.objectName), u"pupils"_s);
    QCOMPARE(q(pupils.label.words), u"人数"_s);
    QCOMPARE(pupils.label.accessKey, u'C');
    // The same limits show in the rows: 1 and 45 pupils are accepted, 0 and 46 refused.
    QCOMPARE(pupils.minimum, 1);
    QCOMPARE(pupils.maximum, 45);
    QCOMPARE(pupils.initial, std::optional<long long>(1));
    // Checks that the note exists before the next line dereferences it; the seed's renew and note
    // are guarded the same way.
    QVERIFY(pupils.note && !pupils.renew && !pupils.maximumLessBy);
    QCOMPARE(q(pupils.note->words), u"1人に1まい、番号が1つずつちがうプリントになります。"_s);

    const FormField &seed = form.fields[6];
    QCOMPARE(seed.field, WorksheetField::Seed);
    QCOMPARE(seed.kind, FieldKind::Whole);
    QCOMPARE(q(seed.objectName), u"seed"_s);
    QCOMPARE(q(seed.label.words), u"番号"_s);
    QCOMPARE(seed.label.accessKey, u'B');
    QCOMPARE(seed.minimum, 0);
    QCOMPARE(seed.maximum, WorksheetRequest::MaxSeed);
    QVERIFY(!seed.initial); // a new number each time
    // The largest seed depends on the class, because each pupil's sheet takes the next number. For
    // 36 pupils the last sheet is the seed plus 35, so the seed may go up to 2147483647 - 35 =
    // 2147483612.
    QCOMPARE(seed.maximumLessBy, std::optional(WorksheetField::Pupils));
    QVERIFY(seed.renew);
    QCOMPARE(q(seed.renew->objectName), u"newNumbers"_s);
    QCOMPARE(q(seed.renew->words), u"新しい数にする"_s);
    QVERIFY(seed.note);
    QCOMPARE(q(seed.note->objectName), u"sameNumber"_s);
    QCOMPARE(q(seed.note->words), u"同じ番号で、同じプリントをもう一度印刷できます。"_s);

    QCOMPARE(q(form.accept.objectName), u"print"_s);
    QCOMPARE(q(form.accept.words), u"印刷…"_s);
    QCOMPARE(q(form.reject.objectName), u"cancel"_s);
    QCOMPARE(q(form.reject.words), u"キャンセル"_s);
}

void TestWorksheetForm::aBoxForEachListedSet()
{
    // Copies the field, since a reference into a temporary form would not outlive this statement.
    const FormField sets = worksheetForm().fields[0];
    // Equal sizes let the loop use one index for both lists.
    QCOMPARE(sets.choices.size(), problemSets().size());
    for (std::size_t k = 0; k < sets.choices.size(); ++k) {
        const FormChoice &choice = sets.choices[k];
        const ProblemSet &set = problemSets()[k];
        QCOMPARE(choice.value, set.number);
        QCOMPARE(q(choice.objectName), u"set%1"_s.arg(set.number));
        QCOMPARE(q(choice.words), q(set.name));
        // Only the first set starts checked, which is enough to meet the field's leastChecked of
        // 1.
        QCOMPARE(choice.checked, k == 0);
    }
    // What the dialog opens with is a request as it stands.
    WorksheetEntries entries;
    // Gathers the checked boxes as a caller of the dialog would, with each set number widened to a
    // double.
    for (const FormChoice &choice : sets.choices) {
        if (choice.checked)
            entries.setNumbers.push_back(choice.value);
    }
    // The form gives no initial seed, so one is supplied here. Problems, pupils, paper and
    // problems a page stay as WorksheetEntries sets them, which tests that those defaults pass
    // too.
    entries.seed = 5;
    const CheckedWorksheetRequest checked = makeWorksheetRequest(entries);
    QVERIFY(checked.request);
    QCOMPARE(checked.request->setNumbers, std::vector<int>{problemSets().front().number});
    QCOMPARE(checked.request->problems, WorksheetRequest::DefaultProblems);
}

void TestWorksheetForm::requests_data()
{
    // Rows are streamed in the order the columns are added, so expectedSets comes before pupils,
    // paper and perPage. Inputs are doubles, while the expected sets are ints, as the request
    // stores them.
    QTest::addColumn<std::vector<double>>("sets");
    QTest::addColumn<double>("problems");
    QTest::addColumn<double>("seed");
    QTest::addColumn<bool>("answers");
    QTest::addColumn<std::vector<int>>("expectedSets");
    QTest::addColumn<double>("pupils");
    QTest::addColumn<QString>("paper");
    QTest::addColumn<double>("perPage");
    QTest::addColumn<PaperSize>("expectedPaper");
    const int last = problemSets().back().number;
    QTest::newRow("set 1, ten") << std::vector<double>{1} << 10.0 << 42.0 << true
                                << std::vector<int>{1} << 1.0 << u"a4"_s << 3.0 << PaperSize::A4;
    // Entered as last, then 1, and expected as 1, then last. The row tests the ordering only while
    // the last set's number is greater than 1.
    QTest::newRow("sets in another order, in the list's")
        << std::vector<double>{double(last), 1} << 12.0 << 2024.0 << true
        << std::vector<int>{1, last} << 1.0 << u"a4"_s << 3.0 << PaperSize::A4;
    // 40 problems and seed 0 are both limits, and both are accepted.
    QTest::newRow("every set, no answers")
        << std::vector<double>{3, 1, 2} << 40.0 << 0.0 << false << std::vector<int>{1, 2, 3} << 1.0
        << u"a4"_s << 3.0 << PaperSize::A4;
    // Takes the opposite limits, 1 problem and seed 2147483647. The seed may be that large only
    // because there is one pupil.
    QTest::newRow("one problem, the largest seed")
        << std::vector<double>{2} << 1.0 << 2147483647.0 << true << std::vector<int>{2} << 1.0
        << u"a4"_s << 3.0 << PaperSize::A4;
    QTest::newRow("a class of 45, B5, six a page")
        << std::vector<double>{1, 2} << 20.0 << 99999.0 << true << std::vector<int>{1, 2} << 45.0
        << u"b5"_s << 6.0 << PaperSize::B5;
    // 36 sheets run from 2147483612 to 2147483647, ending exactly on the limit. One seed higher is
    // refused in refusals_data.
    QTest::newRow("a class whose last sheet is the largest")
        << std::vector<double>{3} << 10.0 << 2147483612.0 << true << std::vector<int>{3} << 36.0
        << u"A4"_s << 4.0 << PaperSize::A4;
    // Capitals are accepted in a paper's name, and the request holds the same PaperSize as for
    // small letters.
    QTest::newRow("the paper's name in capitals")
        << std::vector<double>{1} << 10.0 << 7.0 << true << std::vector<int>{1} << 2.0 << u"B5"_s
        << 3.0 << PaperSize::B5;
}

void TestWorksheetForm::requests()
{
    QFETCH(std::vector<double>, sets);
    QFETCH(double, problems);
    QFETCH(double, seed);
    QFETCH(bool, answers);
    QFETCH(std::vector<int>, expectedSets);
    QFETCH(double, pupils);
    QFETCH(QString, paper);
    QFETCH(double, perPage);
    QFETCH(PaperSize, expectedPaper);
    const CheckedWorksheetRequest checked =
        makeWorksheetRequest(entriesOf(sets, problems, seed, answers, pupils, u(paper), perPage));
    // Stops the row here if there is no request, so the lines below can dereference it.
    QVERIFY(checked.request);
    QCOMPARE(checked.request->pupils, int(pupils));
    QCOMPARE(checked.request->paper, expectedPaper);
    QCOMPARE(checked.request->perPage, int(perPage));
    QCOMPARE(checked.request->setNumbers, expectedSets);
    QCOMPARE(checked.request->problems, int(problems));
    // The cast is exact, since the seeds in these rows are whole and not negative.
    QCOMPARE(checked.request->seed, std::uint32_t(seed));
    QCOMPARE(checked.request->answers, answers);
}

// Apart from the last four rows, each one spoils a single thing in entries that would otherwise
// pass, so the field named can only come from that.
void TestWorksheetForm::refusals_data()
{
    QTest::addColumn<std::vector<double>>("sets");
    QTest::addColumn<double>("problems");
    QTest::addColumn<double>("seed");
    QTest::addColumn<WorksheetField>("wrong");
    QTest::addColumn<double>("pupils");
    QTest::addColumn<QString>("paper");
    QTest::addColumn<double>("perPage");
    // Derived from the list, so the row stays just past the end when sets are added.
    const double pastTheLast = problemSets().back().number + 1;
    // Parameters follow the column order, with wrong ahead of pupils, so the streaming below
    // matches the columns. The defaults let rows about sets, problems and seed stay short.
    const auto row = [](const char *name, std::vector<double> sets, double problems, double seed,
                        WorksheetField wrong, double pupils = 1, const QString &paper = u"a4"_s,
                        double perPage = 3) {
        QTest::newRow(name) << sets << problems << seed << wrong << pupils << paper << perPage;
    };
    row("no set", {}, 10, 1, WorksheetField::Sets);
    // A repeated set is refused rather than merged into one.
    row("a set twice", {1, 1}, 10, 1, WorksheetField::Sets);
    // One unlisted number spoils the whole list, even beside a listed one.
    row("a set past the last", {1, pastTheLast}, 10, 1, WorksheetField::Sets);
    row("set 0", {0}, 10, 1, WorksheetField::Sets);
    // Truncated to an int, 1.5 would become the listed set 1, so wholeness has to be tested before
    // converting.
    row("a set that is no whole number", {1.5}, 10, 1, WorksheetField::Sets);
    // Converting NaN to an integer is undefined in C++, so it has to be refused while still a
    // double.
    row("a set that is no number", {NaN}, 10, 1, WorksheetField::Sets);
    row("no problems", {1}, 0, 1, WorksheetField::Problems);
    row("41 problems", {1}, 41, 1, WorksheetField::Problems);
    row("problems no whole number", {1}, 2.5, 1, WorksheetField::Problems);
    row("problems no number", {1}, NaN, 1, WorksheetField::Problems);
    row("infinitely many problems", {1}, HUGE_VAL, 1, WorksheetField::Problems);
    row("a negative seed", {1}, 10, -1, WorksheetField::Seed);
    // One past the limit, yet it would fit an unsigned 32-bit seed, so the type alone doesn't stop
    // it.
    row("a seed past the largest", {1}, 10, 2147483648.0, WorksheetField::Seed);
    row("a seed no whole number", {1}, 10, 0.5, WorksheetField::Seed);
    row("a seed no number", {1}, 10, NaN, WorksheetField::Seed);
    // Five lies between the allowed 4 and 6: this field is checked against a list of options, not
    // a range.
    row("five a page", {1}, 10, 1, WorksheetField::PerPage, 1, u"a4"_s, 5);
    row("no problem a page", {1}, 10, 1, WorksheetField::PerPage, 1, u"a4"_s, 0);
    row("a page of no number", {1}, 10, 1, WorksheetField::PerPage, 1, u"a4"_s, NaN);
    row("A3", {1}, 10, 1, WorksheetField::Paper, 1, u"a3"_s);
    row("no paper", {1}, 10, 1, WorksheetField::Paper, 1, u""_s);
    // The trailing space counts; names are not trimmed before matching.
    row("a paper's name and more", {1}, 10, 1, WorksheetField::Paper, 1, u"a4 "_s);
    // Full-width letters are not folded to plain ones, though capitals are accepted.
    row("a full-width paper's name", {1}, 10, 1, WorksheetField::Paper, 1, u"Ａ４"_s);
    row("no pupil", {1}, 10, 1, WorksheetField::Pupils, 0);
    row("46 pupils", {1}, 10, 1, WorksheetField::Pupils, 46);
    row("pupils no whole number", {1}, 10, 1, WorksheetField::Pupils, 2.5);
    row("pupils no number", {1}, 10, 1, WorksheetField::Pupils, NaN);
    // A class's last sheet number is one too.
    row("a class past the largest seed", {1}, 10, 2147483613.0, WorksheetField::Seed, 36);
    // The first wrong field in the dialog's order is told.
    row("sets and problems wrong", {}, 0, -1, WorksheetField::Sets);
    // Problems come second in the form and the seed last, so Problems is named although both are
    // wrong.
    row("problems and seed wrong", {2}, 41, -1, WorksheetField::Problems);
    row("pupils and seed wrong", {2}, 10, -1, WorksheetField::Pupils, 0);
    // Paper stands before pupils in the form, so b4 is reported ahead of the class of 0.
    row("paper and pupils wrong", {2}, 10, 1, WorksheetField::Paper, 0, u"b4"_s);
}

void TestWorksheetForm::refusals()
{
    QFETCH(std::vector<double>, sets);
    QFETCH(double, problems);
    QFETCH(double, seed);
    QFETCH(WorksheetField, wrong);
    QFETCH(double, pupils);
    QFETCH(QString, paper);
    QFETCH(double, perPage);
    const CheckedWorksheetRequest checked =
        makeWorksheetRequest(entriesOf(sets, problems, seed, true, pupils, u(paper), perPage));
    // The field in wrong is compared only once it is certain that no request was made.
    QVERIFY(!checked.request);
    QCOMPARE(checked.wrong, wrong);
}

// The name is the caller's own word for the field and opens the message in both languages. Pupils
// matters to the seed's limit; most rows leave it at 1.
void TestWorksheetForm::messages_data()
{
    QTest::addColumn<WorksheetField>("field");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("japanese");
    QTest::addColumn<QString>("english");
    QTest::addColumn<int>("pupils");
    // The text spells out 1, 2 and 3, whereas other rows take the last set from problemSets().
    QTest::newRow("sets, as the command line names them")
        << WorksheetField::Sets << u"--print"_s
        << u"--print には問題セットの番号 1、2、3 を書いてください"_s
        << u"--print takes the number of a problem set: 1, 2 or 3"_s << 1;
    QTest::newRow("problems, as the command line names them")
        << WorksheetField::Problems << u"--problems"_s
        << u"--problems には 1 から 40 までの問題の数を書いてください"_s
        << u"--problems takes a number of problems from 1 to 40"_s << 1;
    QTest::newRow("seed, as the command line names it")
        << WorksheetField::Seed << u"--seed"_s
        << u"--seed には 0 から 2147483647 までの番号を書いてください"_s
        << u"--seed takes a number from 0 to 2147483647"_s << 1;
    // The limit told shrinks with the class: 35 sheets leave 2147483647 - 34 = 2147483613 as the
    // largest seed.
    QTest::newRow("seed, for a class of 35")
        << WorksheetField::Seed << u"--seed"_s
        << u"--seed には 0 から 2147483613 までの番号を書いてください"_s
        << u"--seed takes a number from 0 to 2147483613"_s << 35;
    QTest::newRow("pupils") << WorksheetField::Pupils << u"--class"_s
                            << u"--class には 1 から 45 までの人数を書いてください"_s
                            << u"--class takes a number of pupils from 1 to 45"_s << 1;
    QTest::newRow("paper") << WorksheetField::Paper << u"--paper"_s
                           << u"--paper には用紙の大きさ a4 か b5 を書いてください"_s
                           << u"--paper takes a paper size: a4 or b5"_s << 1;
    QTest::newRow("problems a page")
        << WorksheetField::PerPage << u"--per-page"_s
        << u"--per-page には 1ページの問題の数 3、4 か 6 を書いてください"_s
        << u"--per-page takes a number of problems a page: 3, 4 or 6"_s << 1;
    // Same field as the --problems row under another name, which shows that only the name changes.
    QTest::newRow("problems, as the page names them")
        << WorksheetField::Problems << u"problems"_s
        << u"problems には 1 から 40 までの問題の数を書いてください"_s
        << u"problems takes a number of problems from 1 to 40"_s << 1;
}

void TestWorksheetForm::messages()
{
    QFETCH(WorksheetField, field);
    QFETCH(QString, name);
    QFETCH(QString, japanese);
    QFETCH(QString, english);
    QFETCH(int, pupils);
    const WorksheetMessage message = wrongFieldMessage(field, u(name), pupils);
    QCOMPARE(q(message.japanese), japanese);
    QCOMPARE(q(message.english), english);
}

// Answers is a plain yes or no, so no entry can make it wrong. Asking for its message is a
// caller's mistake and throws instead of returning words.
void TestWorksheetForm::answersAreNeverWrong()
{
    QVERIFY_THROWS_EXCEPTION(std::logic_error, wrongFieldMessage(WorksheetField::Answers, u"x"));
}

void TestWorksheetForm::accessKeys_data()
{
    QTest::addColumn<QString>("words");
    QTest::addColumn<QChar>("key");
    QTest::addColumn<QString>("marker");
    QTest::addColumn<QString>("shown");
    QTest::newRow("a label's mnemonic")
        << u"問題の数"_s << QChar(u'N') << u"&"_s << u"問題の数(&N)"_s;
    // The key goes before the closing ellipsis, not after it, so the label still ends in "…".
    QTest::newRow("before a closing ellipsis")
        << u"プリント…"_s << QChar(u'P') << u"&"_s << u"プリント(&P)…"_s;
    QTest::newRow("as a page shows it")
        << u"プリント…"_s << QChar(u'P') << u""_s << u"プリント(P)…"_s;
    // Without a key the words come back unchanged, with no empty parentheses and no marker.
    QTest::newRow("no key") << u"こたえのページをつける"_s << QChar(NoAccessKey) << u"&"_s
                            << u"こたえのページをつける"_s;
}

void TestWorksheetForm::accessKeys()
{
    QFETCH(QString, words);
    QFETCH(QChar, key);
    QFETCH(QString, marker);
    QFETCH(QString, shown);
    const std::u16string text = u(words);
    // The key travels through the table as a QChar and is turned back into the char16_t that the
    // label holds.
    QCOMPARE(q(withAccessKey({text, key.unicode()}, u(marker))), shown);
}

// Runs the tests without creating an application object, so nothing here may rely on one. The moc
// output is included below because the Q_OBJECT class is defined in a source file.
QTEST_APPLESS_MAIN(TestWorksheetForm)
#include "tst_worksheetform.moc"
