#include "Platform/Linux/AutostartLoginItem.h"

#include "OstrelCore/Support/UserFolders.h"
#include "Platform/Linux/DesktopFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <stdexcept>

namespace platform {

namespace {

[[noreturn]] void fail(const QString& message)
{
    throw std::runtime_error(message.toStdString());
}

} // namespace

AutostartLoginItem::AutostartLoginItem(QString folder, QString program)
    : m_folder(std::move(folder))
    , m_program(std::move(program))
{
}

QString AutostartLoginItem::defaultFolder()
{
    return QDir(ostrel::UserFolders::config()).filePath(QStringLiteral("autostart"));
}

QString AutostartLoginItem::currentProgram()
{
    return QCoreApplication::applicationFilePath();
}

QString AutostartLoginItem::entryPath() const
{
    return QDir(m_folder).filePath(QStringLiteral("tavrin.desktop"));
}

bool AutostartLoginItem::isEnabled() const
{
    const std::optional<DesktopFile> entry = DesktopFile::read(entryPath());
    if (!entry || entry->boolean(QStringLiteral("Hidden")))
        return false;
    const QStringList arguments = DesktopFile::execArguments(entry->value(QStringLiteral("Exec")).value_or(QString()));
    return !arguments.isEmpty() && arguments.first() == m_program;
}

void AutostartLoginItem::registerItem()
{
    if (!QDir().mkpath(m_folder))
        fail(QStringLiteral("Couldn't create the autostart folder %1").arg(m_folder));
    const QString text = QStringLiteral("[Desktop Entry]\n"
                                        "Type=Application\n"
                                        "Name=Tavrin\n"
                                        "Exec=%1\n"
                                        "X-GNOME-Autostart-enabled=true\n")
                             .arg(DesktopFile::escapeValue(DesktopFile::quoteExecArgument(m_program)));
    QSaveFile file(entryPath());
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit())
        fail(QStringLiteral("Couldn't write %1: %2").arg(entryPath(), file.errorString()));
}

void AutostartLoginItem::unregisterItem()
{
    QFile file(entryPath());
    if (file.exists() && !file.remove())
        fail(QStringLiteral("Couldn't remove %1: %2").arg(entryPath(), file.errorString()));
}

} // namespace platform
