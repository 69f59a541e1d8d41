// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "PupilInput.h"

#include <QTest>
#include <QWidget>
#include <QWindow>

namespace bunsho::test {

namespace {

QWindow *windowOf(QWidget *widget)
{
    return widget->window()->windowHandle();
}

QPoint centreInWindow(QWidget *widget)
{
    return widget->mapTo(widget->window(), widget->rect().center());
}

} // namespace

void click(QWidget *widget, Qt::MouseButton button)
{
    QTest::mouseClick(windowOf(widget), button, {}, centreInWindow(widget));
}

void press(QWidget *widget, Qt::MouseButton button)
{
    QTest::mousePress(windowOf(widget), button, {}, centreInWindow(widget));
}

void release(QWidget *widget, Qt::MouseButton button)
{
    QTest::mouseRelease(windowOf(widget), button, {}, centreInWindow(widget));
}

void key(QWidget *window, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(windowOf(window), key, modifiers);
}

void keyPress(QWidget *window, Qt::Key key)
{
    QTest::keyPress(windowOf(window), key);
}

void keyRelease(QWidget *window, Qt::Key key)
{
    QTest::keyRelease(windowOf(window), key);
}

void type(QWidget *window, const QString &ascii)
{
    for (QChar c : ascii)
        QTest::keyClick(windowOf(window), char(c.toLatin1()));
}

} // namespace bunsho::test
