#include "OstrelCore/Services/ProcessRole.h"

namespace ostrel {

namespace {

struct RoleFacts {
    const char* raw;
    const char* label;
    const char* symbol;
};

const RoleFacts& facts(ProcessRole role)
{
    static const RoleFacts table[] = {
        {"tabs", "Tabs & web pages", "rectangle.stack"},
        {"extensions", "Extensions", "puzzlepiece.extension"},
        {"gpu", "Graphics (GPU)", "cpu"},
        {"network", "Network", "network"},
        {"media", "Audio & video", "play.rectangle"},
        {"storage", "Storage", "externaldrive"},
        {"otherServices", "Other services", "gearshape.2"},
        {"main", "The app itself", "app"},
    };
    static_assert(std::size(table) == allProcessRoles.size());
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

QString toString(ProcessRole role)
{
    return QString::fromLatin1(facts(role).raw);
}

template <>
std::optional<ProcessRole> fromString<ProcessRole>(const QString& raw)
{
    return caseWithRawValue(raw, allProcessRoles);
}

QString label(ProcessRole role)
{
    return QString::fromUtf8(facts(role).label);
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

} // namespace ostrel
