// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What a sheet shows of its state, role by role, on every front-end: the
// texts a front-end writes and when, what shows and what takes input, and
// the focus moved once for each request.

#include "foundations/Numbers.h"
#include "foundations/RandomSource.h"
#include "layout/SheetView.h"
#include "sets/ProblemSets.h"
#include "support/CoreTexts.h"
#include "support/SetRows.h"

#include <QSet>
#include <QTest>

#include <functional>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using namespace bunsho;
using test::q;
using test::u;

Q_DECLARE_METATYPE(bunsho::SheetRole)

namespace {

std::vector<SheetRole> boundRoles(const SheetLayout &layout)
{
    std::vector<SheetRole> roles;
    for (const SheetControl &control : layout.controls)
        roles.push_back(control.role);
    return roles;
}

// The roles whose text a view writes.
QList<SheetRole> written(const SheetView &view, const SheetLayout &layout)
{
    QList<SheetRole> roles;
    for (SheetRole role : boundRoles(layout)) {
        if (view[role].rewrite)
            roles.append(role);
    }
    return roles;
}

QList<SheetRole> rolesWhere(const SheetLayout &layout, Rewrite rewrite)
{
    QList<SheetRole> roles;
    for (SheetRole role : boundRoles(layout)) {
        if (rewriteOf(role) == rewrite)
            roles.append(role);
    }
    return roles;
}

// A sheet of a set, with its mirror, on a seeded source.
struct Sheet
{
    explicit Sheet(int number, std::uint64_t seed = 11)
        : set(test::setNumbered(number))
        , random(seed)
        , state(set.bank(), random)
        , mirror(set.layout(), state)
    {
    }

    const ProblemSet &set;
    SeededRandomSource random;
    SheetState state;
    SheetMirror mirror;
};

} // namespace

class TestSheetView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void roleNames();
    void writesWhatChanged_data() { test::addSetRows(); }
    void writesWhatChanged();
    void typedValueKeptUntilNextProblem_data() { test::addSetRows(); }
    void typedValueKeptUntilNextProblem();
    void showsWhatTheStateShows_data() { test::addSetRows(); }
    void showsWhatTheStateShows();
    void focusOncePerRequest_data();
    void focusOncePerRequest();
};

void TestSheetView::roleNames()
{
    QCOMPARE(SheetRoleCount, 40);
    QCOMPARE(q(roleName(SheetRole::FocusTracker)), u"FocusTracker"_s);
    QCOMPARE(q(roleName(SheetRole::Prompt10)), u"Prompt10"_s);
    QCOMPARE(q(roleName(SheetRole::WorkField2)), u"WorkField2"_s);
    QCOMPARE(q(roleName(SheetRole::Keypad)), u"Keypad"_s);
    QCOMPARE(q(roleName(SheetRole::Praise)), u"Praise"_s);
    QCOMPARE(int(SheetRole::Hint), int(SheetRole::AnswerMark) + 1);
    QCOMPARE(q(roleName(SheetRole::Hint)), u"Hint"_s);
    QCOMPARE(q(roleName(inputRole(InputBox::Scratch))), u"Scratch"_s);
    QCOMPARE(q(roleName(boxRole(Box::E))), u"SlotE"_s);
    QSet<QString> names;
    for (std::u16string_view name : SheetRoleNames)
        names.insert(q(name));
    QCOMPARE(names.size(), SheetRoleCount);
}

// The first view writes every control (the pupil's boxes by their edit
// states), a new problem the boxes it fills, every view the labels that
// follow the state.
void TestSheetView::writesWhatChanged()
{
    QFETCH(int, set);
    Sheet sheet(set);
    const SheetLayout &layout = sheet.set.layout();
    QList<SheetRole> all = rolesWhere(layout, Rewrite::FirstView)
        + rolesWhere(layout, Rewrite::NewProblem) + rolesWhere(layout, Rewrite::Always);
    const QList<SheetRole> problem =
        rolesWhere(layout, Rewrite::NewProblem) + rolesWhere(layout, Rewrite::Always);
    const QList<SheetRole> always = rolesWhere(layout, Rewrite::Always);
    const auto sorted = [](QList<SheetRole> roles) {
        std::ranges::sort(roles);
        return roles;
    };
    // The problem type, the focus tracker, the two marks, the hint, the
    // tally and its praise.
    QCOMPARE(always.size(), 7);
    QVERIFY(always.contains(SheetRole::Hint));
    QCOMPARE(rolesWhere(layout, Rewrite::Never).size(), InputBoxCount);

    SheetView view = sheet.mirror.view();
    QCOMPARE(sorted(written(view, layout)), sorted(all));
    // Before the load the controls stand as laid out.
    for (const SheetControl &control : layout.controls) {
        if (control.role >= SheetRole::Prompt1 && control.role <= SheetRole::Prompt10)
            QCOMPARE(q(view[control.role].text),
                     q(sheet.set.bank().promptCaption(
                         Prompt(int(control.role) - int(SheetRole::Prompt1)))));
        else if (!isInputBox(control.role))
            QCOMPARE(q(view[control.role].text), q(control.row.caption));
    }

    sheet.state.load();
    view = sheet.mirror.view();
    QCOMPARE(sorted(written(view, layout)), sorted(problem));
    QCOMPARE(q(view[SheetRole::ProblemType].text), q(wholeText(*sheet.state.problemType())));
    QCOMPARE(q(view[SheetRole::SlotA].text), q(sheet.state.boxText(Box::A)));
    QCOMPARE(q(view[SheetRole::ModelAnswer].text), q(sheet.state.modelAnswer()));

    sheet.state.grade();
    view = sheet.mirror.view();
    QCOMPARE(written(view, layout), always);
    QCOMPARE(q(view[SheetRole::ExpressionMark].text), u"×"_s);

    sheet.state.pose();
    QCOMPARE(sorted(written(sheet.mirror.view(), layout)), sorted(problem));
    QCOMPARE(written(sheet.mirror.view(), layout), always);
}

// A value box the pupil typed into keeps what was typed until the next
// problem writes it: the front-end holds the typing, the view leaves it.
void TestSheetView::typedValueKeptUntilNextProblem()
{
    QFETCH(int, set);
    Sheet sheet(set);
    sheet.state.load();
    (void)sheet.mirror.view();
    sheet.state.boxFocused(InputBox::Answer);
    sheet.state.pressKey(u"1");
    const SheetView between = sheet.mirror.view();
    for (Box slot : {Box::A, Box::I, Box::U, Box::E})
        QVERIFY(!between[boxRole(slot)].rewrite);
    QVERIFY(!between[SheetRole::ModelExpression].rewrite);
    sheet.state.pose();
    const SheetView next = sheet.mirror.view();
    for (Box slot : {Box::A, Box::I, Box::U, Box::E}) {
        QVERIFY(next[boxRole(slot)].rewrite);
        QCOMPARE(q(next[boxRole(slot)].text), q(sheet.state.boxText(slot)));
    }
}

// Through a round: what the view shows is what the state shows, each
// control by its role, and what the layout does not bind is not shown.
void TestSheetView::showsWhatTheStateShows()
{
    QFETCH(int, set);
    Sheet sheet(set);
    const SheetLayout &layout = sheet.set.layout();
    const std::function<void(SheetState &)> steps[] = {
        [](SheetState &s) { s.load(); },
        [](SheetState &s) { s.grade(); },
        [](SheetState &s) { s.showModel(); },
        [](SheetState &s) { s.hideModel(); },
        [](SheetState &s) { s.pose(); },
        [](SheetState &s) {
            s.setInputText(InputBox::Expression, s.modelExpression());
            s.setInputText(InputBox::Answer, s.modelAnswer());
            s.grade();
        },
        [](SheetState &s) { s.pose(3); },
        [](SheetState &s) {
            s.setInputText(InputBox::Expression, s.modelExpression());
            s.grade();
        },
        [](SheetState &s) { s.pressKey(u"1"); },
    };
    // The hint each step leaves: empty boxes, then the model's texts, then
    // the model's expression with an empty answer, then a key.
    const std::u16string_view hints[] = {
        u"",
        u"式を 書こう。",
        u"式を 書こう。",
        u"式を 書こう。",
        u"",
        u"",
        u"",
        u"答えを 書こう。",
        u"",
    };
    static_assert(std::size(hints) == std::size(steps));
    for (std::size_t n = 0; n < std::size(steps); ++n) {
        const auto &step = steps[n];
        step(sheet.state);
        const SheetState &state = sheet.state;
        const SheetView view = sheet.mirror.view();
        for (int k = 0; k < PromptCount; ++k)
            QCOMPARE(view[promptRole(Prompt(k))].visible, state.promptVisible(Prompt(k)));
        for (Box slot : {Box::A, Box::I, Box::U, Box::E}) {
            QCOMPARE(view[boxRole(slot)].visible, state.slotVisible(slot));
            QCOMPARE(view[slotCaptionRole(slot)].visible, state.slotVisible(slot));
        }
        for (SheetRole field : {SheetRole::WorkField1, SheetRole::WorkField2})
            QVERIFY(!view[field].visible);
        for (SheetRole model :
             {SheetRole::ModelCaption, SheetRole::ModelExpression, SheetRole::ModelAnswer})
            QCOMPARE(view[model].visible, state.modelVisible());
        for (SheetRole mark : {SheetRole::ExpressionMark, SheetRole::AnswerMark})
            QCOMPARE(view[mark].visible, state.marksVisible());
        QCOMPARE(q(view[SheetRole::ExpressionMark].text), q(state.expressionMark()));
        QCOMPARE(q(view[SheetRole::AnswerMark].text), q(state.answerMark()));
        QCOMPARE(view[SheetRole::ShowModelButton].enabled, state.showModelEnabled());
        QCOMPARE(q(view[SheetRole::Hint].text), q(hints[n]));
        QCOMPARE(view[SheetRole::Hint].visible, !hints[n].empty());
        QVERIFY(view[SheetRole::Hint].rewrite);
        for (int k = 0; k < InputBoxCount; ++k)
            QCOMPARE(view.inputs[k], state.input(InputBox(k)));
        for (SheetRole role : boundRoles(layout)) {
            if (role != SheetRole::ShowModelButton)
                QVERIFY2(view[role].enabled, qPrintable(q(roleName(role))));
        }
        for (int k = 0; k < SheetRoleCount; ++k) {
            if (!sheet.mirror.binds(SheetRole(k)))
                QVERIFY(!view.controls[k].visible && !view.controls[k].rewrite);
        }
    }
    QCOMPARE(q(sheet.mirror.view()[SheetRole::ExpressionMark].text), u"○"_s);
}

void TestSheetView::focusOncePerRequest_data()
{
    QTest::addColumn<int>("set");
    QTest::addColumn<QList<int>>("operations"); // 0 Pose, 1 key, 2 Grade, 3 focus Answer, 4 クリア
    QTest::addColumn<QList<int>>("focus");      // the box each view moves the focus to, -1: none
    const int none = -1;
    const int expression = index(InputBox::Expression);
    const int answer = index(InputBox::Answer);
    QTest::newRow("a Pose") << 1 << QList<int>{0} << QList<int>{expression};
    QTest::newRow("a Grade moves nothing") << 2 << QList<int>{2, 2} << QList<int>{none, none};
    QTest::newRow("a key, back to its box")
        << 3 << QList<int>{3, 1, 2, 4} << QList<int>{none, answer, none, answer};
    QTest::newRow("a Pose after a key")
        << 1 << QList<int>{3, 1, 0} << QList<int>{none, answer, expression};
}

void TestSheetView::focusOncePerRequest()
{
    QFETCH(int, set);
    QFETCH(QList<int>, operations);
    QFETCH(QList<int>, focus);
    Sheet sheet(set);
    sheet.state.load();
    QCOMPARE(sheet.mirror.view().focus, std::nullopt);
    for (qsizetype k = 0; k < operations.size(); ++k) {
        switch (operations[k]) {
        case 0:
            sheet.state.pose();
            break;
        case 1:
            sheet.state.pressKey(u"1");
            break;
        case 2:
            sheet.state.grade();
            break;
        case 3:
            sheet.state.boxFocused(InputBox::Answer);
            break;
        default:
            sheet.state.clearKey();
            break;
        }
        const SheetView view = sheet.mirror.view();
        const std::optional<InputBox> wanted =
            focus[k] < 0 ? std::nullopt : std::optional(InputBox(focus[k]));
        QCOMPARE(view.focus, wanted);
        // Shown again, the focus stays where it went.
        QCOMPARE(sheet.mirror.view().focus, std::nullopt);
    }
}

QTEST_APPLESS_MAIN(TestSheetView)

#include "tst_sheetview.moc"
