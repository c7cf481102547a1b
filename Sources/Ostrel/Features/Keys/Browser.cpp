#include "Ostrel/Features/Keys/Browser.h"

#include "Platform/Linux/KnownApplications.h"

#include <QFile>
#include <QStandardPaths>

namespace ostrel {

namespace {

// The desktop entry that mimeapps.list at `path` names first for web addresses, if any.
std::optional<QString> webHandlerIn(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    bool defaults = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            defaults = line == QLatin1String("[Default Applications]");
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (!defaults || equals < 0)
            continue;
        const QString type = line.left(equals).trimmed();
        if (type != QLatin1String("x-scheme-handler/https") && type != QLatin1String("x-scheme-handler/http"))
            continue;
        const QString entry = line.mid(equals + 1).section(QLatin1Char(';'), 0, 0).trimmed();
        if (!entry.isEmpty())
            return entry;
    }
    return std::nullopt;
}

} // namespace

std::optional<QString> Browser::defaultBrowser()
{
    // The user's and the system's lists, most important first, as the desktop reads them.
    QStringList lists;
    for (const QString& folder : QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation))
        lists << folder + QStringLiteral("/mimeapps.list");
    for (const QString& folder : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        lists << folder + QStringLiteral("/applications/mimeapps.list");
    for (const QString& list : std::as_const(lists)) {
        if (std::optional<QString> entry = webHandlerIn(list)) {
            if (entry->endsWith(QLatin1String(".desktop")))
                entry->chop(8);
            return platform::KnownApplications::identifier(*entry);
        }
    }
    return std::nullopt;
}

std::optional<qint64> Browser::closeTabs(const QStringList&, const QString&)
{
    return std::nullopt;
}

bool Browser::reuseTab(const QStringList&, const QUrl&, const QString&)
{
    return false;
}

} // namespace ostrel
