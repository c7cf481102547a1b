#include "OstrelCore/Web/HTTPClient.h"

#include <QNetworkReply>

namespace ostrel {

namespace {

// Marks a reply that the caller stopped, to tell cancellation from a time-out: Qt reports both as
// an aborted operation.
constexpr char cancelledByCaller[] = "ostrelCancelledByCaller";
// The request's limit on the body's size, and the mark of a reply whose body outgrew it.
constexpr char bodyLimit[] = "ostrelBodyLimit";
constexpr char tooLarge[] = "ostrelTooLarge";

bool outgrewItsLimit(const QNetworkReply* reply, qint64 size)
{
    const QVariant limit = reply->property(bodyLimit);
    return limit.isValid() && size > limit.toLongLong();
}

HTTPClient::Result resultOf(QNetworkReply* reply)
{
    using Outcome = HTTPClient::Result::Outcome;
    HTTPClient::Result result;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const QNetworkReply::NetworkError error = reply->error();
    const bool aborted = error == QNetworkReply::OperationCanceledError || error == QNetworkReply::TimeoutError;

    if (reply->property(tooLarge).toBool() || outgrewItsLimit(reply, reply->bytesAvailable())) {
        result.outcome = Outcome::failed;
        result.description = QStringLiteral("The response was too large.");
    } else if (reply->property(cancelledByCaller).toBool()) {
        result.outcome = Outcome::cancelled;
        result.description = QStringLiteral("The request was cancelled.");
    } else if (aborted) {
        result.outcome = Outcome::timedOut;
        result.description = QStringLiteral("The request timed out.");
    } else if (status.isValid() || error == QNetworkReply::NoError) {
        result.outcome = Outcome::answered;
        result.status = status.toInt();
        result.body = reply->readAll();
        result.contentType = reply->rawHeader("Content-Type");
    } else {
        result.outcome = Outcome::failed;
        result.description = reply->errorString();
    }
    return result;
}

} // namespace

HTTPClient::Call::Call(QNetworkReply* reply)
    : m_reply(reply)
{
}

void HTTPClient::Call::cancel()
{
    if (!isRunning())
        return;
    m_reply->setProperty(cancelledByCaller, true);
    m_reply->abort();
}

bool HTTPClient::Call::isRunning() const
{
    return m_reply && m_reply->isRunning();
}

HTTPClient::HTTPClient(QObject* parent)
    : QObject(parent)
{
    m_network.setTransferTimeout(defaultTimeoutMilliseconds);
}

HTTPClient::~HTTPClient()
{
    // Callers own what their completions touch and may be gone already; drop the calls silently.
    for (QNetworkReply* reply : m_network.findChildren<QNetworkReply*>())
        reply->disconnect(this);
}

HTTPClient::Call HTTPClient::send(const HTTPRequest& request, Completion done)
{
    QNetworkReply* reply = m_network.sendCustomRequest(request.request, request.method, request.body);
    if (request.maximumBodySize >= 0) {
        reply->setProperty(bodyLimit, request.maximumBodySize);
        // The announced length ends an oversized reply before its body comes; the running count
        // ends one that announces nothing or lies. A body that arrived whole is judged at the end.
        const auto stopIfOver = [reply](qint64 size) {
            if (outgrewItsLimit(reply, size) && reply->isRunning()) {
                reply->setProperty(tooLarge, true);
                reply->abort();
            }
        };
        connect(reply, &QNetworkReply::metaDataChanged, reply,
            [reply, stopIfOver] { stopIfOver(reply->header(QNetworkRequest::ContentLengthHeader).toLongLong()); });
        connect(reply, &QNetworkReply::downloadProgress, reply,
            [stopIfOver](qint64 received, qint64) { stopIfOver(received); });
    }
    // Queued, so the completion never runs inside send() or cancel() (abort finishes at once).
    connect(
        reply, &QNetworkReply::finished, this,
        [reply, done = std::move(done)] {
            reply->deleteLater();
            done(resultOf(reply));
        },
        Qt::QueuedConnection);
    return Call(reply);
}

} // namespace ostrel
