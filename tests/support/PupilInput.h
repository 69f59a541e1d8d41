// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Mouse and keys as the platform delivers them: every event goes to the
// widget's top-level window through the window system interface, and Qt
// picks the receiver itself (the widget under the pointer for the mouse,
// the focus widget for keys), as for a pupil's real input. A test names a
// widget only to say where the pointer is.

#include <QString>
#include <Qt>

class QWidget;

namespace bunsho::test {

void click(QWidget *widget, Qt::MouseButton button = Qt::LeftButton);
void press(QWidget *widget, Qt::MouseButton button = Qt::LeftButton);
void release(QWidget *widget, Qt::MouseButton button = Qt::LeftButton);

// Keys to whatever has the focus in the window of widget.
void key(QWidget *window, Qt::Key key, Qt::KeyboardModifiers modifiers = {});
void keyPress(QWidget *window, Qt::Key key);
void keyRelease(QWidget *window, Qt::Key key);
// Printable ASCII, key by key.
void type(QWidget *window, const QString &ascii);

} // namespace bunsho::test
