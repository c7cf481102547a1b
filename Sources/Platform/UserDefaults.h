#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>

namespace platform {

// Small preference values kept outside the database: the standard domain of this application and
// named suites of other domains. Typed reads answer the type's empty value when the key is absent
// or holds something that does not convert.
class UserDefaults : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual std::optional<QVariant> value(const QString& key) const = 0;
    virtual void setValue(const QString& key, const QVariant& value) = 0;
    virtual void remove(const QString& key) = 0;
    // The suite of another domain; absent when `name` cannot name one (empty, a path, or this
    // application's own domain).
    virtual std::unique_ptr<UserDefaults> suite(const QString& name) const = 0;

    // Whether `name` can name a domain: a plain reverse-DNS style name, since it becomes a file name.
    static bool isDomainName(const QString& name);

    bool contains(const QString& key) const { return value(key).has_value(); }
    bool boolean(const QString& key) const;
    qint64 integer(const QString& key) const;
    double number(const QString& key) const;
    std::optional<QString> string(const QString& key) const;
    QStringList stringList(const QString& key) const;

signals:
    // A key was written or removed through this object (views that show it redraw).
    void changed(const QString& key);
};

} // namespace platform
