#include "Ostrel/App/AppModel.h"

#include "Ostrel/App/Dialogs.h"
#include "Ostrel/App/ExportFiles.h"
#include "Ostrel/Features/Settings/Permissions/Permissions.h"
#include "OstrelCore/Database/DatabaseManager.h"
#include "OstrelCore/Export/ProductivityReport.h"
#include "OstrelCore/Export/ReportInputs.h"
#include "OstrelCore/Persistence/DataExporter.h"
#include "OstrelCore/Support/Clock.h"
#include "OstrelCore/Support/StorageLog.h"
#include "OstrelCore/Support/UserFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QtConcurrent>

namespace ostrel {

namespace {

QString describe(const std::exception& error)
{
    return QString::fromUtf8(error.what());
}

} // namespace

void AppModel::exportReport(const ReportRange& range)
{
    if (std::holds_alternative<ExportState::Working>(exportState.untracked().value))
        return;
    exportState = ExportState {ExportState::Working {}};

    const Calendar calendar = m_clock.calendar();
    const QList<LocalDay> days = range.days(today.untracked(), calendar);
    const AppSettings& current = settings.untracked();
    QStringList unreadable;
    const ReportInputs inputs
        = ReportInputs::gather(days, calendar, m_clock.now(), current.userName, tracker.untracked().current(),
            awaySeconds(), m_activity, m_notificationStore, m_clipboard, m_shelf, &unreadable);
    const QString fileName = range.fileName(today.untracked(), calendar);
    // A report with a part silently empty would pass for a whole one.
    if (!unreadable.isEmpty()) {
        exportState = ExportState {ExportState::Failed {QStringLiteral("some of your records couldn't be read (")
            + unreadable.join(QStringLiteral(", ")) + QLatin1Char(')')}};
        return;
    }

    // Only the bytes are made in the background, from the gathered copy; the rest runs here.
    QtConcurrent::run([inputs] {
        return ProductivityReport::workbook(inputs);
    }).then(&m_exportTask, [this, fileName](const QByteArray& workbook) { saveReport(workbook, fileName); });
}

void AppModel::saveReport(const QByteArray& workbook, const QString& fileName)
{
    const QString downloads = UserFolders::downloads();
    QString target = ExportFiles::uniqueURL(QDir(downloads).filePath(fileName));
    try {
        QDir().mkpath(downloads);
        ExportFiles::write(target, workbook);
    } catch (const std::exception&) {
        // Downloads could not take it: the user picks a place instead.
        const std::optional<QString> chosen
            = m_dialogs.askWhereToSave(UserFolders::home(), fileName, QStringLiteral("Excel workbook (*.xlsx)"));
        if (!chosen) {
            exportState = ExportState {ExportState::Idle {}};
            return;
        }
        target = *chosen;
        try {
            ExportFiles::write(target, workbook);
        } catch (const std::exception& error) {
            exportState = ExportState {ExportState::Failed {describe(error)}};
            return;
        }
    }
    m_permissions->noteDownloadsAccess(QFileInfo(target).absolutePath());
    runLoggingFailure("Adding the report to the shelf",
        [&] { m_shelf.addReference(target, m_clock.now(), settings.untracked().shelfLimit); });
    shelfItems = readLoggingFailure("Reading the shelf", shelfItems.untracked(), [&] { return m_shelf.items(); });
    exportState = ExportState {ExportState::Done {QUrl::fromLocalFile(target)}};
}

void AppModel::exportData()
{
    const QString name = QStringLiteral("Tavrin Export ") + today.untracked().key() + QStringLiteral(".json");
    const std::optional<QString> chosen
        = m_dialogs.askWhereToSave(UserFolders::documents(), name, QStringLiteral("JSON (*.json)"));
    if (!chosen)
        return;
    try {
        ExportFiles::write(*chosen, DataExporter::exportJSON(m_db, m_clock.now()));
    } catch (const std::exception& error) {
        peek = Peek {Peek::Message {
            QStringLiteral("Couldn't export your data: ") + describe(error), Peek::Message::warningSymbol}};
    }
}

void AppModel::eraseAllData()
{
    // Every step runs even when an earlier one failed; the first failure is what the user hears.
    std::optional<QString> failure;
    const auto step = [&](const char* what, const auto& run) {
        try {
            run();
        } catch (const std::exception& error) {
            qWarning("%s failed: %s", what, error.what());
            if (!failure)
                failure = describe(error);
        }
    };

    step("Clearing the shelf", [&] { m_shelf.clear(true); });
    step("Clearing the clipboard history", [&] { m_clipboard.clear(true); });
    const QString userName = settings.untracked().userName;
    step("Erasing the database", [&] { m_db.eraseAll(); });
    // The service keys live in the keyring, apart from the database.
    for (const QString& key : SettingsStore::serviceKeys)
        step("Removing a service key", [&] { m_settingsStore.set(std::nullopt, key); });

    AppSettings fresh = AppSettings::defaults();
    fresh.userName = userName;
    fresh.welcomeCompleted = true;
    fresh.launchAtLoginApplied = true;
    settings = fresh;
    step("Saving the settings", [&] { m_settingsStore.save(fresh); });

    tracker = WorkTracker(today.untracked());
    m_breakState = BreakAdvisor::State {};
    nudgePending = false;
    // The rows they point at are gone: the next tick opens a new interval and checkpoints afresh,
    // and time counted before the erase is not credited after it.
    m_openInterval.reset();
    m_savedSession.reset();
    m_foreground.flush(m_clock.uptime(), false);
    reloadAll();

    if (failure)
        peek = Peek {Peek::Message {
            QStringLiteral("Couldn't erase all of your data: ") + *failure, Peek::Message::warningSymbol}};
}

} // namespace ostrel
