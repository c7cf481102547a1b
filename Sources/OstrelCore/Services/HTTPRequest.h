#pragma once

#include <QByteArray>
#include <QNetworkRequest>

namespace ostrel {

// One web request as a value: built by pure code, sent by HTTPClient. The request carries its
// address, headers and time-out (QNetworkRequest::transferTimeout).
struct HTTPRequest {
    QByteArray method;
    QNetworkRequest request;
    QByteArray body;
};

} // namespace ostrel
