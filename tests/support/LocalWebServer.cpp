// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/LocalWebServer.h"

namespace bunsho::test {

LocalWebServer::LocalWebServer(QObject *parent)
    : QTcpServer(parent)
{
    listen(QHostAddress::LocalHost, 0);
}

LocalWebServer::~LocalWebServer()
{
    for (const QPointer<QTcpSocket> &socket : std::as_const(m_held)) {
        if (socket)
            socket->abort();
    }
}

QString LocalWebServer::url(const QString &path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(path);
}

void LocalWebServer::incomingConnection(qintptr handle)
{
    auto *socket = new QTcpSocket(this);
    socket->setSocketDescriptor(handle);
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
        if (socket->property("answered").toBool())
            return;
        if (!socket->peek(8192).contains("\r\n\r\n"))
            return;
        socket->setProperty("answered", true);
        answer(socket);
    });
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
}

void LocalWebServer::answer(QTcpSocket *socket)
{
    ++m_requests;
    const QByteArray request = socket->readAll();
    const QByteArray path = request.split(' ').value(1);
    static const QHash<QByteArray, QByteArray> titles{
        {"/a", "A"}, {"/b", "B"}, {"/home", "Home"}, {"/search", "Search"}};
    if (path == "/slow") {
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: 100000\r\n\r\n"
                      "<html><head><title>Slow</title></head><body>");
        m_held.append(socket);
        return;
    }
    if (path == "/flood") {
        // A hostile page: its caption changes as fast as it can, for 15
        // seconds, then reads "end" and the number of changes.
        const QByteArray body = "<html><head><title>flood</title></head><body><script>\n"
                                "let n = 0;\n"
                                "const until = Date.now() + 15000;\n"
                                "function flood() {\n"
                                "    for (let k = 0; k < 20; ++k)\n"
                                "        document.title = 't' + (++n);\n"
                                "    if (Date.now() < until)\n"
                                "        setTimeout(flood, 0);\n"
                                "    else\n"
                                "        document.title = 'end ' + n;\n"
                                "}\n"
                                "flood();\n"
                                "</script></body></html>";
        socket->write(
            "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: "
            + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        socket->disconnectFromHost();
        return;
    }
    const auto title = titles.constFind(path);
    const QByteArray body = title == titles.cend()
        ? QByteArray("<html><head><title>Missing</title></head></html>")
        : "<html><head><title>" + *title + "</title></head><body>" + *title + "</body></html>";
    const QByteArray status = title == titles.cend() ? "404 Not Found" : "200 OK";
    socket->write("HTTP/1.1 " + status
                  + "\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: "
                  + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
    socket->disconnectFromHost();
}

} // namespace bunsho::test
