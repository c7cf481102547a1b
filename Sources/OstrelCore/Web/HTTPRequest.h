#pragma once

#include <QByteArray>
#include <QNetworkRequest>
#include <QUrl>

namespace ostrel {

// One web request as a value: built by pure code, sent by HTTPClient. The request carries its
// address, headers and time-out (QNetworkRequest::transferTimeout).
struct HTTPRequest {
    QByteArray method;
    QNetworkRequest request;
    QByteArray body;
    // The largest response body accepted, in bytes; a larger one ends the request as failed
    // before it is read whole. Negative: no limit.
    qint64 maximumBodySize = -1;

    // A GET of `url` that gives up after `timeoutMs`.
    static HTTPRequest get(const QUrl& url, int timeoutMs)
    {
        HTTPRequest get {"GET", QNetworkRequest(url), {}};
        get.request.setTransferTimeout(timeoutMs);
        return get;
    }

    // A POST whose headers carry the user's key. A redirect may not take the key to another origin.
    static HTTPRequest keyedPost(const QUrl& url, QByteArray body, int timeoutMs)
    {
        HTTPRequest post {"POST", QNetworkRequest(url), std::move(body)};
        post.request.setTransferTimeout(timeoutMs);
        post.request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
        return post;
    }
};

// Whether an HTTP status says the server did what was asked (2xx).
inline bool isSuccessStatus(int status)
{
    return status >= 200 && status < 300;
}

} // namespace ostrel
