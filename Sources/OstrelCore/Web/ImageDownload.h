#pragma once

#include "OstrelCore/Web/HTTPRequest.h"

#include <QByteArray>
#include <QUrl>

#include <optional>

namespace ostrel {

// A picture fetched from the web for display: only over TLS, also through redirects, and never
// larger than the caller allows.
struct ImageDownload {
    // A GET of `address`, or none unless it is a web address over TLS.
    static std::optional<HTTPRequest> request(const QUrl& address, int timeoutMilliseconds, qint64 maximumBytes);
    // Whether a reply may be decoded: a success status and an image content type.
    static bool accepts(int status, const QByteArray& contentType);
};

} // namespace ostrel
