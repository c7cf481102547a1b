#pragma once

#include "OstrelCore/Web/HTTPRequest.h"

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QNetworkReply;

namespace ostrel {

// Sends web requests for the features that talk to remote services. It lives on one thread (the
// main thread in the application) and calls back there, always from the event loop: never inside
// send() or cancel(). Each request's own time-out applies. Headers are never logged: they carry keys.
class HTTPClient : public QObject {
    Q_OBJECT

public:
    struct Result {
        enum class Outcome {
            answered, // the server sent a response, whatever its status
            timedOut, // nothing arrived within the request's time-out
            cancelled, // Call::cancel() stopped it
            failed, // no response: no network, refused connection, TLS failure …
        };
        Outcome outcome = Outcome::failed;
        int status = 0; // the web status code; 0 when no web response came back
        QByteArray body; // the response body, also for error statuses
        QByteArray contentType; // the response's Content-Type header, as sent
        QString description; // why there is no response, for the user; empty when answered
    };
    using Completion = std::function<void(const Result&)>;

    // The time-out of a request that sets none of its own.
    static constexpr int defaultTimeoutMilliseconds = 60'000;

    // A request in flight. Copies refer to the same request; a finished one ignores cancel().
    class Call {
    public:
        Call() = default;
        // Stops the request; its completion then reports `cancelled`.
        void cancel();
        bool isRunning() const;

    private:
        friend class HTTPClient;
        explicit Call(QNetworkReply* reply);
        QPointer<QNetworkReply> m_reply;
    };

    explicit HTTPClient(QObject* parent = nullptr);
    // Requests still running are dropped without calling back.
    ~HTTPClient() override;

    // Sends `request`; `done` runs exactly once, unless this client is destroyed first.
    Call send(const HTTPRequest& request, Completion done);

private:
    QNetworkAccessManager m_network;
};

} // namespace ostrel
