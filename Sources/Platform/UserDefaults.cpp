#include "Platform/UserDefaults.h"

#include <algorithm>

namespace platform {

namespace {

template <typename T, typename Convert>
T converted(const std::optional<QVariant>& stored, Convert convert)
{
    if (!stored)
        return T {};
    bool ok = false;
    const T result = convert(*stored, &ok);
    return ok ? result : T {};
}

} // namespace

bool UserDefaults::isDomainName(const QString& name)
{
    if (name.isEmpty() || name.startsWith(QLatin1Char('.')))
        return false;
    return std::all_of(name.begin(), name.end(), [](QChar c) {
        return c.isLetterOrNumber() || c == QLatin1Char('.') || c == QLatin1Char('-') || c == QLatin1Char('_');
    });
}

bool UserDefaults::boolean(const QString& key) const
{
    const std::optional<QVariant> stored = value(key);
    if (!stored)
        return false;
    // Text forms come back from files as strings; only the usual spellings of truth count.
    if (stored->typeId() == QMetaType::QString) {
        const QString text = stored->toString().trimmed().toLower();
        return text == QLatin1String("true") || text == QLatin1String("1") || text == QLatin1String("yes");
    }
    return stored->toBool();
}

qint64 UserDefaults::integer(const QString& key) const
{
    return converted<qint64>(value(key), [](const QVariant& v, bool* ok) { return v.toLongLong(ok); });
}

double UserDefaults::number(const QString& key) const
{
    return converted<double>(value(key), [](const QVariant& v, bool* ok) { return v.toDouble(ok); });
}

std::optional<QString> UserDefaults::string(const QString& key) const
{
    const std::optional<QVariant> stored = value(key);
    if (!stored || !stored->canConvert<QString>())
        return std::nullopt;
    return stored->toString();
}

QStringList UserDefaults::stringList(const QString& key) const
{
    const std::optional<QVariant> stored = value(key);
    return stored ? stored->toStringList() : QStringList {};
}

} // namespace platform
