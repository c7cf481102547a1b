#pragma once

#include <QHashFunctions>
#include <QJsonObject>
#include <QString>
#include <optional>

namespace ostrel {

// A spoken shortcut: saying `trigger` writes `text` in its place.
struct Snippet {
    QString trigger;
    QString text;

    // Its identity in lists: the trigger lower-cased.
    QString id() const { return trigger.toLower(); }

    // An object with the keys "trigger" and "text".
    QJsonObject toJson() const;
    // None unless both keys hold texts.
    static std::optional<Snippet> fromJson(const QJsonObject& object);

    friend bool operator==(const Snippet&, const Snippet&) = default;
};

inline size_t qHash(const Snippet& snippet, size_t seed = 0)
{
    return qHashMulti(seed, snippet.trigger, snippet.text);
}

} // namespace ostrel
