#include "Support/LoopbackServer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTcpSocket>
#include <QTimer>

#include <optional>
#include <utility>

namespace {

// The request at the front of `buffer` once it has fully arrived (headers and Content-Length body).
std::optional<LoopbackServer::Request> takeRequest(QByteArray& buffer)
{
    const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return std::nullopt;
    LoopbackServer::Request request;
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
    request.method = requestLine.value(0);
    request.target = requestLine.value(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0)
            request.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
    }
    const qsizetype length = request.headers.value("content-length", "0").toLongLong();
    const qsizetype total = headerEnd + 4 + length;
    if (buffer.size() < total)
        return std::nullopt;
    request.body = buffer.mid(headerEnd + 4, length);
    buffer.remove(0, total);
    return request;
}

} // namespace

LoopbackServer::LoopbackServer(QList<QByteArray> responses)
    : m_responses(std::move(responses))
{
    if (!m_server.listen(QHostAddress::LocalHost, 0))
        qFatal("loopback server cannot listen: %s", qPrintable(m_server.errorString()));
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
        }
    });
}

QByteArray LoopbackServer::response(int status, const QByteArray& body, const QByteArray& contentType)
{
    return "HTTP/1.1 " + QByteArray::number(status) + " Status\r\nContent-Type: " + contentType
        + "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

QByteArray LoopbackServer::redirect(const QUrl& location)
{
    return "HTTP/1.1 307 Temporary Redirect\r\nLocation: " + location.toEncoded()
        + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
}

QUrl LoopbackServer::url(const QString& path) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path));
}

void LoopbackServer::answerHeld(const QByteArray& response)
{
    for (const QPointer<QTcpSocket>& socket : std::exchange(m_held, {})) {
        if (socket)
            socket->write(response);
    }
}

void LoopbackServer::readFrom(QTcpSocket* socket)
{
    QByteArray buffer = socket->property("buffer").toByteArray() + socket->readAll();
    while (std::optional<Request> request = takeRequest(buffer)) {
        const QByteArray response = m_responses.value(std::min(m_requests.size(), m_responses.size() - 1));
        m_requests.append(*request);
        if (!response.isEmpty())
            socket->write(response);
        else
            m_held.append(socket);
    }
    socket->setProperty("buffer", buffer);
}
