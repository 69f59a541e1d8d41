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

void FakeWebView::complete(const QString &pageUrl, const QString &title)
{
    url = pageUrl;
    name = title;
    isBusy = false;
    Q_EMIT navigateComplete();
    Q_EMIT downloadComplete();
}

} // namespace bunsho::test
