#include "OstrelCore/Monitor/ProcessRole.h"

#include <algorithm>
#include <array>

namespace ostrel {

namespace {

struct RoleFacts {
    const char* label;
    const char* symbol;
};

const RoleFacts& facts(ProcessRole role)
{
    static const RoleFacts table[] = {
        {"Tabs & web pages", "rectangle.stack"},
        {"Extensions", "puzzlepiece.extension"},
        {"Graphics (GPU)", "cpu"},
        {"Network", "network"},
        {"Audio & video", "play.rectangle"},
        {"Storage", "externaldrive"},
        {"Other services", "gearshape.2"},
        {"The app itself", "app"},
    };
    static_assert(std::size(table) == allCases<ProcessRole>.size());
    return table[static_cast<std::size_t>(role)];
}

// The text after "--<name>=" in the first argument that starts so.
std::optional<QString> value(const QStringList& arguments, QLatin1StringView name)
{
    const QString prefix = QStringLiteral("--") + name + QLatin1Char('=');
    for (const QString& argument : arguments) {
        if (argument.startsWith(prefix))
            return argument.mid(prefix.size());
    }
    return std::nullopt;
}

ProcessRole utilityRole(const QStringList& arguments)
{
    const QString sub = value(arguments, QLatin1StringView("utility-sub-type")).value_or(QString()).toLower();
    if (sub.contains(QLatin1StringView("network")))
        return ProcessRole::network;
    for (const char* word : {"audio", "video", "media", "cdm"}) {
        if (sub.contains(QLatin1StringView(word)))
            return ProcessRole::media;
    }
    if (sub.contains(QLatin1StringView("storage")))
        return ProcessRole::storage;
    return ProcessRole::otherServices;
}

} // namespace

QString label(ProcessRole role)
{
    return QString::fromUtf8(facts(role).label);
}

QString label(ProcessRole role, bool isBrowser)
{
    if (role == ProcessRole::tabs && !isBrowser)
        return QStringLiteral("Windows & views");
    return label(role);
}

QString symbol(ProcessRole role)
{
    return QString::fromLatin1(facts(role).symbol);
}

ProcessRole classify(const QStringList& arguments)
{
    const std::optional<QString> type = value(arguments, QLatin1StringView("type"));
    if (!type)
        return ProcessRole::main;
    if (*type == QLatin1StringView("renderer")) {
        return arguments.join(QLatin1Char(' ')).contains(QLatin1StringView("--extension-process"))
            ? ProcessRole::extensions
            : ProcessRole::tabs;
    }
    if (*type == QLatin1StringView("gpu-process"))
        return ProcessRole::gpu;
    if (*type == QLatin1StringView("utility"))
        return utilityRole(arguments);
    return ProcessRole::otherServices;
}

bool isBrowserIdentifier(const QString& identifier)
{
    static const std::array<QString, 9> families {QStringLiteral("chrome"), QStringLiteral("chromium"),
        QStringLiteral("edgemac"), QStringLiteral("brave"), QStringLiteral("vivaldi"), QStringLiteral("opera"),
        QStringLiteral("thebrowser"), QStringLiteral("yandex"), QStringLiteral("comet")};
    const QString lower = identifier.toLower();
    return std::any_of(families.begin(), families.end(), [&](const QString& word) { return lower.contains(word); });
}

} // namespace ostrel
