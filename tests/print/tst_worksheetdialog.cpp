// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The プリント dialog as a teacher meets it, offscreen: a box for each
// listed set, the first checked; printing needs one checked at least, and
// a sheet of several takes them in the order of the list; the labels'
// mnemonics lead to their fields (Alt+B to the sheet's number); a line
// says that the same number prints the same sheet again.

#include "print/WorksheetDialog.h"
#include "sets/ProblemSets.h"
#include "support/SetRows.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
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
    QCOMPARE(m_dialog->request().setNumbers, std::vector<int>{problemSets().front().number});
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
    QCOMPARE(m_dialog->request().setNumbers, expected);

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

QTEST_MAIN(TestWorksheetDialog)
#include "tst_worksheetdialog.moc"
