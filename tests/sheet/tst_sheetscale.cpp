// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Every caption fits its control, at the screen scale this test is run with
// (ctest runs it at 100 %, 150 % and 200 % through QT_SCALE_FACTOR), and the
// window is really drawn at that scale.

#include "app/TableOfContents.h"
#include "browser/BrowserWindow.h"
#include "drill/ProblemBank.h"
#include "drill/Tally.h"
#include "foundations/RandomSource.h"
#include "kit/Appearance.h"
#include "kit/PromptLabel.h"
#include "sheet/SheetWindow.h"
#include "support/CoreTexts.h"
#include "support/FakeWebView.h"
#include "support/SetRows.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTest>

#include <functional>

using namespace Qt::Literals::StringLiterals;
using namespace bunsho;
using test::q;

namespace {

// Every caption of the window fits its control, and the window is drawn at
// the screen's scale.
void checkCaptions(QWidget *windowWidget, int controls)
{
    QWidget &window = *windowWidget;
    const qreal scale = window.devicePixelRatioF();
    const QPixmap picture = window.grab();
    QCOMPARE(picture.size(), (QSizeF(window.size()) * scale).toSize());

    int checked = 0;
    for (QLabel *label : window.findChildren<QLabel *>()) {
        const QString name = label->objectName();
        const QFontMetricsF metrics(label->font(), &window);
        // A bordered label draws its border on its own edge.
        if (label->frameShape() != QFrame::NoFrame)
            QCOMPARE(label->frameRect(), label->rect());
        if (label->text().isEmpty()) {
            // Nothing to fit: the hint's line before a Grade gives one,
            // each of which captionsFit shows in turn.
        } else if (auto *prompt = qobject_cast<PromptLabel *>(label)) {
            QVERIFY2(prompt->heightForWidth(prompt->width()) <= prompt->height(), qPrintable(name));
        } else {
            // The line box sits as the label aligns it; the baseline lies
            // one ascent below its top.
            const QRectF box = label->contentsRect();
            const Qt::Alignment align = label->alignment();
            const qreal lineTop = align & Qt::AlignBottom ? box.bottom() + 1 - metrics.height()
                : align & Qt::AlignVCenter ? box.top() + (box.height() - metrics.height()) / 2
                                           : box.top();
            const QRectF ink = metrics.tightBoundingRect(label->text())
                                   .translated(box.left(), lineTop + metrics.ascent());
            QVERIFY2(metrics.horizontalAdvance(label->text()) <= box.width(), qPrintable(name));
            // A glyph's ink may reach one pixel past its line box, as a
            // kanji's top does in these faces.
            QVERIFY2(QRectF(label->rect()).adjusted(-1, -1, 1, 1).contains(ink),
                     qPrintable(name
                                + u": ink %1,%2 %3x%4 in %5x%6"_s.arg(ink.x())
                                      .arg(ink.y())
                                      .arg(ink.width())
                                      .arg(ink.height())
                                      .arg(label->width())
                                      .arg(label->height())));
        }
        ++checked;
    }
    for (QPushButton *button : window.findChildren<QPushButton *>()) {
        const QFontMetricsF metrics(button->font(), &window);
        // Two pixels of the button's frame on either side stay clear.
        QVERIFY2(metrics.horizontalAdvance(button->text()) <= button->width() - 4,
                 qPrintable(button->objectName() + u' ' + button->text()));
        QVERIFY2(metrics.tightBoundingRect(button->text()).height() <= button->height() - 4,
                 qPrintable(button->objectName()));
        ++checked;
    }
    QCOMPARE(checked, controls);
}

} // namespace

class TestSheetScale : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { prepareAppearance(); }
    void captionsFit_data();
    void captionsFit();
    void contentsAndBrowserFit();
};

void TestSheetScale::captionsFit_data()
{
    test::addSetRows();
}

void TestSheetScale::captionsFit()
{
    QFETCH(int, set);
    ClockRandomSource random;
    // A tally at its widest that a day can bring: a hundredth problem
    // graded, with its praise.
    Tally tally;
    for (int k = 0; k < 99; ++k)
        tally.count(set, true);
    SheetWindow window(test::setNumbered(set), random, &tally);
    window.state().setInputText(InputBox::Answer, u"?");
    window.state().grade();
    QCOMPARE(q(window.state().praise()), u"100もん できたね！ よく できました。"_s);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const int controls =
        int(window.findChildren<QLabel *>().size() + window.findChildren<QPushButton *>().size());
    checkCaptions(&window, controls);

    // Every hint's line fits too, shown as a Grade gives it.
    SheetState &state = window.state();
    const auto left = [&] {
        const std::u16string &model = state.modelExpression();
        return model.substr(0, model.find(u'＝'));
    };
    const auto right = [&] {
        const std::u16string &model = state.modelExpression();
        return model.substr(model.find(u'＝') + 1);
    };
    const std::function<void()> writes[] = {
        [&] { state.setInputText(InputBox::Expression, {}); },
        [&] { state.setInputText(InputBox::Expression, u"×"); },
        [&] { state.setInputText(InputBox::Expression, u"1＋1＝3"); },
        [&] { state.setInputText(InputBox::Expression, u"(" + left() + u")＝" + right()); },
        [&] {
            state.setInputText(InputBox::Expression, state.modelExpression());
            state.setInputText(InputBox::Answer, {});
        },
        [&] {
            state.setInputText(InputBox::Expression, state.modelExpression());
            state.setInputText(InputBox::Answer, u"1" + state.modelAnswer());
        },
        [&] {
            state.setInputText(InputBox::Expression, state.modelExpression());
            state.setInputText(InputBox::Answer, state.modelAnswer() + u"個");
        },
    };
    QSet<QString> shown;
    for (const auto &write : writes) {
        write();
        state.grade();
        QVERIFY(state.hint() != Hint::None);
        shown.insert(QString::fromStdU16String(std::u16string(state.hintText())));
        checkCaptions(&window, controls);
        if (QTest::currentTestFailed())
            return;
    }
    QCOMPARE(shown.size(), int(std::size(Hints)));
    window.closeForGood();
}

void TestSheetScale::contentsAndBrowserFit()
{
    Tally tally;
    for (const ProblemSet &set : problemSets()) {
        for (int k = 0; k < 100; ++k)
            tally.count(set.number, true);
    }
    TableOfContents contents(&tally);
    contents.show();
    QVERIFY(QTest::qWaitForWindowExposed(&contents));
    // A button, a name and a tally a set, "終了", "ホームページへようこそ" and
    // "プリント(P)…".
    checkCaptions(&contents, int(3 * problemSets().size() + 3));
    if (QTest::currentTestFailed())
        return;
    contents.hide(); // closing would delete it: it is its own on close
    BrowserWindow browser(new test::FakeWebView);
    browser.show();
    QVERIFY(QTest::qWaitForWindowExposed(&browser));
    checkCaptions(&browser, 1);
}

QTEST_MAIN(TestSheetScale)
#include "tst_sheetscale.moc"
