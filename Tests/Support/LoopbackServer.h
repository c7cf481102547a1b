#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QUrl>

#include <functional>

// A one-purpose HTTP server on 127.0.0.1 at a free port: it reads each request whole and answers
// the n-th with the n-th response (the last one repeats); an empty response holds the request
// until `answerHeld`.
class LoopbackServer : public QObject {
public:
    struct Request {
        QByteArray method;
        QByteArray target;
        QMap<QByteArray, QByteArray> headers; // names lower-cased
        QByteArray body;
    };

    explicit LoopbackServer(QByteArray response)
        : LoopbackServer(QList<QByteArray> {std::move(response)})
    {
    }
    explicit LoopbackServer(QList<QByteArray> responses);

    // A complete response with a JSON (or other) body.
    static QByteArray response(int status, const QByteArray& body, const QByteArray& contentType = "application/json");
    static QByteArray redirect(const QUrl& location);

    QUrl url(const QString& path) const;
    const QList<Request>& requests() const { return m_requests; }
    // Answers, late, every request left unanswered so far.
    void answerHeld(const QByteArray& response);

private:
    void readFrom(class QTcpSocket* socket);

    QTcpServer m_server;
    QList<QByteArray> m_responses;
    QList<Request> m_requests;
    QList<QPointer<class QTcpSocket>> m_held;
};
