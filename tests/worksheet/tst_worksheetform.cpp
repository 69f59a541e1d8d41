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

Q_DECLARE_METATYPE(WorksheetField)

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

WorksheetEntries entriesOf(std::vector<double> sets, double problems, double seed,
                           bool answers = true)
{
    WorksheetEntries entries;
    entries.setNumbers = std::move(sets);
    entries.problems = problems;
    entries.seed = seed;
    entries.answers = answers;
    return entries;
}

} // namespace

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

void TestWorksheetForm::describesTheDialog()
{
    const WorksheetForm form = worksheetForm();
    QCOMPARE(q(form.objectName), u"WorksheetDialog"_s);
    QCOMPARE(q(form.title), u"プリント"_s);
    QCOMPARE(form.fields.size(), std::size_t(4));

    const FormField &sets = form.fields[0];
    QCOMPARE(sets.field, WorksheetField::Sets);
    QCOMPARE(sets.kind, FieldKind::Choices);
    QCOMPARE(q(sets.label.words), u"問題セット"_s);
    QCOMPARE(sets.label.accessKey, u'S');
    QCOMPARE(sets.leastChecked, 1);

    const FormField &problems = form.fields[1];
    QCOMPARE(problems.field, WorksheetField::Problems);
    QCOMPARE(problems.kind, FieldKind::Whole);
    QCOMPARE(q(problems.objectName), u"problems"_s);
    QCOMPARE(q(problems.label.words), u"問題の数"_s);
    QCOMPARE(problems.label.accessKey, u'N');
    QCOMPARE(problems.minimum, WorksheetRequest::MinProblems);
    QCOMPARE(problems.maximum, WorksheetRequest::MaxProblems);
    QCOMPARE(problems.initial, std::optional<long long>(WorksheetRequest::DefaultProblems));
    QVERIFY(!problems.renew && !problems.note);

    const FormField &answers = form.fields[2];
    QCOMPARE(answers.field, WorksheetField::Answers);
    QCOMPARE(answers.kind, FieldKind::Check);
    QCOMPARE(q(answers.objectName), u"answers"_s);
    QCOMPARE(q(answers.label.words), u"こたえのページをつける"_s);
    QCOMPARE(answers.label.accessKey, NoAccessKey);
    QVERIFY(answers.checked);

    const FormField &seed = form.fields[3];
    QCOMPARE(seed.field, WorksheetField::Seed);
    QCOMPARE(seed.kind, FieldKind::Whole);
    QCOMPARE(q(seed.objectName), u"seed"_s);
    QCOMPARE(q(seed.label.words), u"番号"_s);
    QCOMPARE(seed.label.accessKey, u'B');
    QCOMPARE(seed.minimum, 0);
    QCOMPARE(seed.maximum, WorksheetRequest::MaxSeed);
    QVERIFY(!seed.initial); // a new number each time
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
    const FormField sets = worksheetForm().fields[0];
    QCOMPARE(sets.choices.size(), problemSets().size());
    for (std::size_t k = 0; k < sets.choices.size(); ++k) {
        const FormChoice &choice = sets.choices[k];
        const ProblemSet &set = problemSets()[k];
        QCOMPARE(choice.value, set.number);
        QCOMPARE(q(choice.objectName), u"set%1"_s.arg(set.number));
        QCOMPARE(q(choice.words), q(set.name));
        QCOMPARE(choice.checked, k == 0);
    }
    // What the dialog opens with is a request as it stands.
    WorksheetEntries entries;
    for (const FormChoice &choice : sets.choices) {
        if (choice.checked)
            entries.setNumbers.push_back(choice.value);
    }
    entries.seed = 5;
    const CheckedWorksheetRequest checked = makeWorksheetRequest(entries);
    QVERIFY(checked.request);
    QCOMPARE(checked.request->setNumbers, std::vector<int>{problemSets().front().number});
    QCOMPARE(checked.request->problems, WorksheetRequest::DefaultProblems);
}

void TestWorksheetForm::requests_data()
{
    QTest::addColumn<std::vector<double>>("sets");
    QTest::addColumn<double>("problems");
    QTest::addColumn<double>("seed");
    QTest::addColumn<bool>("answers");
    QTest::addColumn<std::vector<int>>("expectedSets");
    const int last = problemSets().back().number;
    QTest::newRow("set 1, ten") << std::vector<double>{1} << 10.0 << 42.0 << true
                                << std::vector<int>{1};
    QTest::newRow("sets in another order, in the list's")
        << std::vector<double>{double(last), 1} << 12.0 << 2024.0 << true
        << std::vector<int>{1, last};
    QTest::newRow("every set, no answers")
        << std::vector<double>{3, 1, 2} << 40.0 << 0.0 << false << std::vector<int>{1, 2, 3};
    QTest::newRow("one problem, the largest seed")
        << std::vector<double>{2} << 1.0 << 2147483647.0 << true << std::vector<int>{2};
}

void TestWorksheetForm::requests()
{
    QFETCH(std::vector<double>, sets);
    QFETCH(double, problems);
    QFETCH(double, seed);
    QFETCH(bool, answers);
    QFETCH(std::vector<int>, expectedSets);
    const CheckedWorksheetRequest checked =
        makeWorksheetRequest(entriesOf(sets, problems, seed, answers));
    QVERIFY(checked.request);
    QCOMPARE(checked.request->setNumbers, expectedSets);
    QCOMPARE(checked.request->problems, int(problems));
    QCOMPARE(checked.request->seed, std::uint32_t(seed));
    QCOMPARE(checked.request->answers, answers);
}

void TestWorksheetForm::refusals_data()
{
    QTest::addColumn<std::vector<double>>("sets");
    QTest::addColumn<double>("problems");
    QTest::addColumn<double>("seed");
    QTest::addColumn<WorksheetField>("wrong");
    const double pastTheLast = problemSets().back().number + 1;
    const auto row = [](const char *name, std::vector<double> sets, double problems, double seed,
                        WorksheetField wrong) {
        QTest::newRow(name) << sets << problems << seed << wrong;
    };
    row("no set", {}, 10, 1, WorksheetField::Sets);
    row("a set twice", {1, 1}, 10, 1, WorksheetField::Sets);
    row("a set past the last", {1, pastTheLast}, 10, 1, WorksheetField::Sets);
    row("set 0", {0}, 10, 1, WorksheetField::Sets);
    row("a set that is no whole number", {1.5}, 10, 1, WorksheetField::Sets);
    row("a set that is no number", {NaN}, 10, 1, WorksheetField::Sets);
    row("no problems", {1}, 0, 1, WorksheetField::Problems);
    row("41 problems", {1}, 41, 1, WorksheetField::Problems);
    row("problems no whole number", {1}, 2.5, 1, WorksheetField::Problems);
    row("problems no number", {1}, NaN, 1, WorksheetField::Problems);
    row("infinitely many problems", {1}, HUGE_VAL, 1, WorksheetField::Problems);
    row("a negative seed", {1}, 10, -1, WorksheetField::Seed);
    row("a seed past the largest", {1}, 10, 2147483648.0, WorksheetField::Seed);
    row("a seed no whole number", {1}, 10, 0.5, WorksheetField::Seed);
    row("a seed no number", {1}, 10, NaN, WorksheetField::Seed);
    // The first wrong field in the dialog's order is told.
    row("sets and problems wrong", {}, 0, -1, WorksheetField::Sets);
    row("problems and seed wrong", {2}, 41, -1, WorksheetField::Problems);
}

void TestWorksheetForm::refusals()
{
    QFETCH(std::vector<double>, sets);
    QFETCH(double, problems);
    QFETCH(double, seed);
    QFETCH(WorksheetField, wrong);
    const CheckedWorksheetRequest checked = makeWorksheetRequest(entriesOf(sets, problems, seed));
    QVERIFY(!checked.request);
    QCOMPARE(checked.wrong, wrong);
}

void TestWorksheetForm::messages_data()
{
    QTest::addColumn<WorksheetField>("field");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("japanese");
    QTest::addColumn<QString>("english");
    QTest::newRow("sets, as the command line names them")
        << WorksheetField::Sets << u"--print"_s
        << u"--print には問題セットの番号 1、2、3 を書いてください"_s
        << u"--print takes the number of a problem set: 1, 2 or 3"_s;
    QTest::newRow("problems, as the command line names them")
        << WorksheetField::Problems << u"--problems"_s
        << u"--problems には 1 から 40 までの問題の数を書いてください"_s
        << u"--problems takes a number of problems from 1 to 40"_s;
    QTest::newRow("seed, as the command line names it")
        << WorksheetField::Seed << u"--seed"_s
        << u"--seed には 0 から 2147483647 までの番号を書いてください"_s
        << u"--seed takes a number from 0 to 2147483647"_s;
    QTest::newRow("problems, as the page names them")
        << WorksheetField::Problems << u"problems"_s
        << u"problems には 1 から 40 までの問題の数を書いてください"_s
        << u"problems takes a number of problems from 1 to 40"_s;
}

void TestWorksheetForm::messages()
{
    QFETCH(WorksheetField, field);
    QFETCH(QString, name);
    QFETCH(QString, japanese);
    QFETCH(QString, english);
    const WorksheetMessage message = wrongFieldMessage(field, u(name));
    QCOMPARE(q(message.japanese), japanese);
    QCOMPARE(q(message.english), english);
}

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
    QTest::newRow("before a closing ellipsis")
        << u"プリント…"_s << QChar(u'P') << u"&"_s << u"プリント(&P)…"_s;
    QTest::newRow("as a page shows it")
        << u"プリント…"_s << QChar(u'P') << u""_s << u"プリント(P)…"_s;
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
    QCOMPARE(q(withAccessKey({text, key.unicode()}, u(marker))), shown);
}

QTEST_APPLESS_MAIN(TestWorksheetForm)
#include "tst_worksheetform.moc"
