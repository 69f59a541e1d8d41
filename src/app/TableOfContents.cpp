// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "TableOfContents.h"

#include "kit/Appearance.h"
#include "kit/ControlFactory.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace bunsho {

namespace {

constexpr Rgb Grey = 0xFF808080;
constexpr Rgb PaleGreen = 0xFFC0FFC0;
constexpr Rgb Green = 0xFF00FF00;
constexpr Rgb LightGrey = 0xFFE0E0E0;
constexpr int ClientWidth = 3225;
constexpr int ClientHeight = 3195;

constexpr ControlRow row(const char16_t *name, ControlKind kind, const char16_t *caption,
                         TwipsRect place, qreal points, Rgb background, unsigned look)
{
    const std::array<TwipsRect, 3> places{place, place, place};
    const FontStyle font{points, true};
    return {name, kind, caption, places, {font, font, font}, background, NoColour, look, 0b111};
}

// In tab order.
// clang-format off
constexpr ControlRow controls[] = {
    row(u"Command1", ControlKind::Button, u"1", {240, 120, 615, 495}, 12, PaleGreen, Plain),
    row(u"Command2", ControlKind::Button, u"2", {240, 720, 615, 495}, 12, PaleGreen, Plain),
    row(u"Command3", ControlKind::Button, u"3", {240, 1320, 615, 495}, 12, PaleGreen, Plain),
    row(u"Label1", ControlKind::Label, u"小4文章問題①", {1080, 120, 1935, 495}, 11.25, LightGrey, SingleBorder | Centred),
    row(u"Label2", ControlKind::Label, u"小4文章問題②", {1080, 720, 1935, 495}, 12, LightGrey, SingleBorder | Centred),
    row(u"Label3", ControlKind::Label, u"小4文章問題③", {1080, 1320, 1935, 495}, 12, LightGrey, SingleBorder | Centred),
    row(u"Command11", ControlKind::Button, u"終了", {720, 2040, 1935, 495}, 12, PaleGreen, Plain),
    row(u"Command4", ControlKind::Button, u"ホームページへようこそ", {240, 2640, 2775, 495}, 9, Green, Plain),
};
// clang-format on

} // namespace

TableOfContents::TableOfContents(QWidget *parent)
    : DrillWindow(u"Form20"_s, u"目次"_s, Grey, {9, true}, parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setClientSize(ClientWidth, ClientHeight);
    // No close button; a close from the window manager does what "終了" does.
    connect(this, &DrillWindow::closeAsked, this, &TableOfContents::endRequested);

    QWidget *previous = nullptr;
    for (const ControlRow &row : controls) {
        const QString caption = QString::fromUtf16(row.caption);
        QWidget *widget = row.kind == ControlKind::Label
            ? static_cast<QWidget *>(makeLabel(row, caption, this))
            : makeButton(row, caption, this);
        widget->setObjectName(QString::fromUtf16(row.name));
        widget->setFont(drillFont(row.font[0]));
        placeControl(widget, row, 0);
        if (auto *button = qobject_cast<QPushButton *>(widget)) {
            if (previous)
                setTabOrder(previous, button);
            previous = button;
        }
    }
    stackLabelsUnderControls(this);
    for (int set = 1; set <= 3; ++set) {
        auto *button = findChild<QPushButton *>(u"Command"_s + QString::number(set));
        button->setAccessibleDescription(u"小4文章問題%1をひらきます"_s.arg(set));
        connect(button, &QPushButton::clicked, this, [this, set] { Q_EMIT setChosen(set); });
    }
    connect(findChild<QPushButton *>(u"Command11"_s), &QPushButton::clicked, this,
            &TableOfContents::endRequested);
    connect(findChild<QPushButton *>(u"Command4"_s), &QPushButton::clicked, this,
            &TableOfContents::homePageRequested);
    findChild<QWidget *>(u"Command1"_s)->setFocus(Qt::TabFocusReason);

    // A worksheet to print, from the context menu or Ctrl+P; nothing on
    // the window itself changes.
    m_print = new QAction(u"プリント(&P)…"_s, this);
    m_print->setObjectName(u"printWorksheet"_s);
    m_print->setShortcut(QKeySequence::Print);
    m_print->setShortcutContext(Qt::WindowShortcut);
    connect(m_print, &QAction::triggered, this, &TableOfContents::printRequested);
    addAction(m_print);
}

void TableOfContents::contextMenuEvent(QContextMenuEvent *event)
{
    auto *menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(m_print);
    menu->popup(event->globalPos());
}

} // namespace bunsho
