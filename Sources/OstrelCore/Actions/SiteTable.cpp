#include "OstrelCore/Actions/SiteTable.h"

#include "OstrelCore/Actions/AppMatcher.h"

namespace ostrel {

const std::map<QString, QUrl>& SiteTable::sites()
{
    static const std::map<QString, QUrl> table = [] {
        const std::pair<const char*, const char*> rows[] = {
            {"gmail", "https://mail.google.com"},
            {"google mail", "https://mail.google.com"},
            {"youtube", "https://www.youtube.com"},
            {"google", "https://www.google.com"},
            {"chatgpt", "https://chatgpt.com"},
            {"chat gpt", "https://chatgpt.com"},
            {"claude", "https://claude.ai"},
            {"instagram", "https://www.instagram.com"},
            {"facebook", "https://www.facebook.com"},
            {"twitter", "https://x.com"},
            {"x", "https://x.com"},
            {"linkedin", "https://www.linkedin.com"},
            {"netflix", "https://www.netflix.com"},
            {"amazon", "https://www.amazon.in"},
            {"flipkart", "https://www.flipkart.com"},
            {"github", "https://github.com"},
            {"google drive", "https://drive.google.com"},
            {"drive", "https://drive.google.com"},
            {"google docs", "https://docs.google.com"},
            {"google sheets", "https://sheets.google.com"},
            {"google calendar", "https://calendar.google.com"},
            {"calendar web", "https://calendar.google.com"},
            {"whatsapp web", "https://web.whatsapp.com"},
            {"outlook", "https://outlook.live.com"},
            {"maps", "https://maps.google.com"},
            {"google maps", "https://maps.google.com"},
            {"spotify web", "https://open.spotify.com"},
            {"hotstar", "https://www.hotstar.com"},
        };
        std::map<QString, QUrl> result;
        for (const auto& [name, address] : rows)
            result.emplace(QString::fromLatin1(name), QUrl(QString::fromLatin1(address)));
        return result;
    }();
    return table;
}

const std::map<QString, QString>& SiteTable::browserApps()
{
    static const std::map<QString, QString> table {
        {QStringLiteral("chrome"), QStringLiteral("Google Chrome")},
        {QStringLiteral("safari"), QStringLiteral("Safari")},
        {QStringLiteral("firefox"), QStringLiteral("Firefox")},
        {QStringLiteral("arc"), QStringLiteral("Arc")},
        {QStringLiteral("brave"), QStringLiteral("Brave Browser")},
        {QStringLiteral("edge"), QStringLiteral("Microsoft Edge")},
        {QStringLiteral("opera"), QStringLiteral("Opera")},
    };
    return table;
}

std::optional<QUrl> SiteTable::site(const QString& spoken)
{
    const auto& table = sites();
    auto found = table.find(spoken);
    if (found == table.end()) {
        QStringList keys;
        for (const auto& [key, address] : table)
            keys << key;
        const std::optional<QString> key = AppMatcher::best(spoken, keys);
        if (!key)
            return std::nullopt;
        found = table.find(*key);
    }
    return found->second;
}

QString SiteTable::capitalized(const QString& text)
{
    QString result = text.toLower();
    bool wordStart = true;
    for (QChar& character : result) {
        if (character.isSpace()) {
            wordStart = true;
        } else if (wordStart) {
            character = character.toUpper();
            wordStart = false;
        }
    }
    return result;
}

} // namespace ostrel
