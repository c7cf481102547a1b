#pragma once

#include "OstrelCore/Models/AIProvider.h"
#include "OstrelCore/Web/HTTPRequest.h"
#include "OstrelCore/Web/ServiceFailure.h"

#include <QByteArray>
#include <QString>

// Requests to the cloud language models and the reading of their replies. Pure functions: nothing
// here touches the network, the settings or a thread's state.
namespace ostrel::AIRequest {

// Why a request could not be made or its reply read; the message is shown to the user as is.
struct Failure : ServiceFailure {
    using ServiceFailure::ServiceFailure;
};

// How long a request may wait for the service before it fails.
inline constexpr int timeoutMilliseconds = 30'000;
// The largest reply read: a few thousand tokens of text are far smaller, and a server that sends
// more must not fill the memory.
inline constexpr qint64 maximumReplySize = 1024 * 1024;

// One POST for `provider`. `model` falls back to the provider's default when blank; `baseURL` is
// read only for a custom server and must be an http or https address. Throws Failure.
HTTPRequest make(AIProvider provider, const QString& key, const QString& model, const QString& baseURL,
    const QString& system, const QString& user, int maxTokens);

// The cleaned, non-empty reply text of a response with `status` (0 when no web response came
// back) and `data`. Throws Failure with a sentence for the user.
QString parse(AIProvider provider, int status, const QByteArray& data);

// Model output without reasoning blocks, bold and underline markers or heading marks.
QString clean(const QString& text);

} // namespace ostrel::AIRequest
