#include "OstrelCore/Web/AIRequest.h"

#include "OstrelCore/Support/Trim.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

#include <optional>

namespace ostrel::AIRequest {

namespace {

const QString anthropicEndpoint = QStringLiteral("https://api.anthropic.com/v1/messages");
const QString geminiModelsBase = QStringLiteral("https://generativelanguage.googleapis.com/v1beta/models/");
const QString exampleServerAddress = QStringLiteral("http://localhost:11434/v1");

QString chatCompletionsBase(AIProvider provider, const QString& customBase)
{
    switch (provider) {
    case AIProvider::openAI: return QStringLiteral("https://api.openai.com/v1");
    case AIProvider::sarvam: return QStringLiteral("https://api.sarvam.ai/v1");
    case AIProvider::openRouter: return QStringLiteral("https://openrouter.ai/api/v1");
    default: return customBase;
    }
}

QString trimmedOfSpacesAndTabs(const QString& text)
{
    return Trim::characters(text, u" \t");
}

// The chat-completions address under a base. Only web addresses are accepted: the key travels in
// a header, and a user's server address must not send it to a file or another kind of handler.
QUrl chatCompletionsURL(QString base)
{
    if (base.endsWith(u'/'))
        base.chop(1);
    const QUrl url(base + QStringLiteral("/chat/completions"), QUrl::StrictMode);
    const QString scheme = url.scheme();
    if (!url.isValid() || (scheme != u"http" && scheme != u"https") || url.host().isEmpty()) {
        throw Failure(QStringLiteral("Add the server address in Settings (for example %1).").arg(exampleServerAddress));
    }
    return url;
}

QJsonObject message(const QString& role, const QString& content)
{
    return {{QStringLiteral("role"), role}, {QStringLiteral("content"), content}};
}

QJsonArray textParts(const QString& text)
{
    return {QJsonObject {{QStringLiteral("text"), text}}};
}

// The texts of every object in `array` that has one, joined without separators.
QString joinedTexts(const QJsonArray& array)
{
    QString joined;
    for (const QJsonValue& element : array) {
        const QJsonValue text = element.toObject().value(QStringLiteral("text"));
        if (text.isString())
            joined += text.toString();
    }
    return joined;
}

QString replyText(AIProvider provider, const QJsonObject& body)
{
    switch (provider) {
    case AIProvider::anthropic: return joinedTexts(body.value(QStringLiteral("content")).toArray());
    case AIProvider::gemini: {
        const QJsonObject candidate = body.value(QStringLiteral("candidates")).toArray().at(0).toObject();
        const QJsonObject content = candidate.value(QStringLiteral("content")).toObject();
        return joinedTexts(content.value(QStringLiteral("parts")).toArray());
    }
    default: {
        const QJsonObject choice = body.value(QStringLiteral("choices")).toArray().at(0).toObject();
        return choice.value(QStringLiteral("message")).toObject().value(QStringLiteral("content")).toString();
    }
    }
}

// The service's own explanation. A blank one counts as none, so the user never sees an empty sentence.
std::optional<QString> serviceMessage(const QJsonObject& body)
{
    const QJsonValue error = body.value(QStringLiteral("error"));
    const QJsonValue candidates[] = {
        error.toObject().value(QStringLiteral("message")),
        error,
        body.value(QStringLiteral("message")),
    };
    for (const QJsonValue& candidate : candidates) {
        if (candidate.isString() && !candidate.toString().trimmed().isEmpty())
            return candidate.toString();
    }
    return std::nullopt;
}

} // namespace

HTTPRequest make(AIProvider provider, const QString& key, const QString& model, const QString& baseURL,
    const QString& system, const QString& user, int maxTokens)
{
    const QString trimmedModel = trimmedOfSpacesAndTabs(model);
    const QString modelName = trimmedModel.isEmpty() ? defaultModel(provider) : trimmedModel;

    QUrl url;
    QJsonObject body;
    QList<std::pair<QByteArray, QString>> headers;
    switch (provider) {
    case AIProvider::none: throw Failure(QStringLiteral("No AI is connected."));
    case AIProvider::anthropic:
        url = QUrl(anthropicEndpoint);
        headers = {{"x-api-key", key}, {"anthropic-version", QStringLiteral("2023-06-01")}};
        body = {
            {QStringLiteral("model"), modelName},
            {QStringLiteral("max_tokens"), maxTokens},
            {QStringLiteral("system"), system},
            {QStringLiteral("messages"), QJsonArray {message(QStringLiteral("user"), user)}},
        };
        break;
    case AIProvider::gemini: {
        // Characters a URL path allows stay as they are; everything else is percent-encoded.
        const QByteArray encodedModel = QUrl::toPercentEncoding(modelName, "!$&'()*+,-./:=@_~");
        url = QUrl(geminiModelsBase + QString::fromLatin1(encodedModel) + QStringLiteral(":generateContent"));
        headers = {{"x-goog-api-key", key}};
        body = {
            {QStringLiteral("systemInstruction"), QJsonObject {{QStringLiteral("parts"), textParts(system)}}},
            {QStringLiteral("contents"),
                QJsonArray {QJsonObject {
                    {QStringLiteral("role"), QStringLiteral("user")}, {QStringLiteral("parts"), textParts(user)}}}},
            {QStringLiteral("generationConfig"), QJsonObject {{QStringLiteral("maxOutputTokens"), maxTokens}}},
        };
        break;
    }
    case AIProvider::openAI:
    case AIProvider::sarvam:
    case AIProvider::openRouter:
    case AIProvider::custom:
        url = chatCompletionsURL(chatCompletionsBase(provider, trimmedOfSpacesAndTabs(baseURL)));
        if (provider == AIProvider::sarvam)
            headers = {{"api-subscription-key", key}};
        else if (!key.isEmpty()) // a local server may need no key
            headers = {{"Authorization", QStringLiteral("Bearer ") + key}};
        body = {
            {QStringLiteral("model"), modelName},
            {QStringLiteral("max_tokens"), maxTokens},
            {QStringLiteral("messages"),
                QJsonArray {message(QStringLiteral("system"), system), message(QStringLiteral("user"), user)}},
        };
        break;
    }

    HTTPRequest request
        = HTTPRequest::keyedPost(url, QJsonDocument(body).toJson(QJsonDocument::Compact), timeoutMilliseconds);
    request.maximumBodySize = maximumReplySize;
    request.request.setRawHeader("Content-Type", "application/json");
    for (const auto& [name, value] : headers)
        request.request.setRawHeader(name, value.toUtf8());
    return request;
}

QString parse(AIProvider provider, int status, const QByteArray& data)
{
    // Anything but an object (an HTML error page, an array) reads as an empty object.
    const QJsonObject body = QJsonDocument::fromJson(data).object();
    if (isSuccessStatus(status)) {
        const QString text = clean(replyText(provider, body));
        if (text.isEmpty())
            throw Failure(QStringLiteral("The AI service sent an empty reply."));
        return text;
    }

    const std::optional<QString> said = serviceMessage(body);
    switch (status) {
    case 401:
    case 403: throw Failure(QStringLiteral("The API key was refused. Check it in Settings › Notch."));
    case 404:
        throw Failure(QStringLiteral("That model wasn't found") + (said ? QStringLiteral(": ") + *said : QString())
            + QStringLiteral(". Check the model name in Settings."));
    case 429: throw Failure(QStringLiteral("The AI service says too many requests or no credit left."));
    default: throw Failure(said.value_or(QStringLiteral("The AI service answered with error %1.").arg(status)));
    }
}

QString clean(const QString& text)
{
    static const QString open = QStringLiteral("<think>");
    static const QString close = QStringLiteral("</think>");

    QString result = text;
    for (qsizetype start = result.indexOf(open); start >= 0; start = result.indexOf(open)) {
        const qsizetype end = result.indexOf(close, start + open.size());
        result.remove(start, end < 0 ? result.size() - start : end + close.size() - start);
    }
    result.remove(QStringLiteral("**"));
    result.remove(QStringLiteral("__"));

    QStringList lines = result.split(u'\n');
    for (QString& line : lines) {
        if (!line.startsWith(u'#'))
            continue;
        qsizetype marks = 0;
        while (marks < line.size() && (line[marks] == u'#' || line[marks] == u' '))
            ++marks;
        line.remove(0, marks);
    }
    return lines.join(u'\n').trimmed();
}

} // namespace ostrel::AIRequest
