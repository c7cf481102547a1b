#include "Ostrel/App/ExportFiles.h"

#include "OstrelCore/Models/OstrelError.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSaveFile>
#include <QTimer>

namespace ostrel {

QString ExportFiles::uniqueURL(const QString& path)
{
    const QFileInfo info(path);
    const QString stem = info.completeBaseName();
    const QString ext = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    QString candidate = path;
    for (int n = 2; QFileInfo::exists(candidate); ++n)
        candidate = info.dir().filePath(stem + u' ' + QString::number(n) + ext);
    return candidate;
}

void ExportFiles::write(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw OstrelError::invalid(QStringLiteral("Couldn't save %1: %2").arg(QFileInfo(path).fileName(), file.errorString()));
}

std::optional<QString> ExportFiles::askWhereToSave(const QString& folder, const QString& suggestedName, const QString& filter)
{
    QFileDialog dialog(nullptr, QString(), QDir(folder).filePath(suggestedName), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.selectFile(suggestedName);
    // A tray application has no window in front: the dialog must come forward itself.
    QTimer::singleShot(0, &dialog, [&dialog] {
        dialog.raise();
        dialog.activateWindow();
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first();
}

} // namespace ostrel
