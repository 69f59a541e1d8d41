// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "DrillWindow.h"

#include "Appearance.h"
#include "ControlFactory.h"
#include "DisplayPlatform.h"

#include <QCloseEvent>

namespace bunsho {

DrillWindow::DrillWindow(const QString &objectName, const QString &caption, Rgb background,
                         const FontStyle &font, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(objectName);
    setWindowTitle(caption);
    setAutoFillBackground(true);
    paintRole(this, QPalette::Window, background);
    setFont(drillFont(font));
}

void DrillWindow::closeForGood()
{
    m_closing = true;
    setEnabled(false);
    close();
}

void DrillWindow::setClientSize(int widthTwips, int heightTwips)
{
    setFixedSize(twipsToRect({0, 0, widthTwips, heightTwips}, this).size());
}

void DrillWindow::closeEvent(QCloseEvent *event)
{
    if (m_closing) {
        event->accept();
        return;
    }
    event->ignore();
    QMetaObject::invokeMethod(this, &DrillWindow::closeAsked, Qt::QueuedConnection);
}

void DrillWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    if (!windowSystemPlacesWindows())
        centreOnScreen(this);
    shownFirst();
}

} // namespace bunsho
