#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSslServer>
#include <QTemporaryDir>
#include <QUrl>

// A web server over TLS on 127.0.0.1 at a free port, with a certificate made for the test and
// trusted by this process. It answers each request target (path and query) with the response
// given for its path, or 404.
class TlsStub : public QObject {
public:
    TlsStub();
    bool isListening() const { return m_server.isListening(); }

    // A complete response; `body` may be large.
    static QByteArray response(int status, const QByteArray& contentType, const QByteArray& body);
    void answer(const QString& path, QByteArray response) { m_responses.insert(path, std::move(response)); }

    QUrl url(const QString& path = {}) const;
    // The request targets received, in order.
    const QList<QByteArray>& requests() const { return m_requests; }

private:
    void serve(class QSslSocket* socket);

    QTemporaryDir m_folder;
    QSslServer m_server;
    QHash<QString, QByteArray> m_responses;
    QList<QByteArray> m_requests;
};
