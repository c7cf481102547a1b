#include "Platform/Linux/DefaultApplications.h"

#include "Platform/BackgroundPool.h"
#include "Platform/WhenReady.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QtConcurrent/QtConcurrentRun>

namespace platform {

namespace {

const QString listName = QStringLiteral("mimeapps.list");

// One file's groups: [Default Applications], [Added Associations] and [Removed Associations],
// each by MIME type, ids without their ".desktop".
struct ListFile {
    DefaultApplications::Associations defaults;
    DefaultApplications::Associations added;
    DefaultApplications::Associations removed;
};

ListFile parse(const QByteArray& bytes)
{
    ListFile file;
    DefaultApplications::Associations* group = nullptr;
    for (const QByteArray& raw : bytes.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[')) {
            const QString name = line.mid(1, line.indexOf(u']') - 1);
            group = name == u"Default Applications" ? &file.defaults
                : name == u"Added Associations"     ? &file.added
                : name == u"Removed Associations"   ? &file.removed
                                                    : nullptr;
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (!group || equals <= 0)
            continue;
        QStringList& ids = (*group)[line.left(equals).trimmed()];
        for (const QString& listed : line.mid(equals + 1).split(u';', Qt::SkipEmptyParts)) {
            QString id = listed.trimmed();
            if (id.endsWith(QStringLiteral(".desktop")))
                id.chop(8);
            if (!id.isEmpty() && !ids.contains(id))
                ids << id;
        }
    }
    return file;
}

void append(QStringList& to, const QStringList& ids)
{
    for (const QString& id : ids) {
        if (!to.contains(id))
            to << id;
    }
}

} // namespace

DefaultApplications::DefaultApplications(QStringList files, QObject* parent)
    : QObject(parent)
    , m_files(std::move(files))
{
    startReading();
}

DefaultApplications::~DefaultApplications()
{
    m_reading.waitForFinished();
}

QStringList DefaultApplications::desktopNames()
{
    QStringList names;
    for (const QString& name : qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(u':', Qt::SkipEmptyParts))
        names << name.toLower();
    return names;
}

QStringList DefaultApplications::standardFiles(const QStringList& desktops)
{
    QStringList folders = QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
    for (const QString& data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        folders << QDir(data).filePath(QStringLiteral("applications"));
    QStringList files;
    for (const QString& folder : std::as_const(folders)) {
        for (const QString& desktop : desktops)
            files << QDir(folder).filePath(desktop + u'-' + listName);
        files << QDir(folder).filePath(listName);
    }
    return files;
}

DefaultApplications::Associations DefaultApplications::read(const QStringList& files)
{
    Associations defaults;
    Associations added;
    // An association a file removes is taken away from the less important files' added ones.
    Associations removed;
    for (const QString& path : files) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const ListFile list = parse(file.readAll());
        for (auto it = list.defaults.cbegin(); it != list.defaults.cend(); ++it)
            append(defaults[it.key()], it.value());
        for (auto it = list.added.cbegin(); it != list.added.cend(); ++it) {
            const QStringList& gone = removed.value(it.key());
            for (const QString& id : it.value()) {
                if (!gone.contains(id))
                    append(added[it.key()], {id});
            }
        }
        for (auto it = list.removed.cbegin(); it != list.removed.cend(); ++it)
            append(removed[it.key()], it.value());
    }
    for (auto it = added.cbegin(); it != added.cend(); ++it)
        append(defaults[it.key()], it.value());
    return defaults;
}

QStringList DefaultApplications::applicationIds(const QString& mimeType)
{
    const QStringList ids = m_associations.value(mimeType);
    // Asked rarely: rather than watching the busy configuration folders, the files are read again
    // after each question, for the next one.
    if (!m_reading.isRunning())
        startReading();
    return ids;
}

void DefaultApplications::startReading()
{
    m_reading = QtConcurrent::run(backgroundPool(), &DefaultApplications::read, m_files);
    whenReady(m_reading, this, [this](const Associations& associations) {
        if (associations == m_associations)
            return;
        m_associations = associations;
        emit changed();
    });
}

} // namespace platform
