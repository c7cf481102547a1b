#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <memory>
#include <optional>

namespace platform {

class DefaultsSaver;

// The values of one INI defaults file, read from the disk once, when the first object names it, and
// held in memory for every object that names it after, so that a value written through one is read
// at once through another. Changes are saved by the saver's thread. Used from one thread.
class DefaultsFile {
public:
    // The open file at `path`, or the file read now.
    static std::shared_ptr<DefaultsFile> open(const QString& path);

    DefaultsFile(QString path, std::shared_ptr<DefaultsSaver> saver, QVariantMap values);
    ~DefaultsFile();
    DefaultsFile(const DefaultsFile&) = delete;
    DefaultsFile& operator=(const DefaultsFile&) = delete;

    const QString& path() const { return m_path; }
    std::optional<QVariant> value(const QString& key) const;
    void setValue(const QString& key, const QVariant& value);
    void remove(const QString& key);

private:
    QString m_path;
    std::shared_ptr<DefaultsSaver> m_saver;
    QVariantMap m_values;
};

} // namespace platform
