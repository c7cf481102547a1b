#include "OstrelCore/Models/AppSettings.h"

#include "OstrelCore/Support/Trim.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>

namespace ostrel {

namespace {

// Every field with its key in the stored document, in declaration order.
template <typename Settings, typename Visit>
void forEachField(Settings& s, Visit&& visit)
{
    visit("userName", s.userName);
    visit("welcomeCompleted", s.welcomeCompleted);
    visit("launchAtLoginApplied", s.launchAtLoginApplied);
    visit("openAtLogin", s.openAtLogin);
    visit("breakRemindersEnabled", s.breakRemindersEnabled);
    visit("breakAfterMinutes", s.breakAfterMinutes);
    visit("awayMinutes", s.awayMinutes);
    visit("nudgeRepeatMinutes", s.nudgeRepeatMinutes);
    visit("snoozeMinutes", s.snoozeMinutes);
    visit("openOnHover", s.openOnHover);
    visit("menuBarItemEnabled", s.menuBarItemEnabled);
    visit("menuBarShowsWorkTime", s.menuBarShowsWorkTime);
    visit("showPeeks", s.showPeeks);
    visit("liveNotch", s.liveNotch);
    visit("musicInNotch", s.musicInNotch);
    visit("levelsInNotch", s.levelsInNotch);
    visit("dailyRecapEnabled", s.dailyRecapEnabled);
    visit("dailyRecapMinute", s.dailyRecapMinute);
    visit("tourCompleted", s.tourCompleted);
    visit("tourDismissed", s.tourDismissed);
    visit("clipboardShortcut", s.clipboardShortcut);
    visit("autoPaste", s.autoPaste);
    visit("screenshotShelfEnabled", s.screenshotShelfEnabled);
    visit("copyScreenshots", s.copyScreenshots);
    visit("mascotEnabled", s.mascotEnabled);
    visit("mascotMinutes", s.mascotMinutes);
    visit("moodCheckIns", s.moodCheckIns);
    visit("mascotStays", s.mascotStays);
    visit("talkKey", s.talkKey);
    visit("talkHoldSeconds", s.talkHoldSeconds);
    visit("onlineAnswers", s.onlineAnswers);
    visit("aiProvider", s.aiProvider);
    visit("aiModel", s.aiModel);
    visit("aiBaseURL", s.aiBaseURL);
    visit("dictionaryWords", s.dictionaryWords);
    visit("toneByApp", s.toneByApp);
    visit("snippets", s.snippets);
    visit("meetingSuggestions", s.meetingSuggestions);
    visit("keepMeetingAudio", s.keepMeetingAudio);
    visit("notificationIconLookups", s.notificationIconLookups);
    visit("notificationIconPromptSeen", s.notificationIconPromptSeen);
    visit("speechLanguage", s.speechLanguage);
    visit("hinglishOutput", s.hinglishOutput);
    visit("learnFromCorrections", s.learnFromCorrections);
    visit("learnedFixes", s.learnedFixes);
    visit("fixCounts", s.fixCounts);
    visit("emailApp", s.emailApp);
    visit("shelfLimit", s.shelfLimit);
    visit("clipboardHistoryEnabled", s.clipboardHistoryEnabled);
    visit("clipboardLimit", s.clipboardLimit);
    visit("recordingSyncClap", s.recordingSyncClap);
    visit("saveVoiceNotesToMovies", s.saveVoiceNotesToMovies);
    visit("notificationHistoryEnabled", s.notificationHistoryEnabled);
    visit("notificationExcludedApps", s.notificationExcludedApps);
    visit("historyDays", s.historyDays);
}

// The JSON form of each field type.
QJsonValue toJson(const QString& value)
{
    return value;
}
QJsonValue toJson(bool value)
{
    return value;
}
QJsonValue toJson(qint64 value)
{
    return value;
}
QJsonValue toJson(double value)
{
    return value;
}
QJsonValue toJson(const Snippet& value)
{
    return value.toJson();
}
template <RawValueEnum Enum>
QJsonValue toJson(Enum value)
{
    return toString(value);
}
template <typename T>
QJsonValue toJson(const QList<T>& list)
{
    QJsonArray array;
    for (const T& element : list)
        array.append(toJson(element));
    return array;
}
template <typename T>
QJsonValue toJson(const QMap<QString, T>& map)
{
    QJsonObject object;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        object.insert(it.key(), toJson(it.value()));
    return object;
}

// Reading a field type back: `out` changes only when the whole value reads as the type.
bool read(const QJsonValue& json, QString& out)
{
    if (!json.isString())
        return false;
    out = json.toString();
    return true;
}
bool read(const QJsonValue& json, bool& out)
{
    if (!json.isBool())
        return false;
    out = json.toBool();
    return true;
}
bool read(const QJsonValue& json, qint64& out)
{
    // A whole number in range; a fraction is no integer.
    const double number = json.toDouble();
    if (!json.isDouble() || number != std::trunc(number) || std::fabs(number) >= 9.2e18)
        return false;
    out = json.toInteger();
    return true;
}
bool read(const QJsonValue& json, double& out)
{
    if (!json.isDouble())
        return false;
    out = json.toDouble();
    return true;
}
bool read(const QJsonValue& json, Snippet& out)
{
    const std::optional<Snippet> snippet = json.isObject() ? Snippet::fromJson(json.toObject()) : std::nullopt;
    if (!snippet)
        return false;
    out = *snippet;
    return true;
}
template <RawValueEnum Enum>
bool read(const QJsonValue& json, Enum& out)
{
    const std::optional<Enum> value = json.isString() ? fromString<Enum>(json.toString()) : std::nullopt;
    if (!value)
        return false;
    out = *value;
    return true;
}
template <typename T>
bool read(const QJsonValue& json, QList<T>& out)
{
    if (!json.isArray())
        return false;
    QList<T> list;
    for (const QJsonValue element : json.toArray()) {
        if (!read(element, list.emplace_back()))
            return false;
    }
    out = std::move(list);
    return true;
}
template <typename T>
bool read(const QJsonValue& json, QMap<QString, T>& out)
{
    if (!json.isObject())
        return false;
    QMap<QString, T> map;
    const QJsonObject object = json.toObject();
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        if (!read(it.value(), map[it.key()]))
            return false;
    }
    out = std::move(map);
    return true;
}

} // namespace

const AppSettings& AppSettings::defaults()
{
    static const AppSettings settings;
    return settings;
}

qint64 AppSettings::keptHistoryDays() const
{
    return std::clamp<qint64>(historyDays, 0, longestHistoryDays);
}

qint64 AppSettings::awayThresholdMinutes() const
{
    return std::max<qint64>(awayMinutes, 1);
}

QByteArray AppSettings::encode() const
{
    QJsonObject document;
    forEachField(
        *this, [&](const char* key, const auto& value) { document.insert(QLatin1String(key), toJson(value)); });
    return QJsonDocument(document).toJson(QJsonDocument::Compact);
}

AppSettings AppSettings::decode(const QByteArray& data)
{
    AppSettings settings;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(data, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return settings;
    const QJsonObject stored = document.object();
    forEachField(settings, [&](const char* key, auto& field) {
        const auto found = stored.constFind(QLatin1String(key));
        if (found != stored.constEnd())
            read(*found, field);
    });
    return settings;
}

QString AppSettings::firstName() const
{
    const QStringList words = Trim::spacesAndTabs(userName).split(u' ', Qt::SkipEmptyParts);
    return words.isEmpty() ? QString() : words.first();
}

ToneStyle AppSettings::tone(AppKind kind) const
{
    const auto entry = toneByApp.constFind(toString(kind));
    if (entry == toneByApp.cend())
        return defaultTone(kind);
    return fromString<ToneStyle>(*entry).value_or(defaultTone(kind));
}

size_t qHash(const AppSettings& settings, size_t seed)
{
    // The document holds every field, with the keys of its objects in order, so equal records
    // give equal bytes.
    return qHash(settings.encode(), seed);
}

} // namespace ostrel
