#include "Platform/Linux/LoadableModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <dlfcn.h>

namespace platform {

LoadableModule::LoadableModule(QString fileName, QString buildTreePath)
    : m_fileName(std::move(fileName))
    , m_buildTreePath(std::move(buildTreePath))
{
}

QStringList LoadableModule::candidates() const
{
    // Only absolute paths: a bare name would make dlopen search the library path for it.
    QStringList paths;
    if (QCoreApplication::instance()) {
        const QString program = QCoreApplication::applicationDirPath();
        if (QDir::isAbsolutePath(program))
            paths << QDir::cleanPath(QDir(program).filePath(QStringLiteral("../lib/tavrin/") + m_fileName));
    }
    if (QDir::isAbsolutePath(m_buildTreePath))
        paths << QDir::cleanPath(m_buildTreePath);
    return paths;
}

void* LoadableModule::symbol(const char* name)
{
    const std::lock_guard lock(m_lock);
    if (!m_handle) {
        QString error = QStringLiteral("%1 was not found.").arg(m_fileName);
        for (const QString& path : candidates()) {
            if (!QFileInfo(path).isFile())
                continue;
            m_handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
            if (m_handle)
                break;
            error = QString::fromLocal8Bit(dlerror());
        }
        if (!m_handle) {
            m_error = error;
            return nullptr;
        }
    }
    void* found = dlsym(m_handle, name);
    if (!found)
        m_error = QStringLiteral("%1 has no entry %2.").arg(m_fileName, QLatin1StringView(name));
    return found;
}

QString LoadableModule::error() const
{
    const std::lock_guard lock(m_lock);
    return m_error;
}

} // namespace platform
