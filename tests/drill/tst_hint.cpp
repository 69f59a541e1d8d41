// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The hint after a "×": what a written expression or answer gets wrong
// beside the model, on literal texts and on every kind of every set as the
// sheet poses it; the marks stay Grade's exact comparison, and the hint
// goes at the next Pose, key or edit.

#include "drill/Hint.h"
#include "drill/SheetState.h"
#include "foundations/Numbers.h"
#include "foundations/RandomSource.h"
#include "sets/ProblemSets.h"
#include "support/CoreTexts.h"

#include <QTest>

#include <functional>
#include <optional>
#include <string>

using namespace Qt::Literals::StringLiterals;
using namespace bunsho;
using test::q;
using test::u;

// Checks which hint follows a wrong expression or answer, and that it never changes the marks.
// Literal texts go straight to expressionHint, answerHint and gradeHint; after that a SheetState
// is loaded, posed, filled in and graded as a pupil would do it. The forms table links the two: it
// derives a pupil's writing from whatever model was posed, together with the hint expected for it.
// Sheets draw their problems from fixed seeds, so a failure can be repeated. The declaration below
// lets a Hint be a column of a test table.
Q_DECLARE_METATYPE(bunsho::Hint)

namespace {

constexpr std::u16string_view Right = u"○";
constexpr std::u16string_view Wrong = u"×";

// Hints are compared by their texts, so a failure prints the sentence a pupil would see. This
// tells two hints apart only while their texts differ, which texts() pins down.
QString hintName(Hint hint)
{
    return q(hintText(hint));
}

std::u16string repeated(std::u16string_view text, int times)
{
    std::u16string out;
    for (int k = 0; k < times; ++k)
        out += text;
    return out;
}

std::u16string nested(int depth, std::u16string_view inside)
{
    return repeated(u"(", depth) + std::u16string(inside) + repeated(u")", depth);
}

// The parts of a model expression around its one ＝.
std::u16string leftOf(std::u16string_view expression)
{
    // Without a ＝ the find gives npos, and substr then returns the whole text.
    return std::u16string(expression.substr(0, expression.find(u'＝')));
}

std::u16string rightOf(std::u16string_view expression)
{
    // Everything after the first ＝, a remainder's words included. Without a ＝ npos + 1 wraps to 0,
    // so the whole text comes back here too.
    return std::u16string(expression.substr(expression.find(u'＝') + 1));
}

bool isNumberCharacter(char16_t c)
{
    return (c >= u'0' && c <= u'9') || c == u'.';
}

// The first run of ASCII digits and points: "33本できて10ｃｍあまる" gives "33", and a text without a
// number gives an empty string.
std::u16string firstNumber(std::u16string_view text)
{
    std::size_t start = 0;
    while (start < text.size() && !isNumberCharacter(text[start]))
        ++start;
    std::size_t end = start;
    while (end < text.size() && isNumberCharacter(text[end]))
        ++end;
    return std::u16string(text.substr(start, end - start));
}

// The answer without the words after its last number ("255000円" to
// "255000", "33本できて10ｃｍあまる" to "33本できて10").
std::u16string withoutTrailingWords(std::u16string_view answer)
{
    // Walks back from the end to the last number. An answer that ends in its number, such as "8",
    // comes back unchanged, and one with no number comes back empty.
    std::size_t end = answer.size();
    while (end > 0 && !isNumberCharacter(answer[end - 1]))
        --end;
    return std::u16string(answer.substr(0, end));
}

// The calculation as a pupil writes it without □: "(58－2)÷□＝7" with the
// answer 8 is "(58－2)÷7＝8"; any other model as it is.
std::u16string computedForm(std::u16string_view expression, std::u16string_view answer)
{
    std::u16string left = leftOf(expression);
    const std::size_t unknown = left.find(u'□');
    if (unknown == std::u16string::npos)
        return std::u16string(expression);
    // The unknown and the number after ＝ change places. That keeps the equation true where □ is
    // the divisor: 56÷□＝7 becomes 56÷7＝8. It would not for a factor: □×7＝56 would become 56×7＝8.
    left.replace(unknown, 1, rightOf(expression));
    return left + u"＝" + firstNumber(answer);
}

// The left side's two operands swapped where its top level is one sum or
// one product of two ("8500×30" to "30×8500", "(44＋1)×2" to "2×(44＋1)").
std::optional<std::u16string> swapped(std::u16string_view expression)
{
    // Scans the left side once, following the bracket depth, so that signs inside brackets do not
    // count. In "(44＋1)×2" the ＋ is at depth 1 and the × is the one sign at the top level.
    const std::u16string left = leftOf(expression);
    int depth = 0;
    std::optional<std::size_t> at;
    int operators = 0;
    for (std::size_t k = 0; k < left.size(); ++k) {
        const char16_t c = left[k];
        if (c == u'(')
            ++depth;
        else if (c == u')')
            --depth;
        else if (depth == 0 && (c == u'＋' || c == u'－' || c == u'×' || c == u'÷')) {
            // － and ÷ are counted but their place is not kept, because swapping their operands
            // changes the value. "7÷2" therefore ends with one operator and no place, and gives
            // none.
            ++operators;
            if (c == u'＋' || c == u'×')
                at = k;
        }
    }
    if (operators != 1 || !at)
        return std::nullopt;
    return left.substr(*at + 1) + left[*at] + left.substr(0, *at) + u"＝" + rightOf(expression);
}

// What goes into the sheet's two boxes for one attempt.
struct Written
{
    std::u16string expression;
    std::u16string answer;
};

// A form the pupil may write, from the model's texts; none where it does
// not apply to the model.
struct Form
{
    // Shown in the failure message, to tell which form went wrong.
    const char *name;
    // Takes the model's expression first, then its answer.
    std::function<std::optional<Written>(std::u16string_view, std::u16string_view)> write;
    // The hint expected unless the form happens to produce the model itself.
    Hint hint;
};

// Each form fills both boxes, so none depends on the one before it. Forms about the expression
// keep the model's answer, and forms about the answer keep the model's expression, so that the
// hint has a single cause; "both wrong" is the exception.
const Form forms[] = {
    {"the model",
     [](auto e, auto a) {
         return Written{std::u16string(e), std::u16string(a)};
     },
     Hint::None},
    {"the calculation bracketed",
     [](auto e, auto a) {
         // Starts from the computed form so that a model with □ is covered as well: "(58－2)÷□＝7"
         // is written as "((58－2)÷7)＝8".
         const std::u16string form = computedForm(e, a);
         return Written{u"(" + leftOf(form) + u")＝" + rightOf(form), std::u16string(a)};
     },
     Hint::ExpressionSameCalculation},
    {"the calculation without □",
     [](auto e, auto a) -> std::optional<Written> {
         if (e.find(u'□') == std::u16string_view::npos)
             return std::nullopt;
         return Written{computedForm(e, a), std::u16string(a)};
     },
     Hint::ExpressionSameCalculation},
    {"the operands swapped",
     [](auto e, auto a) -> std::optional<Written> {
         // Swapping comes after □ is computed. A division still gives none, since swapped()
         // accepts sums and products.
         const std::optional<std::u16string> form = swapped(computedForm(e, a));
         if (!form)
             return std::nullopt;
         return Written{*form, std::u16string(a)};
     },
     Hint::ExpressionSameCalculation},
    {"a digit more after ＝",
     [](auto e, auto a) {
         // The added digit changes the last number, "＝90" to "＝901", while the left side stays the
         // model's calculation. Hence the hint about the two sides, not the one about the writing.
         return Written{computedForm(e, a) + u"1", std::u16string(a)};
     },
     Hint::ExpressionUnbalanced},
    {"another calculation",
     [](auto, auto a) {
         // Balanced in itself, but not the model's calculation. It serves for all sets, so a model
         // with this very sum would break the form.
         return Written{u"0.01＋0.01＝0.02", std::u16string(a)};
     },
     Hint::ExpressionUnreadable},
    {"no ＝",
     [](auto e, auto a) {
         return Written{leftOf(computedForm(e, a)), std::u16string(a)};
     },
     Hint::ExpressionUnreadable},
    {"＝ twice",
     [](auto e, auto a) {
         return Written{computedForm(e, a) + u"＝", std::u16string(a)};
     },
     Hint::ExpressionUnreadable},
    {"100 brackets",
     [](auto e, auto a) {
         const std::u16string form = computedForm(e, a);
         // The value is unchanged; the depth alone makes it unreadable. The form with one pair of
         // brackets is accepted, and a row of hostileInputs refuses 17.
         return Written{nested(100, leftOf(form)) + u"＝" + rightOf(form), std::u16string(a)};
     },
     Hint::ExpressionUnreadable},
    {"a lone surrogate",
     [](auto e, auto a) {
         return Written{computedForm(e, a) + u'\xD800', std::u16string(a)};
     },
     Hint::ExpressionUnreadable},
    {"the expression empty",
     [](auto, auto a) {
         return Written{{}, std::u16string(a)};
     },
     Hint::ExpressionEmpty},
    {"the answer without its unit",
     [](auto e, auto a) -> std::optional<Written> {
         // With no words after its last number the answer would come out right, so the form does
         // not apply.
         if (withoutTrailingWords(a) == a)
             return std::nullopt;
         return Written{std::u16string(e), withoutTrailingWords(a)};
     },
     Hint::AnswerUnit},
    {"the answer with another unit",
     [](auto e, auto a) {
         // The unit put in must differ from the model's, so 個 is replaced by 円 and anything else
         // by 個.
         const bool pieces = a.ends_with(u"個");
         return Written{std::u16string(e), withoutTrailingWords(a) + (pieces ? u"円" : u"個")};
     },
     Hint::AnswerUnit},
    {"the answer's number another",
     [](auto e, auto a) {
         // A digit in front changes the first number and leaves the words alone: "3.4ｋｇ" becomes
         // "13.4ｋｇ".
         return Written{std::u16string(e), u"1" + std::u16string(a)};
     },
     Hint::AnswerNumber},
    {"the answer empty",
     [](auto e, auto) {
         return Written{std::u16string(e), {}};
     },
     Hint::AnswerEmpty},
    // Both wrong: the expression's hint.
    {"both wrong",
     [](auto e, auto a) {
         return Written{computedForm(e, a) + u"1", u"1" + std::u16string(a)};
     },
     Hint::ExpressionUnbalanced},
};

} // namespace

// Holds no state: each row that needs a sheet builds its own, so the rows do not depend on their
// order.
class TestHint : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void texts();
    void expressions_data();
    void expressions();
    void answers_data();
    void answers();
    void fromTheMarks_data();
    void fromTheMarks();
    void everyKindOfEverySet_data();
    void everyKindOfEverySet();
    void hostileInputs_data();
    void hostileInputs();
    void goesAtTheNextChange_data();
    void goesAtTheNextChange();
};

void TestHint::texts()
{
    // Exactly these code units: ASCII spaces, the ideographic full stop.
    QCOMPARE(hintName(Hint::AnswerUnit), u"数は合っています。たんいを たしかめよう。"_s);
    QCOMPARE(hintName(Hint::AnswerNumber), u"答えの数を たしかめよう。"_s);
    QCOMPARE(hintName(Hint::AnswerEmpty), u"答えを 書こう。"_s);
    QCOMPARE(hintName(Hint::ExpressionSameCalculation),
             u"計算は合っています。答え合わせで 式の書き方を くらべよう。"_s);
    QCOMPARE(hintName(Hint::ExpressionUnbalanced), u"＝の 左と右が 合っていません。"_s);
    QCOMPARE(hintName(Hint::ExpressionUnreadable), u"式の書き方を たしかめよう。"_s);
    QCOMPARE(hintName(Hint::ExpressionEmpty), u"式を 書こう。"_s);
    QVERIFY(hintText(Hint::None).empty());
    // Covers each hint in the list, so one added there is checked for these rules even before it
    // has a literal above.
    for (Hint hint : Hints) {
        const std::u16string_view text = hintText(hint);
        QVERIFY(!text.empty());
        QVERIFY(text.ends_with(u"。"));
        // The ideographic space is hard to tell from an ASCII one in an editor, hence the explicit
        // search.
        QCOMPARE(text.find(u'\u3000'), std::u16string_view::npos);
    }
}

void TestHint::expressions_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("written");
    QTest::addColumn<Hint>("hint");
    const Hint same = Hint::ExpressionSameCalculation;
    const Hint unbalanced = Hint::ExpressionUnbalanced;
    const Hint unreadable = Hint::ExpressionUnreadable;
    QTest::newRow("a sum swapped") << u"0.5＋2.9＝3.4"_s << u"2.9＋0.5＝3.4"_s << same;
    QTest::newRow("a product swapped") << u"8500×30＝255000"_s << u"30×8500＝255000"_s << same;
    // 44×2＋1×2 is 88 + 2 = 90: another way to the model's value counts as the same calculation.
    QTest::newRow("a perimeter spread") << u"(44＋1)×2＝90"_s << u"44×2＋1×2＝90"_s << same;
    QTest::newRow("a perimeter as a sum") << u"(44＋1)×2＝90"_s << u"44＋1＋44＋1＝90"_s << same;
    QTest::newRow("□ computed") << u"(58－2)÷□＝7"_s << u"(58－2)÷7＝8"_s << same;
    // Both equations give □ = 8, as 56÷8 is 7. In the next row 56÷□＝8 gives □ = 7, another unknown
    // than the model's.
    QTest::newRow("□ kept, the dividend worked out") << u"(58－2)÷□＝7"_s << u"56÷□＝7"_s << same;
    QTest::newRow("□ standing for another number")
        << u"(58－2)÷□＝7"_s << u"56÷□＝8"_s << unreadable;
    // True as arithmetic, but it uses the answer 8 to get back the 7 that the model already gives.
    QTest::newRow("□ checked by the quotient")
        << u"(58－2)÷□＝7"_s << u"(58－2)÷8＝7"_s << unreadable;
    QTest::newRow("□ after ＝") << u"(58－2)÷□＝7"_s << u"(58－2)÷7＝□"_s << unreadable;
    QTest::newRow("□ twice") << u"(58－2)÷□＝7"_s << u"□×□＝8"_s << unreadable;
    // In an expression numbers count by value, so 3.50 equals 3.5. In an answer the longer form is
    // wrong; see answers_data.
    QTest::newRow("a half as tenths") << u"7÷2＝3.5"_s << u"7÷2＝3.50"_s << same;
    QTest::newRow("tenths, the sum wrong")
        << u"0.5＋2.9＝3.4"_s << u"0.5＋2.9＝3.5"_s << unbalanced;
    QTest::newRow("another balanced calculation")
        << u"0.5＋2.9＝3.4"_s << u"1＋1＝2"_s << unreadable;
    // The value is the model's, but nothing is calculated.
    QTest::newRow("a lone number") << u"0.5＋2.9＝3.4"_s << u"3.4＝3.4"_s << unreadable;
    QTest::newRow("no ＝") << u"0.5＋2.9＝3.4"_s << u"0.5＋2.9"_s << unreadable;
    QTest::newRow("nothing after ＝") << u"0.5＋2.9＝3.4"_s << u"0.5＋2.9＝"_s << unreadable;
    QTest::newRow("nothing before ＝") << u"0.5＋2.9＝3.4"_s << u"＝3.4"_s << unreadable;
    QTest::newRow("a remainder bracketed")
        << u"1000÷30＝33あまり10"_s << u"(1000)÷30＝33あまり10"_s << same;
    QTest::newRow("a remainder, the dividend a sum")
        << u"1000÷30＝33あまり10"_s << u"(500＋500)÷30＝33あまり10"_s << same;
    QTest::newRow("a remainder, the division bracketed")
        << u"1000÷30＝33あまり10"_s << u"(1000÷30)＝33あまり10"_s << same;
    // 30×32＋40 is 1000, so the sum works out, but a remainder of 40 is not below the divisor 30.
    QTest::newRow("a remainder not below the divisor")
        << u"1000÷30＝33あまり10"_s << u"1000÷30＝32あまり40"_s << unbalanced;
    QTest::newRow("a remainder wrong")
        << u"1000÷30＝33あまり10"_s << u"1000÷30＝33あまり11"_s << unbalanced;
    QTest::newRow("a remainder left out")
        << u"1000÷30＝33あまり10"_s << u"1000÷30＝33"_s << unbalanced;
    // 30×33＋11 is 1001, a correct division, but not the model's.
    QTest::newRow("a remainder of another division")
        << u"1000÷30＝33あまり10"_s << u"1001÷30＝33あまり11"_s << unreadable;
    QTest::newRow("a remainder after a product")
        << u"1000÷30＝33あまり10"_s << u"30×33＝33あまり10"_s << unreadable;
    QTest::newRow("a remainder with no number")
        << u"1000÷30＝33あまり10"_s << u"1000÷30＝33あまり"_s << unreadable;
    QTest::newRow("a remainder in tenths")
        << u"1000÷30＝33あまり10"_s << u"100.5÷30＝3あまり10.5"_s << unbalanced;
    QTest::newRow("empty") << u"0.5＋2.9＝3.4"_s << QString() << Hint::ExpressionEmpty;
}

void TestHint::expressions()
{
    QFETCH(QString, model);
    QFETCH(QString, written);
    QFETCH(Hint, hint);
    QCOMPARE(hintName(expressionHint(u(written), u(model))), hintName(hint));
    // Through Grade the same, the answer right: the expression's hint alone.
    QCOMPARE(hintName(gradeHint(false, u(written), u(model), true, u"3円", u"3円")),
             hintName(hint));
}

void TestHint::answers_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("written");
    QTest::addColumn<Hint>("hint");
    const Hint unit = Hint::AnswerUnit;
    const Hint number = Hint::AnswerNumber;
    QTest::newRow("no unit") << u"3.4ｋｇ"_s << u"3.4"_s << unit;
    QTest::newRow("another unit") << u"3.4ｋｇ"_s << u"3.4ｃｍ"_s << unit;
    // The number matches and only the words around it differ, which is what the unit hint stands
    // for.
    QTest::newRow("the unit before the number") << u"255000円"_s << u"円255000"_s << unit;
    QTest::newRow("area with ｃｍ") << u"81ｃ㎡"_s << u"81ｃｍ"_s << unit;
    QTest::newRow("a unit where there is none") << u"8"_s << u"8個"_s << unit;
    QTest::newRow("a remainder without its unit")
        << u"33本できて10ｃｍあまる"_s << u"33本できて10あまる"_s << unit;
    // Both numbers, 33 and 10, are there in order, so the differing words alone decide.
    QTest::newRow("a remainder in other words")
        << u"33本できて10ｃｍあまる"_s << u"33本で10ｃｍ"_s << unit;
    QTest::newRow("another number") << u"3.4ｋｇ"_s << u"3.5ｋｇ"_s << number;
    // Equal in value but not in writing, and the answer's numbers are compared as written.
    QTest::newRow("a number written longer") << u"3.4ｋｇ"_s << u"3.40ｋｇ"_s << number;
    QTest::newRow("the unit alone") << u"3.4ｋｇ"_s << u"ｋｇ"_s << number;
    QTest::newRow("a number more") << u"3.4ｋｇ"_s << u"3.4ｋｇ1"_s << number;
    QTest::newRow("the remainder left out") << u"33本できて10ｃｍあまる"_s << u"33本"_s << number;
    QTest::newRow("the remainder wrong")
        << u"33本できて10ｃｍあまる"_s << u"33本できて11ｃｍあまる"_s << number;
    QTest::newRow("empty") << u"3.4ｋｇ"_s << QString() << Hint::AnswerEmpty;
}

void TestHint::answers()
{
    QFETCH(QString, model);
    QFETCH(QString, written);
    QFETCH(Hint, hint);
    QCOMPARE(hintName(answerHint(u(written), u(model))), hintName(hint));
    // With the expression marked right, the hint has to come from the answer.
    QCOMPARE(hintName(gradeHint(true, u"1＋2＝3", u"1＋2＝3", false, u(written), u(model))),
             hintName(hint));
}

void TestHint::fromTheMarks_data()
{
    QTest::addColumn<bool>("expressionRight");
    QTest::addColumn<bool>("answerRight");
    QTest::addColumn<Hint>("hint");
    QTest::newRow("○○") << true << true << Hint::None;
    QTest::newRow("○×") << true << false << Hint::AnswerUnit;
    QTest::newRow("×○") << false << true << Hint::ExpressionSameCalculation;
    // A teacher looks at the expression first.
    QTest::newRow("××") << false << false << Hint::ExpressionSameCalculation;
}

void TestHint::fromTheMarks()
{
    QFETCH(bool, expressionRight);
    QFETCH(bool, answerRight);
    QFETCH(Hint, hint);
    const std::u16string_view model = u"8500×30＝255000";
    // Each wrong text is chosen for one known hint: swapped operands for the same calculation, a
    // missing 円 for the unit. When both are wrong, the result shows which one is reported.
    const std::u16string_view expression = expressionRight ? model : u"30×8500＝255000";
    const std::u16string_view answer = answerRight ? u"255000円" : u"255000";
    QCOMPARE(
        hintName(gradeHint(expressionRight, expression, model, answerRight, answer, u"255000円")),
        hintName(hint));
}

void TestHint::everyKindOfEverySet_data()
{
    QTest::addColumn<int>("set");
    QTest::addColumn<int>("kind");
    for (const ProblemSet &set : problemSets()) {
        for (int kind = 1; kind <= 10; ++kind)
            QTest::addRow("set %d kind %d", set.number, kind) << set.number << kind;
    }
}

// Each form the pupil may write, on problems of the kind posed from many
// seeds: the marks Grade's exact comparison, the hint the form's.
void TestHint::everyKindOfEverySet()
{
    QFETCH(int, set);
    QFETCH(int, kind);
    const ProblemSet &problems = *findProblemSet(set);
    // Counts the attempts, so that the test cannot pass by skipping forms. 16 forms less the 3
    // that may not apply, over 25 seeds, make at least 325. A new form that can give none raises
    // that 3.
    int written = 0;
    for (std::uint64_t seed = 1; seed <= 25; ++seed) {
        SeededRandomSource random(seed);
        SheetState sheet(problems.bank(), random);
        sheet.load();
        sheet.pose(kind);
        const std::u16string model = sheet.modelExpression();
        const std::u16string modelAnswer = sheet.modelAnswer();
        for (const Form &form : forms) {
            const std::optional<Written> pupil = form.write(model, modelAnswer);
            if (!pupil)
                continue;
            // Both boxes are written before each Grade, so nothing is left over from the form
            // before.
            sheet.setInputText(InputBox::Expression, pupil->expression);
            sheet.setInputText(InputBox::Answer, pupil->answer);
            sheet.grade();
            // The expected marks come from comparing texts, not values: "30×8500＝255000" is ×
            // against "8500×30＝255000", although its hint says the calculation is right.
            const bool expressionRight = pupil->expression == model;
            const bool answerRight = pupil->answer == modelAnswer;
            const QString where = QString::fromLatin1(form.name) + u" "_s + q(pupil->expression)
                + u" "_s + q(pupil->answer) + u" (model "_s + q(model) + u" "_s + q(modelAnswer)
                + u")"_s;
            QVERIFY2(sheet.expressionMark() == (expressionRight ? Right : Wrong),
                     qPrintable(where));
            QVERIFY2(sheet.answerMark() == (answerRight ? Right : Wrong), qPrintable(where));
            // Two operands alike swap into the model itself.
            const Hint expected = expressionRight && answerRight ? Hint::None : form.hint;
            QVERIFY2(sheet.hint() == expected, qPrintable(where + u": "_s + q(sheet.hintText())));
            QCOMPARE(q(sheet.hintText()), hintName(expected));
            ++written;
        }
    }
    // Every form but the two that need a □ or a pair of operands, and the
    // answer without a unit where the model has none.
    QVERIFY(written >= 25 * (int(std::size(forms)) - 3));
}

void TestHint::hostileInputs_data()
{
    QTest::addColumn<QString>("written");
    const std::u16string sum = u"0.5＋2.9";
    // Signed 64-bit integers end at 9223372036854775807, which has 19 digits. This row and the
    // three after it pass that limit by a literal, a product, a sum and a scale of decimals.
    QTest::newRow("a number of 20 digits") << u"99999999999999999999＋1＝1"_s;
    QTest::newRow("a product past 64 bits") << u"9999999999×9999999999＝1"_s;
    QTest::newRow("a sum past 64 bits") << u"9223372036854775807＋1＝1"_s;
    QTest::newRow("tenths past 64 bits") << u"0.0000000000000000001＋1＝1"_s;
    QTest::newRow("100 nested brackets") << q(nested(100, sum) + u"＝3.4");
    QTest::newRow("17 nested brackets") << q(nested(17, sum) + u"＝3.4");
    QTest::newRow("unclosed brackets") << q(repeated(u"(", 1000) + sum + u"＝3.4");
    QTest::newRow("a lone high surrogate") << q(sum + u"＝3.4" + u'\xD800');
    QTest::newRow("a lone low surrogate") << q(u'\xDC00' + sum + u"＝3.4");
    QTest::newRow("＝＝") << u"0.5＋2.9＝＝3.4"_s;
    QTest::newRow("＝ alone") << u"＝"_s;
    QTest::newRow("÷0") << u"3.4÷0＝3.4"_s;
    QTest::newRow("÷(1－1)") << u"3.4÷(1－1)＝3.4"_s;
    QTest::newRow("□÷0") << u"□÷0＝3.4"_s;
    // No number times 0 gives 3.4, so □ has no value; in the next row no number divides 1 to give
    // 0.
    QTest::newRow("□ that cannot be") << u"□×0＝3.4"_s;
    QTest::newRow("1÷□ at zero") << u"1÷□＝0"_s;
    // The ASCII + and = are not the full-width ＋ and ＝ that the models use.
    QTest::newRow("ASCII signs") << u"0.5+2.9=3.4"_s;
    QTest::newRow("a point alone") << u".5＋2.9＝3.4"_s;
    QTest::newRow("a blank") << u"0.5 ＋2.9＝3.4"_s;
    QTest::newRow("a box full of digits") << q(repeated(u"9", BoxMaxLength));
    // As many brackets as a box can hold: a reader that called itself for each one without a limit
    // could run out of stack.
    QTest::newRow("a box full of brackets") << q(repeated(u"(", BoxMaxLength));
    QTest::newRow("a box full of signs") << q(repeated(u"＋", BoxMaxLength));
    QTest::newRow("a remainder past 64 bits")
        << u"9223372036854775807÷2＝9223372036854775807あまり1"_s;
}

// Never a crash, never another mark: the expression is ×, the hint says
// how to write it.
void TestHint::hostileInputs()
{
    QFETCH(QString, written);
    const ProblemSet &set = problemSets().front();
    SeededRandomSource random(7);
    SheetState sheet(set.bank(), random);
    sheet.load();
    sheet.pose(5);
    sheet.setInputText(InputBox::Expression, u(written));
    // The answer is the model's, so the hint below can come only from the expression.
    sheet.setInputText(InputBox::Answer, sheet.modelAnswer());
    sheet.grade();
    QCOMPARE(q(sheet.expressionMark()), q(Wrong));
    QCOMPARE(q(sheet.answerMark()), q(Right));
    QCOMPARE(q(sheet.hintText()), hintName(Hint::ExpressionUnreadable));
    // One model of each shape: a sum in tenths, an unknown □, and a division with a remainder.
    for (const std::u16string_view model :
         {std::u16string_view(u"0.5＋2.9＝3.4"), std::u16string_view(u"(58－2)÷□＝7"),
          std::u16string_view(u"1000÷30＝33あまり10")})
        QCOMPARE(hintName(expressionHint(u(written), model)), hintName(Hint::ExpressionUnreadable));
    // And read as an answer or as a model, nothing breaks.
    QCOMPARE(hintName(answerHint(u(written), u"3.4ｋｇ")), hintName(Hint::AnswerNumber));
    // Here the roles are turned round: a well-written expression meets a model that cannot be
    // read.
    QCOMPARE(hintName(expressionHint(u"0.5＋2.9＝3.4", u(written))),
             hintName(Hint::ExpressionUnreadable));
}

void TestHint::goesAtTheNextChange_data()
{
    // Selects the case of the switch in goesAtTheNextChange, so a new row needs a case of its own
    // there.
    QTest::addColumn<int>("change");
    QTest::addColumn<bool>("goes");
    QTest::newRow("a Pose") << 0 << true;
    QTest::newRow("a key") << 1 << true;
    QTest::newRow("クリア") << 2 << true;
    QTest::newRow("an edit of the expression") << 3 << true;
    QTest::newRow("an edit of the scratch box") << 4 << true;
    QTest::newRow("a text set") << 5 << true;
    QTest::newRow("the model shown and hidden") << 6 << false;
    QTest::newRow("a caret moved") << 9 << false;
    QTest::newRow("the same text set again") << 10 << false;
    QTest::newRow("a box focused") << 7 << false;
    QTest::newRow("a Grade again") << 8 << false;
}

void TestHint::goesAtTheNextChange()
{
    QFETCH(int, change);
    QFETCH(bool, goes);
    // Counts the sheet's notifications. It is declared before the sheet and so destroyed after it,
    // which keeps the listener valid for the sheet's whole life.
    struct Counter : SheetState::Listener
    {
        int changes = 0;
        void changed() override { ++changes; }
    } counter;
    SeededRandomSource random(3);
    SheetState sheet(problemSets().front().bank(), random);
    sheet.setListener(&counter);
    sheet.load();
    sheet.pose(1);
    // 1＋1 is not 3, so the two sides disagree whatever problem is posed. The answer box stays
    // empty, and with both wrong the expression's hint is the one given.
    sheet.setInputText(InputBox::Expression, u"1＋1＝3");
    sheet.grade();
    QCOMPARE(q(sheet.hintText()), hintName(Hint::ExpressionUnbalanced));
    // Taken after Grade, so that the notifications of loading, posing and grading do not count.
    const int before = counter.changes;
    EditState edit;
    edit.text = u"1";
    edit.cursor = 1;
    edit.selectionStart = 1;
    switch (change) {
    case 0:
        sheet.pose();
        break;
    case 1:
        sheet.pressKey(u"1");
        break;
    case 2:
        sheet.clearKey();
        break;
    case 3:
        sheet.setInput(InputBox::Expression, edit);
        break;
    case 4:
        // The scratch box has no part in the marks, yet writing in it takes the hint away too.
        sheet.setInput(InputBox::Scratch, edit);
        break;
    case 5:
        sheet.setInputText(InputBox::Answer, u"3円");
        break;
    case 6:
        sheet.showModel();
        sheet.hideModel();
        break;
    case 7:
        sheet.boxFocused(InputBox::Answer);
        break;
    case 8:
        // The texts are the same, so grading again gives the same hint.
        sheet.grade();
        break;
    case 9: {
        // Starts from the state the box already holds and moves the caret to the front; with the
        // text unchanged, the hint stays.
        EditState caret = sheet.input(InputBox::Expression);
        caret.cursor = 0;
        caret.selectionStart = 0;
        sheet.setInput(InputBox::Expression, caret);
        break;
    }
    case 10:
        sheet.setInputText(InputBox::Expression, u"1＋1＝3");
        break;
    }
    QCOMPARE(sheet.hint() == Hint::None, goes);
    // The front-end hears of a hint gone, an edit's included.
    if (goes)
        QVERIFY(counter.changes > before);
    // The marks stay as Grade gave them.
    QCOMPARE(q(sheet.expressionMark()), q(Wrong));
}

// Creates no application object: the sheet and the hint functions run here without an event loop
// or a window.
QTEST_APPLESS_MAIN(TestHint)
#include "tst_hint.moc"
