#include "OstrelCore/Speech/SarvamSpeech.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace ostrel::SarvamSpeech {

QUrl endpoint()
{
    return QUrl(QStringLiteral("https://api.sarvam.ai/speech-to-text"));
}

HTTPRequest request(const QByteArray& wav, const QString& key, const QString& mode, const QString& boundary)
{
    const QByteArray separator = "--" + boundary.toUtf8() + "\r\n";
    const std::pair<QByteArray, QByteArray> fields[] = {
        {"model", "saaras:v3"},
        {"mode", mode.toUtf8()},
        {"language_code", "unknown"},
    };

    QByteArray body;
    for (const auto& [name, value] : fields) {
        body += separator;
        body += "Content-Disposition: form-data; name=\"" + name + "\"\r\n\r\n";
        body += value + "\r\n";
    }
    body += separator;
    body += "Content-Disposition: form-data; name=\"file\"; filename=\"speech.wav\"\r\n";
    body += "Content-Type: audio/wav\r\n\r\n";
    body += wav;
    body += "\r\n--" + boundary.toUtf8() + "--\r\n";

    HTTPRequest result = HTTPRequest::keyedPost(endpoint(), body, timeoutMilliseconds);
    result.maximumBodySize = maximumReplySize;
    result.request.setRawHeader("api-subscription-key", key.toUtf8());
    result.request.setRawHeader("Content-Type", "multipart/form-data; boundary=" + boundary.toUtf8());
    return result;
}

QString parse(int status, const QByteArray& data)
{
    // Anything but an object reads as an empty object.
    const QJsonObject body = QJsonDocument::fromJson(data).object();
    if (isSuccessStatus(status))
        return body.value(QStringLiteral("transcript")).toString().trimmed();

    switch (status) {
    case 401:
    case 403: throw Failure(QStringLiteral("Sarvam refused the API key. Check it in Settings › Notch."));
    case 429: throw Failure(QStringLiteral("Sarvam says too many requests or no credit left."));
    default: {
        // A blank message counts as none, so the user never sees an empty sentence.
        const QString said = body.value(QStringLiteral("error")).toObject().value(QStringLiteral("message")).toString();
        if (!said.trimmed().isEmpty())
            throw Failure(said);
        throw Failure(QStringLiteral("Sarvam answered with error %1.").arg(status));
    }
    }
}

} // namespace ostrel::SarvamSpeech
