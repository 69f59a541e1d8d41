// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Navigator.h"

#include "BrowserOpener.h"
#include "TableOfContents.h"
#include "print/WorksheetDialog.h"
#include "sets/ProblemSets.h"
#include "sheet/SheetWindow.h"

#include <utility>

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
    // The program opens on the first set's sheet.
    openSheet(problemSets().front().number);
}

void Navigator::show(QWidget *window)
{
    m_current = window;
    window->show();
}

bool Navigator::isCurrent(const QObject *window) const
{
    return window && window == m_current.data();
}

void Navigator::closeCurrent()
{
    // Deleted once the handler that asked for the move is done; until then
    // it is hidden and takes no input.
    if (auto *window = qobject_cast<DrillWindow *>(m_current.data()))
        window->closeForGood(); // a sheet's state is gone with it
    m_closed.removeIf([](const QPointer<QWidget> &window) { return window.isNull(); });
    if (m_current)
        m_closed.append(m_current);
    m_current = nullptr;
}

// Every request is checked against the window that sent it: a click that
// was queued on a window before it closed (a double click, a burst of
// presses while the program was busy) reaches a window that is no longer
// the open one, and moves nothing.
void Navigator::openSheet(int setNumber)
{
    const ProblemSet *set = findProblemSet(setNumber);
    if (!set)
        return;
    closeCurrent();
    auto *sheet = new SheetWindow(*set, m_random, &m_tally);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    connect(sheet, &SheetWindow::closeRequested, this, [this, sheet] {
        if (isCurrent(sheet))
            openContents();
    });
    show(sheet);
}

void Navigator::openContents()
{
    closeCurrent();
    auto *contents = new TableOfContents(&m_tally);
    connect(contents, &TableOfContents::setChosen, this, [this, contents](int setNumber) {
        if (isCurrent(contents))
            openSheet(setNumber);
    });
    connect(contents, &TableOfContents::endRequested, this, [this, contents] {
        if (isCurrent(contents))
            end();
    });
    connect(contents, &TableOfContents::homePageRequested, this, [this, contents] {
        if (isCurrent(contents))
            m_browser.openHomePage();
    });
    connect(contents, &TableOfContents::printRequested, this, [this, contents] {
        if (isCurrent(contents))
            askForWorksheet(contents);
    });
    show(contents);
}

void Navigator::end()
{
    // Everything disappears at once, the browser windows included; nothing
    // runs afterwards but the end of the event loop. The table of contents
    // goes first: the browser process may take a moment to end.
    closeCurrent();
    m_browser.closeAll();
    Q_EMIT ended();
}

void Navigator::shutdown()
{
    delete m_current.data();
    m_current = nullptr;
    // Closed windows whose deletion the event loop did not reach.
    for (const QPointer<QWidget> &window : std::exchange(m_closed, {}))
        delete window.data();
}

} // namespace bunsho
