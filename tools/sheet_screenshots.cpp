// SPDX-License-Identifier: GPL-3.0-or-later
// Renders each sheet window to a PNG, for the documentation and for checking
// the layout by eye: sheet-screenshots DIR [SUFFIX]. The screen scale comes
// from the environment (QT_SCALE_FACTOR=2 for 200 %). Each sheet is shown
// with its model texts and marks, as after a Grade with the model held.

#include "banks/ProblemSet1.h"
#include "banks/ProblemSet2.h"
#include "banks/ProblemSet3.h"
#include "foundations/RandomSource.h"
#include "sheet/Appearance.h"
#include "sheet/ProblemBank.h"
#include "sheet/SheetWindow.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>

#include <cstdio>

using namespace Qt::Literals::StringLiterals;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    bunsho::prepareAppearance();
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: sheet-screenshots DIR [SUFFIX]\n");
        return 2;
    }
    const QDir dir(args[1]);
    const QString suffix = args.size() > 2 ? args[2] : QString();
    QDir().mkpath(dir.path());

    bunsho::ClockRandomSource random;
    random.seed(2026);
    const bunsho::ProblemBank *banks[] = {&bunsho::problemSet1(), &bunsho::problemSet2(),
                                          &bunsho::problemSet3()};
    for (const bunsho::ProblemBank *bank : banks) {
        bunsho::SheetWindow sheet(*bank, random);
        sheet.show();
        bunsho::SheetState &state = sheet.state();
        state.setInputText(bunsho::InputBox::Text1, state.modelExpression());
        state.setInputText(bunsho::InputBox::Text2, u"?"_s);
        state.grade();
        state.showModel();
        QApplication::processEvents();
        const QString file = dir.filePath(u"sheet%1%2.png"_s.arg(bank->setNumber()).arg(suffix));
        if (!sheet.grab().save(file)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            return 1;
        }
        std::printf("%s\n", qPrintable(file));
    }
    return 0;
}
