#include "Platform/Linux/DefaultsFile.h"

#include "Platform/Linux/DefaultsSaver.h"

#include <QHash>
#include <QSettings>

namespace platform {

namespace {

QHash<QString, std::weak_ptr<DefaultsFile>>& openFiles()
{
    static QHash<QString, std::weak_ptr<DefaultsFile>> files;
    return files;
}

QVariantMap read(const QString& path)
{
    const QSettings file(path, QSettings::IniFormat);
    QVariantMap values;
    for (const QString& key : file.allKeys())
        values.insert(key, file.value(key));
    return values;
}

} // namespace

std::shared_ptr<DefaultsFile> DefaultsFile::open(const QString& path)
{
    if (std::shared_ptr<DefaultsFile> file = openFiles().value(path).lock())
        return file;
    std::shared_ptr<DefaultsSaver> saver = DefaultsSaver::shared();
    // A state still on its way to the disk is newer than the file.
    std::optional<QVariantMap> owed = saver->owed(path);
    QVariantMap values = owed ? std::move(*owed) : read(path);
    auto file = std::make_shared<DefaultsFile>(path, std::move(saver), std::move(values));
    openFiles().insert(path, file);
    return file;
}

DefaultsFile::DefaultsFile(QString path, std::shared_ptr<DefaultsSaver> saver, QVariantMap values)
    : m_path(std::move(path))
    , m_saver(std::move(saver))
    , m_values(std::move(values))
{
}

DefaultsFile::~DefaultsFile()
{
    openFiles().remove(m_path);
}

std::optional<QVariant> DefaultsFile::value(const QString& key) const
{
    const auto found = m_values.constFind(key);
    if (found == m_values.constEnd())
        return std::nullopt;
    return *found;
}

void DefaultsFile::setValue(const QString& key, const QVariant& value)
{
    m_values.insert(key, value);
    m_saver->save(m_path, m_values);
}

void DefaultsFile::remove(const QString& key)
{
    m_values.remove(key);
    m_saver->save(m_path, m_values);
}

} // namespace platform
