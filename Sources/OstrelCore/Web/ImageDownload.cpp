#include "OstrelCore/Web/ImageDownload.h"

namespace ostrel {

std::optional<HTTPRequest> ImageDownload::request(const QUrl& address, int timeoutMilliseconds, qint64 maximumBytes)
{
    if (!address.isValid() || address.scheme() != QLatin1String("https") || address.host().isEmpty())
        return std::nullopt;
    HTTPRequest get = HTTPRequest::get(address, timeoutMilliseconds);
    get.request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    get.maximumBodySize = maximumBytes;
    return get;
}

bool ImageDownload::accepts(int status, const QByteArray& contentType)
{
    return isSuccessStatus(status) && contentType.trimmed().toLower().startsWith("image/");
}

} // namespace ostrel
