#pragma once

#include "OstrelCore/Web/HTTPRequest.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <optional>

namespace ostrel {

// The online icon lookup's rules: the store search request for an application's name, the
// choice of artwork among its results, what artwork reply is accepted, and the cache file name.
struct AppIconSearch {
    // The largest search reply or artwork image accepted, in bytes.
    static constexpr qint64 maximumReplySize = 2 * 1024 * 1024;
    static constexpr int timeoutMilliseconds = 20'000;

    // GET `endpoint` with the path "/search" and term, entity "software", country and limit 8.
    static HTTPRequest request(const QUrl& endpoint, const QString& name, const QString& country);
    // The artwork address of the result whose title is the name, or continues it with ":", " -",
    // " –", " —" or " |"; none when the body is not a result list or nothing matches.
    static std::optional<QUrl> bestMatch(const QString& name, const QByteArray& body);
    // "<hash of the key>.png": names from outside never become file names.
    static QString cacheFileName(const QString& key);
};

} // namespace ostrel
