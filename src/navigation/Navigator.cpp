// SPDX-License-Identifier: GPL-3.0-or-later
#include "Navigator.h"

#include "BrowserOpener.h"
#include "TableOfContents.h"
#include "banks/ProblemSets.h"
#include "sheet/SheetWindow.h"

namespace bunsho {

Navigator::Navigator(RandomSource &random, BrowserOpener &browser, QObject *parent)
    : QObject(parent)
    , m_random(random)
    , m_browser(browser)
{
}

Navigator::~Navigator()
{
    shutdown();
}

void Navigator::start()
{
    openSheet(1);
}

void Navigator::show(QWidget *window)
{
    m_current = window;
    window->show();
}

void Navigator::openSheet(int setNumber)
{
    if (auto *contents = qobject_cast<TableOfContents *>(m_current.data()))
        contents->closeContents(); // deleted once this handler is done
    auto *sheet = new SheetWindow(problemSet(setNumber), m_random);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    connect(sheet, &SheetWindow::closeRequested, this, &Navigator::openContents);
    show(sheet);
}

void Navigator::openContents()
{
    if (auto *sheet = qobject_cast<SheetWindow *>(m_current.data()))
        sheet->closeSheet(); // its state is gone with it
    auto *contents = new TableOfContents;
    connect(contents, &TableOfContents::setChosen, this, &Navigator::openSheet);
    connect(contents, &TableOfContents::endRequested, this, &Navigator::end);
    connect(contents, &TableOfContents::homePageRequested, this, [this] { m_browser.openHomePage(); });
    show(contents);
}

void Navigator::end()
{
    // Everything disappears at once, the browser windows included; nothing
    // runs afterwards but the end of the event loop.
    m_browser.closeAll();
    if (auto *contents = qobject_cast<TableOfContents *>(m_current.data()))
        contents->hide();
    Q_EMIT ended();
}

void Navigator::shutdown()
{
    delete m_current.data();
    m_current = nullptr;
}

} // namespace bunsho
