// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "TableOfContents.h"

#include "drill/Tally.h"
#include "kit/ControlFactory.h"
#include "kit/CoreText.h"
#include "layout/ContentsLayout.h"
#include "sets/ProblemSets.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

namespace bunsho {

TableOfContents::TableOfContents(const Tally *tally, QWidget *parent)
    : TableOfContents(contentsLayout(), tally, parent)
{
}

TableOfContents::TableOfContents(const ContentsLayout &layout, const Tally *tally, QWidget *parent)
    : DrillWindow(qtText(layout.objectName), qtText(layout.caption), layout.background,
                  layout.windowFont, parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setClientSize(layout.clientWidth, layout.clientHeight);
    // No close button; a close from the window manager does what "終了" does.
    connect(this, &DrillWindow::closeAsked, this, &TableOfContents::endRequested);

    // Made in the order of the layout: the sets' buttons, their names, then
    // "終了", "ホームページへようこそ" and "プリント(P)…".
    std::vector<std::pair<QWidget *, const ControlRow *>> placed;
    const auto add = [&placed](auto *widget, const ControlRow &row) {
        placeControl(widget, row);
        placed.emplace_back(widget, &row);
        return widget;
    };
    std::vector<QPushButton *> setButtons;
    for (const ContentsLayout::SetRows &set : layout.sets) {
        QPushButton *button = add(makeButton(set.button, this), set.button);
        button->setAccessibleDescription(qtText(set.buttonDescription));
        connect(button, &QPushButton::clicked, this,
                [this, number = set.setNumber] { Q_EMIT setChosen(number); });
        setButtons.push_back(button);
    }
    for (const ContentsLayout::SetRows &set : layout.sets)
        add(makeLabel(set.label, this), set.label);
    // The tallies change only on a sheet, never while the table is open.
    for (const ContentsLayout::SetRows &set : layout.sets) {
        QLabel *line = add(makeLabel(set.tally, this), set.tally);
        if (tally)
            line->setText(qtText(tallyText(tally->of(set.setNumber))));
    }
    connect(add(makeButton(layout.quit, this), layout.quit), &QPushButton::clicked, this,
            &TableOfContents::endRequested);
    connect(add(makeButton(layout.homePage, this), layout.homePage), &QPushButton::clicked, this,
            &TableOfContents::homePageRequested);
    // "プリント(P)…", which Alt+P presses as well.
    const ContentsLayout::KeyedButton &print = layout.printButton;
    QPushButton *printButton = add(makeButton(print.row, this), print.row);
    printButton->setText(qtText(withAccessKey(print.words, u"&")));
    printButton->setAccessibleName(qtText(print.accessibleName));
    printButton->setAccessibleDescription(qtText(print.accessibleDescription));
    connect(printButton, &QPushButton::clicked, this, &TableOfContents::printRequested);
    setTabChain(std::move(placed));
    stackLabelsUnderControls(this);
    if (!setButtons.empty())
        setButtons.front()->setFocus(Qt::TabFocusReason);

    // A worksheet to print, from the context menu or Ctrl+P as from the
    // button; nothing on the window itself changes.
    m_print = new QAction(qtText(withAccessKey(layout.printWorksheet.words, u"&")), this);
    m_print->setObjectName(qtText(layout.printWorksheet.objectName));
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
