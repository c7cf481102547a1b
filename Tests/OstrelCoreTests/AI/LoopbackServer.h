#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QTcpServer>
#include <QUrl>

#include <functional>

// A one-purpose HTTP server on 127.0.0.1 at a free port: it reads each request whole and answers
// it with a fixed response, or never answers when the response is empty.
class LoopbackServer : public QObject {
public:
    struct Request {
        QByteArray method;
        QByteArray target;
        QMap<QByteArray, QByteArray> headers; // names lower-cased
        QByteArray body;
    };

    explicit LoopbackServer(QByteArray response);

    // A complete response with a JSON (or other) body.
    static QByteArray response(int status, const QByteArray& body,
                               const QByteArray& contentType = "application/json");

    QUrl url(const QString& path) const;
    const QList<Request>& requests() const { return m_requests; }

private:
    void readFrom(class QTcpSocket* socket);

    QTcpServer m_server;
    QByteArray m_response;
    QList<Request> m_requests;
};

// Runs the event loop until `done` holds or `timeoutMs` passes; returns whether it holds.
bool waitUntil(const std::function<bool()>& done, int timeoutMs = 10'000);
