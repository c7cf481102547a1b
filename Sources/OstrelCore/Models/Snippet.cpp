#include "OstrelCore/Models/Snippet.h"

namespace ostrel {

namespace {

const QString triggerKey = QStringLiteral("trigger");
const QString textKey = QStringLiteral("text");

} // namespace

QJsonObject Snippet::toJson() const
{
    return QJsonObject {{triggerKey, trigger}, {textKey, text}};
}

std::optional<Snippet> Snippet::fromJson(const QJsonObject& object)
{
    const QJsonValue trigger = object.value(triggerKey);
    const QJsonValue text = object.value(textKey);
    if (!trigger.isString() || !text.isString())
        return std::nullopt;
    return Snippet {trigger.toString(), text.toString()};
}

} // namespace ostrel
