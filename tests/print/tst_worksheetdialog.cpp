// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The プリント dialog as a teacher meets it, offscreen: a box for each
// listed set, the first checked; printing needs one checked at least, and
// a sheet of several takes them in the order of the list; the labels'
// mnemonics lead to their fields (Alt+B to the sheet's number); a line
// says that the same number prints the same sheet again.

#include "kit/CoreText.h"
#include "print/WorksheetDialog.h"
#include "sets/ProblemSets.h"
#include "support/SetRows.h"
#include "worksheet/WorksheetForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include <algorithm>
#include <memory>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using namespace bunsho;

namespace {

QString nameOf(const ProblemSet &set)
{
    return QStringView(set.name.data(), qsizetype(set.name.size())).toString();
}

// A click where the box answers to one: on its indicator and its text.
void click(QCheckBox *box)
{
    QStyleOptionButton option;
    option.initFrom(box);
    option.text = box->text();
    const QRect where = box->style()->subElementRect(QStyle::SE_CheckBoxClickRect, &option, box);
    QTest::mouseClick(box, Qt::LeftButton, {}, where.center());
}

// The label whose mnemonic leads to buddy, or none.
const QLabel *labelOf(const QWidget *dialog, const QWidget *buddy)
{
    for (const QLabel *label : dialog->findChildren<QLabel *>()) {
        if (label->buddy() == buddy)
            return label;
    }
    return nullptr;
}

// Every field of the description as the dialog draws it, in its order:
// the sets' boxes with their names and first checks under one label, the
// numbers' ranges and first values, the check box, the button and the
// note beside the number, the buttons' words; Tab takes them in that
// order. A field's controls are found by their object names alone. The
// dialog is shown and active.
void compareWithDescription(const WorksheetDialog &dialog, const WorksheetForm &description)
{
    QCOMPARE(dialog.objectName(), qtText(description.objectName));
    QCOMPARE(dialog.windowTitle(), qtText(description.title));
    QList<QWidget *> order;
    for (const FormField &field : description.fields) {
        const QString label = qtText(withAccessKey(field.label, u"&"));
        switch (field.kind) {
        case FieldKind::Choices: {
            QVERIFY(!field.choices.empty());
            QVERIFY(field.leastChecked >= 1);
            for (const FormChoice &choice : field.choices) {
                auto *box = dialog.findChild<QCheckBox *>(qtText(choice.objectName));
                QVERIFY2(box, qPrintable(qtText(choice.objectName)));
                QCOMPARE(box->text(), qtText(choice.words));
                QCOMPARE(box->isChecked(), choice.checked);
                QCOMPARE(box->property("setNumber").toInt(), choice.value);
                order << box;
            }
            const QLabel *over = labelOf(&dialog, order.value(order.size() - field.choices.size()));
            QVERIFY(over);
            QCOMPARE(over->text(), label);
            break;
        }
        case FieldKind::Whole: {
            auto *number = dialog.findChild<QSpinBox *>(qtText(field.objectName));
            QVERIFY2(number, qPrintable(qtText(field.objectName)));
            QCOMPARE(number->minimum(), field.minimum);
            QCOMPARE(number->maximum(), field.maximum);
            if (field.initial)
                QCOMPARE(number->value(), *field.initial);
            QVERIFY(labelOf(&dialog, number));
            QCOMPARE(labelOf(&dialog, number)->text(), label);
            order << number;
            if (field.renew) {
                auto *renew = dialog.findChild<QPushButton *>(qtText(field.renew->objectName));
                QVERIFY(renew);
                QCOMPARE(renew->text(), qtText(field.renew->words));
                order << renew;
            }
            if (field.note) {
                auto *note = dialog.findChild<QLabel *>(qtText(field.note->objectName));
                QVERIFY(note);
                QCOMPARE(note->text(), qtText(field.note->words));
            }
            break;
        }
        case FieldKind::OneOf: {
            // A radio button an option, in a row after the label; Tab
            // comes to the chosen one, the arrows to the others.
            QVERIFY(!field.options.empty());
            QList<QRadioButton *> buttons;
            for (const FormOption &option : field.options) {
                auto *button = dialog.findChild<QRadioButton *>(qtText(option.objectName));
                QVERIFY2(button, qPrintable(qtText(option.objectName)));
                QCOMPARE(button->text(), qtText(option.words));
                QCOMPARE(button->isChecked(), option.value == field.chosen);
                if (!buttons.isEmpty())
                    QCOMPARE(button->y(), buttons.front()->y());
                buttons << button;
                if (button->isChecked())
                    order << button;
            }
            QVERIFY(labelOf(&dialog, buttons.front()));
            QCOMPARE(labelOf(&dialog, buttons.front())->text(), label);
            break;
        }
        case FieldKind::Check: {
            auto *box = dialog.findChild<QCheckBox *>(qtText(field.objectName));
            QVERIFY2(box, qPrintable(qtText(field.objectName)));
            QCOMPARE(box->text(), label);
            QCOMPARE(box->isChecked(), field.checked);
            order << box;
            break;
        }
        }
    }
    // Tab, as a hand presses it in the shown dialog.
    order.front()->setFocus(Qt::TabFocusReason);
    for (qsizetype k = 1; k < order.size(); ++k) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), order[k]);
    }
    for (const FormButton &described : {description.accept, description.reject}) {
        auto *button = dialog.findChild<QPushButton *>(qtText(described.objectName));
        QVERIFY2(button, qPrintable(qtText(described.objectName)));
        QCOMPARE(button->text(), qtText(described.words));
    }
    QVERIFY(dialog.findChild<QPushButton *>(qtText(description.accept.objectName))->isDefault());
}

// The field of part, in a description or a copy to change.
template<typename Form>
auto &fieldOf(Form &form, WorksheetField part)
{
    return *std::find_if(form.fields.begin(), form.fields.end(),
                         [part](const FormField &field) { return field.field == part; });
}

} // namespace

class TestWorksheetDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup() { m_dialog.reset(); }
    void aBoxForEachSet();
    void printingNeedsASet_data();
    void printingNeedsASet();
    void mnemonicsLeadToTheirFields_data();
    void mnemonicsLeadToTheirFields();
    void saysTheNumberPrintsTheSheetAgain();
    void agreesWithItsDescription();
    void drawsTheDescriptionItIsGiven();
    void requestsWhatItsFieldsHold();

private:
    QCheckBox *setBox(int number) const
    {
        return m_dialog->findChild<QCheckBox *>(u"set%1"_s.arg(number));
    }
    QPushButton *printButton() const { return m_dialog->findChild<QPushButton *>(u"print"_s); }

    std::unique_ptr<WorksheetDialog> m_dialog;
};

void TestWorksheetDialog::init()
{
    m_dialog = std::make_unique<WorksheetDialog>();
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowActive(m_dialog.get()));
}

void TestWorksheetDialog::aBoxForEachSet()
{
    const QList<QCheckBox *> boxes =
        m_dialog->findChildren<QCheckBox *>(QRegularExpression(u"^set\\d+$"_s));
    QCOMPARE(boxes.size(), qsizetype(problemSets().size()));
    for (const ProblemSet &set : problemSets()) {
        QCheckBox *box = setBox(set.number);
        QVERIFY(box);
        QCOMPARE(box->text(), nameOf(set));
        QCOMPARE(box->isChecked(), set.number == problemSets().front().number);
    }
    // The first set's box has the focus when the dialog opens.
    QCOMPARE(QApplication::focusWidget(), setBox(problemSets().front().number));
    const std::optional<WorksheetRequest> request = m_dialog->request();
    QVERIFY(request);
    QCOMPARE(request->setNumbers, std::vector<int>{problemSets().front().number});
}

void TestWorksheetDialog::printingNeedsASet_data()
{
    QTest::addColumn<QList<int>>("checked");
    QTest::newRow("none") << QList<int>{};
    QTest::newRow("set 2") << QList<int>{2};
    QTest::newRow("sets 3 and 1") << QList<int>{3, 1};
    QTest::newRow("all") << test::listedSetNumbers();
}

// Clicked as a hand clicks them, in any order: the print button is there
// for a sheet of at least one set, and Return prints only then; the
// request lists the sets in the order of the list.
void TestWorksheetDialog::printingNeedsASet()
{
    QFETCH(QList<int>, checked);
    const int first = problemSets().front().number;
    if (!checked.contains(first))
        click(setBox(first));
    for (int number : checked) {
        if (number != first)
            click(setBox(number));
    }
    std::vector<int> expected;
    for (const ProblemSet &set : problemSets()) {
        QCOMPARE(setBox(set.number)->isChecked(), checked.contains(set.number));
        if (checked.contains(set.number))
            expected.push_back(set.number);
    }
    QCOMPARE(printButton()->isEnabled(), !checked.isEmpty());
    QCOMPARE(m_dialog->entries().setNumbers, std::vector<double>(expected.begin(), expected.end()));
    // A request of no set there is none.
    const std::optional<WorksheetRequest> request = m_dialog->request();
    QCOMPARE(request.has_value(), !checked.isEmpty());
    if (request)
        QCOMPARE(request->setNumbers, expected);

    QSignalSpy accepted(m_dialog.get(), &QDialog::accepted);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(accepted.size(), checked.isEmpty() ? 0 : 1);
    QCOMPARE(m_dialog->isVisible(), checked.isEmpty());
}

void TestWorksheetDialog::mnemonicsLeadToTheirFields_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("label");
    QTest::newRow("Alt+S, the first set") << int(Qt::Key_S) << u"set1"_s << u"問題セット(&S)"_s;
    QTest::newRow("Alt+N, the problems") << int(Qt::Key_N) << u"problems"_s << u"問題の数(&N)"_s;
    QTest::newRow("Alt+B, the number") << int(Qt::Key_B) << u"seed"_s << u"番号(&B)"_s;
    QTest::newRow("Alt+G, the problems a page")
        << int(Qt::Key_G) << u"perPage3"_s << u"1ページの問題(&G)"_s;
    QTest::newRow("Alt+Y, the paper") << int(Qt::Key_Y) << u"paperA4"_s << u"用紙(&Y)"_s;
    QTest::newRow("Alt+C, the pupils") << int(Qt::Key_C) << u"pupils"_s << u"人数(&C)"_s;
}

// A label's mnemonic is its buddy's (and so shows underlined, not as
// "&B"), and Alt with its letter gives that field the focus.
void TestWorksheetDialog::mnemonicsLeadToTheirFields()
{
    QFETCH(int, key);
    QFETCH(QString, field);
    QFETCH(QString, label);
    QWidget *target = m_dialog->findChild<QWidget *>(field);
    QVERIFY(target);
    const QList<QLabel *> labels = m_dialog->findChildren<QLabel *>();
    const auto found = std::find_if(labels.begin(), labels.end(),
                                    [&](const QLabel *each) { return each->text() == label; });
    QVERIFY(found != labels.end());
    QCOMPARE((*found)->buddy(), target);

    // From elsewhere in the dialog.
    click(m_dialog->findChild<QCheckBox *>(u"answers"_s));
    QVERIFY(QApplication::focusWidget() != target);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), target);
}

void TestWorksheetDialog::saysTheNumberPrintsTheSheetAgain()
{
    const QLabel *line = m_dialog->findChild<QLabel *>(u"sameNumber"_s);
    QVERIFY(line);
    QVERIFY(line->isVisible());
    QCOMPARE(line->text(), u"同じ番号で、同じプリントをもう一度印刷できます。"_s);
}

void TestWorksheetDialog::agreesWithItsDescription()
{
    const WorksheetForm description = worksheetForm();
    QCOMPARE(description.fields.size(), std::size_t(7));
    compareWithDescription(*m_dialog, description);
    // The number opens as a new one, in its range.
    const FormField &seed = fieldOf(description, WorksheetField::Seed);
    QVERIFY(!seed.initial);
    const int value = m_dialog->findChild<QSpinBox *>(u"seed"_s)->value();
    QVERIFY(value >= seed.minimum && value <= seed.maximum);
}

// The dialog has no words, ranges or defaults of its own: another
// description draws another dialog.
void TestWorksheetDialog::drawsTheDescriptionItIsGiven()
{
    WorksheetForm description = worksheetForm();
    description.title = u"ほかのプリント";
    FormField &sets = fieldOf(description, WorksheetField::Sets);
    for (FormChoice &choice : sets.choices)
        choice.checked = choice.value == problemSets().back().number;
    sets.label = {u"セット", u'T'};
    FormField &problems = fieldOf(description, WorksheetField::Problems);
    problems.minimum = 2;
    problems.maximum = 5;
    problems.initial = 3;
    problems.label = {u"数", u'K'};
    fieldOf(description, WorksheetField::Answers).checked = false;
    FormField &seed = fieldOf(description, WorksheetField::Seed);
    seed.initial = 77;
    seed.note->words = u"ちがうことば";
    description.accept.words = u"はい";

    m_dialog = std::make_unique<WorksheetDialog>(description);
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowActive(m_dialog.get()));
    const WorksheetDialog &dialog = *m_dialog;
    compareWithDescription(dialog, description);
    const std::optional<WorksheetRequest> request = dialog.request();
    QVERIFY(request);
    QCOMPARE(request->setNumbers, std::vector<int>{problemSets().back().number});
    QCOMPARE(request->problems, 3);
    QCOMPARE(request->seed, 77u);
    QCOMPARE(request->answers, false);
}

void TestWorksheetDialog::requestsWhatItsFieldsHold()
{
    auto *problems = m_dialog->findChild<QSpinBox *>(u"problems"_s);
    auto *seed = m_dialog->findChild<QSpinBox *>(u"seed"_s);
    problems->selectAll();
    QTest::keyClicks(problems, QString::number(WorksheetRequest::MaxProblems));
    seed->selectAll();
    QTest::keyClicks(seed, QString::number(WorksheetRequest::MaxSeed));
    click(m_dialog->findChild<QCheckBox *>(u"answers"_s));
    click(setBox(problemSets().back().number));
    std::optional<WorksheetRequest> request = m_dialog->request();
    QVERIFY(request);
    QCOMPARE(request->setNumbers,
             (std::vector<int>{problemSets().front().number, problemSets().back().number}));
    QCOMPARE(request->problems, WorksheetRequest::MaxProblems);
    QCOMPARE(request->seed, WorksheetRequest::MaxSeed);
    QCOMPARE(request->answers, false);
    QCOMPARE(request->pupils, 1);
    QCOMPARE(request->paper, PaperSize::A4);
    QCOMPARE(request->perPage, 3);

    // B5 by a click, six a page by the arrows from three, a class of 35:
    // its last pupil's number is the largest, the first's 34 less.
    auto *b5 = m_dialog->findChild<QRadioButton *>(u"paperB5"_s);
    QTest::mouseClick(b5, Qt::LeftButton, {}, QPoint(8, b5->height() / 2));
    QVERIFY(b5->isChecked());
    QVERIFY(!m_dialog->findChild<QRadioButton *>(u"paperA4"_s)->isChecked());
    m_dialog->findChild<QRadioButton *>(u"perPage3"_s)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QVERIFY(m_dialog->findChild<QRadioButton *>(u"perPage6"_s)->isChecked());
    auto *pupils = m_dialog->findChild<QSpinBox *>(u"pupils"_s);
    pupils->selectAll();
    QTest::keyClicks(pupils, u"35"_s);
    QCOMPARE(seed->maximum(), int(WorksheetRequest::MaxSeed) - 34);
    request = m_dialog->request();
    QVERIFY(request);
    QCOMPARE(request->pupils, 35);
    QCOMPARE(request->paper, PaperSize::B5);
    QCOMPARE(request->perPage, 6);
    QCOMPARE(request->seed, WorksheetRequest::MaxSeed - 34);
    pupils->selectAll();
    QTest::keyClicks(pupils, u"1"_s);
    QCOMPARE(seed->maximum(), int(WorksheetRequest::MaxSeed));
}

QTEST_MAIN(TestWorksheetDialog)
#include "tst_worksheetdialog.moc"
