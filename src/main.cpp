// SPDX-License-Identifier: GPL-3.0-or-later
// 小4文章問題: starts on the sheet of problem set 1.

#include "banks/ProblemSet1.h"
#include "foundations/RandomSource.h"
#include "sheet/Appearance.h"
#include "sheet/SheetWindow.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    bunsho::prepareAppearance();

    bunsho::ClockRandomSource random;
    bunsho::SheetWindow sheet(bunsho::problemSet1(), random);
    QObject::connect(&sheet, &bunsho::SheetWindow::closeRequested, &app, &QApplication::quit);
    sheet.show();
    return app.exec();
}
