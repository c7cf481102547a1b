#include "OstrelCore/Models/AppKind.h"

#include <QStringList>
#include <utility>

namespace ostrel {

namespace {

struct KindTexts {
    const char* label;
    const char* examples;
};

// In the order of the enumeration.
constexpr std::array<KindTexts, allCases<AppKind>.size()> texts {{
    {"Chats", "WhatsApp, Slack, Telegram, Discord, Signal"},
    {"Email", "Thunderbird, Evolution, Geary, Gmail"},
    {"Documents and notes", "LibreOffice Writer, Text Editor, Google Docs, Notion, Obsidian"},
    {"Everything else", "Any other app"},
}};

const KindTexts& textsOf(AppKind kind)
{
    return texts[static_cast<std::size_t>(kind)];
}

// Applications known by identifier, compared exactly. Linux applications reach these through the
// platform layer's identity table.
const std::array<std::pair<AppKind, QStringList>, 3>& knownApplications()
{
    static const std::array<std::pair<AppKind, QStringList>, 3> lists {{
        {AppKind::messaging,
            {"net.whatsapp.WhatsApp", "desktop.WhatsApp", "com.apple.MobileSMS", "com.tinyspeck.slackmacgap",
                "ru.keepcoder.Telegram", "org.telegram.desktop", "com.hnc.Discord", "org.whispersystems.signal-desktop",
                "com.microsoft.teams2", "com.microsoft.teams", "com.facebook.archon", "com.apple.FaceTime"}},
        {AppKind::email,
            {"com.apple.mail", "com.microsoft.Outlook", "com.readdle.smartemail-Mac", "com.superhuman.electron",
                "com.google.Gmail", "it.bloop.airmail2"}},
        {AppKind::documents,
            {"com.apple.Notes", "com.apple.iWork.Pages", "com.microsoft.Word", "notion.id", "md.obsidian",
                "com.apple.TextEdit", "com.craft.craft", "com.bear-writer.bear", "com.apple.reminders"}},
    }};
    return lists;
}

// Words of a lower-cased window title, in order of precedence; the first that occurs wins.
const std::array<std::pair<const char*, AppKind>, 12> titleWords {{
    {"gmail", AppKind::email},
    {"outlook", AppKind::email},
    {"inbox", AppKind::email},
    {"compose mail", AppKind::email},
    {"whatsapp", AppKind::messaging},
    {"slack", AppKind::messaging},
    {"telegram", AppKind::messaging},
    {"discord", AppKind::messaging},
    {"messenger", AppKind::messaging},
    {"google docs", AppKind::documents},
    {"notion", AppKind::documents},
    {"docs.google.com", AppKind::documents},
}};

} // namespace

QString label(AppKind kind)
{
    return QString::fromUtf8(textsOf(kind).label);
}

QString examples(AppKind kind)
{
    return QString::fromUtf8(textsOf(kind).examples);
}

ToneStyle defaultTone(AppKind kind)
{
    return kind == AppKind::messaging ? ToneStyle::casual : ToneStyle::formal;
}

AppKind appKindOf(const std::optional<QString>& bundleID, const std::optional<QString>& windowTitle)
{
    if (!bundleID)
        return AppKind::other;
    for (const auto& [kind, identifiers] : knownApplications()) {
        if (identifiers.contains(*bundleID))
            return kind;
    }
    if (!windowTitle)
        return AppKind::other;
    const QString title = windowTitle->toLower();
    for (const auto& [word, kind] : titleWords) {
        if (title.contains(QLatin1String(word)))
            return kind;
    }
    return AppKind::other;
}

} // namespace ostrel
