#pragma once

#include "OstrelCore/Web/HTTPRequest.h"
#include "OstrelCore/Web/ServiceFailure.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

// The remote speech-to-text service that transcribes Hinglish: its request and the reading of its
// reply. Pure functions; sending is the caller's.
namespace ostrel::SarvamSpeech {

// Why the service gave no transcript; the message is shown to the user as is.
struct Failure : ServiceFailure {
    using ServiceFailure::ServiceFailure;
};

QUrl endpoint();
// The longest audio sent in one request.
inline constexpr double maxSeconds = 29.5;
// How long a request may wait for the service before it fails.
inline constexpr int timeoutMilliseconds = 30'000;
// The largest reply read; the transcript of half a minute of speech is far smaller.
inline constexpr qint64 maximumReplySize = 1024 * 1024;

// One multipart POST of a WAV recording, asking for the output `mode`. `boundary` separates the
// parts and must not occur in the recording; callers make a fresh one per request.
HTTPRequest request(const QByteArray& wav, const QString& key, const QString& mode, const QString& boundary);

// The transcript of a response with `status` (0 when no web response came back) and `data`.
// A successful status never throws; any other throws Failure.
QString parse(int status, const QByteArray& data);

} // namespace ostrel::SarvamSpeech
