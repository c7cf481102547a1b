#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <cstddef>
#include <optional>
#include <variant>

namespace ostrel {

class LocalDay;

// Instants are stored as "yyyy-MM-dd HH:mm:ss.SSS" in UTC, so that text order is time order.
QString storedInstant(const QDateTime& instant);
std::optional<QDateTime> instantFromStored(const QString& text);

// One value bound to a statement, in the stored forms every table uses: truth values as 0 or 1,
// instants as UTC text, days as their key, an absent optional as NULL.
class DatabaseValue {
public:
    using Storage = std::variant<std::monostate, qint64, double, QString, QByteArray>;

    DatabaseValue() = default;
    DatabaseValue(std::nullptr_t) { }
    DatabaseValue(std::nullopt_t) { }
    DatabaseValue(bool value)
        : m_storage(qint64(value ? 1 : 0))
    {
    }
    DatabaseValue(int value)
        : m_storage(qint64(value))
    {
    }
    DatabaseValue(long value)
        : m_storage(qint64(value))
    {
    }
    DatabaseValue(long long value)
        : m_storage(qint64(value))
    {
    }
    DatabaseValue(double value)
        : m_storage(value)
    {
    }
    DatabaseValue(QString value)
        : m_storage(std::move(value))
    {
    }
    DatabaseValue(const char* value)
        : m_storage(QString::fromUtf8(value))
    {
    }
    DatabaseValue(QByteArray value)
        : m_storage(std::move(value))
    {
    }
    DatabaseValue(const QDateTime& instant);
    DatabaseValue(const LocalDay& day);
    template <typename T>
    DatabaseValue(const std::optional<T>& value)
    {
        if (value)
            *this = DatabaseValue(*value);
    }

    const Storage& storage() const { return m_storage; }
    bool isNull() const { return std::holds_alternative<std::monostate>(m_storage); }

private:
    Storage m_storage;
};

} // namespace ostrel
