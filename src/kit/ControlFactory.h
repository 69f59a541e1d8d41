// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Widgets from the rows of a layout table: labels, text boxes, buttons and
// frames with their objectName, caption, colours, font and look, and their
// place in twips at the window's logical DPI. The sheets and the table of
// contents build their controls with these.

#include "layout/ControlRow.h"

#include <QPalette>
#include <QRect>

#include <utility>
#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace bunsho {

// Sets one colour role of a widget's palette; NoColour leaves it alone.
void paintRole(QWidget *widget, QPalette::ColorRole role, Rgb colour);

// A label (a PromptLabel when it wraps), opaque, plain text.
QLabel *makeLabel(const ControlRow &row, QWidget *parent);
// Gives a text box its name, face, text, border, alignment and colours.
void styleTextBox(QLineEdit *edit, const ControlRow &row);
QPushButton *makeButton(const ControlRow &row, QWidget *parent);
QGroupBox *makeFrame(const ControlRow &row, QWidget *parent);

// A place in twips as logical pixels of the widget's screen.
QRect twipsToRect(const TwipsRect &twips, const QWidget *widget);

// Places a control from its row; a label sized to its caption or growing
// downward is sized here too.
void placeControl(QWidget *widget, const ControlRow &row);

// Chains the focus through the controls in the order of their rows' tab
// places; controls outside the tab order are left alone.
void setTabChain(std::vector<std::pair<QWidget *, const ControlRow *>> controls);

// Stacks the window's labels under its other controls, keeping their own
// order: a text box or button that a label overlaps draws over it.
void stackLabelsUnderControls(QWidget *window);

// Places a window that is about to show in the centre of its screen's
// available area; a window larger than that area keeps its top-left corner
// on the screen.
void centreOnScreen(QWidget *window);

} // namespace bunsho
