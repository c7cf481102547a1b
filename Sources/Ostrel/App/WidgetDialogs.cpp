#include "Ostrel/App/WidgetDialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QTimer>

namespace ostrel {

namespace {

// Runs `dialog` modally in front of every other window; true when it was accepted.
bool runInFront(QDialog& dialog)
{
    QTimer::singleShot(0, &dialog, [&dialog] {
        dialog.raise();
        dialog.activateWindow();
    });
    return dialog.exec() == QDialog::Accepted;
}

} // namespace

std::optional<QString> WidgetDialogs::askWhereToSave(
    const QString& folder, const QString& suggestedName, const QString& filter)
{
    QFileDialog dialog(nullptr, QString(), QDir(folder).filePath(suggestedName), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.selectFile(suggestedName);
    if (!runInFront(dialog) || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first();
}

void WidgetDialogs::warn(const QString& message, const QString& details)
{
    QMessageBox alert(QMessageBox::Warning, QStringLiteral("Tavrin"), message, QMessageBox::Ok);
    alert.setInformativeText(details);
    runInFront(alert);
}

} // namespace ostrel
