#include "OstrelCore/Services/VoiceCommand.h"

namespace ostrel {

namespace {

constexpr const char* messageAppTexts[] = {"whatsapp", "messages"};
constexpr const char* musicServiceTexts[] = {"youtube", "spotify", "appleMusic"};
constexpr const char* closeKindTexts[] = {"any", "app", "tab", "window"};

static_assert(std::size(messageAppTexts) == allMessageApps.size());
static_assert(std::size(musicServiceTexts) == allMusicServices.size());
static_assert(std::size(closeKindTexts) == allCloseKinds.size());

template <typename Enum, std::size_t count>
QString textOf(Enum value, const char* const (&texts)[count])
{
    return QString::fromLatin1(texts[static_cast<std::size_t>(value)]);
}

} // namespace

QString toString(MessageApp app)
{
    return textOf(app, messageAppTexts);
}

template <>
std::optional<MessageApp> fromString<MessageApp>(const QString& raw)
{
    return caseWithRawValue(raw, allMessageApps);
}

QString toString(MusicService service)
{
    return textOf(service, musicServiceTexts);
}

template <>
std::optional<MusicService> fromString<MusicService>(const QString& raw)
{
    return caseWithRawValue(raw, allMusicServices);
}

QString toString(CloseKind kind)
{
    return textOf(kind, closeKindTexts);
}

template <>
std::optional<CloseKind> fromString<CloseKind>(const QString& raw)
{
    return caseWithRawValue(raw, allCloseKinds);
}

bool VoiceCommand::InBrowser::operator==(const InBrowser& other) const
{
    if (browser != other.browser)
        return false;
    if (!command || !other.command)
        return command == other.command;
    return *command == *other.command;
}

VoiceCommand VoiceCommand::inBrowser(QString browser, VoiceCommand command)
{
    return InBrowser{std::move(browser), std::make_shared<const VoiceCommand>(std::move(command))};
}

} // namespace ostrel
