// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A small HTTP server on 127.0.0.1 for the browser tests: /a, /b, /home and
// /search answer with a page titled A, B, Home and Search; /slow sends the
// start of a page and never finishes it; /flood changes its title as fast
// as it can for 15 seconds, then to "end N" (N: the changes made). It stops with the test.

#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

namespace bunsho::test {

class LocalWebServer : public QTcpServer
{
    Q_OBJECT

public:
    explicit LocalWebServer(QObject *parent = nullptr);
    ~LocalWebServer() override;

    QString url(const QString &path) const;
    int requests() const { return m_requests; }

protected:
    void incomingConnection(qintptr handle) override;

private:
    void answer(QTcpSocket *socket);

    QList<QPointer<QTcpSocket>> m_held; // /slow connections, kept open
    int m_requests = 0;
};

} // namespace bunsho::test
