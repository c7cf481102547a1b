#pragma once

#include "Support/LoopbackServer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

// A chat-completions reply of an OpenAI-compatible server whose one message is `content`.
inline QByteArray chatReply(const QString& content)
{
    const QJsonObject message {
        {QStringLiteral("role"), QStringLiteral("assistant")}, {QStringLiteral("content"), content}};
    const QJsonArray choices {QJsonObject {{QStringLiteral("message"), message}}};
    return LoopbackServer::response(200, QJsonDocument(QJsonObject {{QStringLiteral("choices"), choices}}).toJson());
}
