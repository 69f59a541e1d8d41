// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "FakeWebView.h"

#include <QComboBox>

namespace bunsho::test {

QStringList entries(const QComboBox *box)
{
    QStringList list;
    for (int k = 0; k < box->count(); ++k)
        list << box->itemText(k);
    return list;
}

FakeWebView::FakeWebView()
    : m_widget(new QWidget)
{
    // A web view takes the focus, from a click or Tab.
    m_widget->setFocusPolicy(Qt::StrongFocus);
}

FakeWebView::~FakeWebView()
{
    delete m_widget.data();
}

void FakeWebView::navigate(const QString &address)
{
    calls << QStringLiteral("Navigate ") + address;
}

void FakeWebView::stop()
{
    calls << QStringLiteral("Stop");
    endLoad();
}

void FakeWebView::startLoad()
{
    if (m_loading)
        return;
    m_loading = true;
    Q_EMIT loadingChanged(true);
}

void FakeWebView::endLoad()
{
    if (!m_loading)
        return;
    m_loading = false;
    Q_EMIT loadingChanged(false);
}

void FakeWebView::setPageTitle(const QString &title)
{
    if (title == m_title)
        return;
    m_title = title;
    Q_EMIT titleChanged(m_title);
}

void FakeWebView::moveWithinPage(const QString &address)
{
    m_address = address;
    Q_EMIT addressChanged(m_address);
}

void FakeWebView::complete(const QString &pageAddress, const QString &pageTitle)
{
    startLoad();
    m_address = pageAddress;
    Q_EMIT addressChanged(m_address);
    setPageTitle(pageTitle);
    endLoad();
}

} // namespace bunsho::test
