#include "Ostrel/App/AppModel.h"

#include "Ostrel/App/Dialogs.h"
#include "Ostrel/App/ExportFiles.h"
#include "Ostrel/Features/Settings/Permissions/Permissions.h"
#include "OstrelCore/Database/DatabaseManager.h"
#include "OstrelCore/Database/WriteQueue.h"
#include "OstrelCore/Persistence/DataExporter.h"
#include "OstrelCore/Reports/ReportInputs.h"
#include "OstrelCore/Support/Clock.h"
#include "OstrelCore/Support/StorageLog.h"
#include "OstrelCore/Support/UserFolders.h"
#include "Platform/WhenReady.h"

#include <QDir>
#include <QFileInfo>
#include <QtConcurrent>

#include <variant>

namespace ostrel {

namespace {

QString describe(const std::exception& error)
{
    if (dynamic_cast<const std::bad_alloc*>(&error))
        return QStringLiteral("there wasn't enough memory to make the workbook");
    return QString::fromUtf8(error.what());
}

// The workbook saved in Downloads under a name that overwrites nothing; none when Downloads
// cannot take it.
std::optional<QString> savedInDownloads(const QByteArray& workbook, const QString& fileName)
{
    const QString downloads = UserFolders::downloads();
    const QString target = ExportFiles::uniqueURL(QDir(downloads).filePath(fileName));
    try {
        QDir().mkpath(downloads);
        ExportFiles::write(target, workbook);
        return target;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Adds a saved report to the shelf, dated when it was saved, and reads the shelf back, on a worker:
// a shelf over its limit deletes its oldest items and their files then.
using Shelving = std::function<QList<ShelfItem>(const QString& target)>;

Shelving shelving(ShelfStore& shelf, const OstrelClock& clock, qint64 limit, const QList<ShelfItem>& shown)
{
    return [&shelf, &clock, limit, shown](const QString& target) {
        runLoggingFailure("Adding the report to the shelf", [&] { shelf.addReference(target, clock.now(), limit); });
        return readLoggingFailure("Reading the shelf", shown, [&] { return shelf.items(); });
    };
}

// Shows the shelf a worker read, unless it changed here meanwhile (`before` is what was shown when
// the worker began): it is then read again rather than shown as it was.
void showShelf(viewkit::Observable<QList<ShelfItem>>& shown, const ShelfStore& shelf, const QList<ShelfItem>& read,
    const QList<ShelfItem>& before)
{
    shown = shown.untracked() == before ? read
                                        : readLoggingFailure("Reading the shelf", read, [&] { return shelf.items(); });
}

} // namespace

// What the background part of a report export ends with.
struct AppModel::BuiltReport {
    QByteArray workbook;
    // Where it was saved; none when Downloads could not take it.
    std::optional<QString> saved;
    // The shelf once the saved report was added to it.
    QList<ShelfItem> shelf;
    // The sources that could not be read: the report is then not made.
    QStringList unreadable;
    // Why the workbook could not be made.
    std::optional<QString> failure;
};

void AppModel::exportReport(const ReportRange& range)
{
    if (std::holds_alternative<ExportState::Working>(exportState.untracked().value))
        return;
    exportState = ExportState {ExportState::Working {}};

    const Calendar calendar = m_clock.calendar();
    const QList<LocalDay> days = range.days(today.untracked(), calendar);
    const QString fileName = range.fileName(today.untracked(), calendar);
    const std::shared_ptr<CancelFlag> flag = m_exportFlag;
    const QList<ShelfItem> before = shelfItems.untracked();
    // The records are read, the workbook made from that copy, saved in Downloads and put on the
    // shelf in the export pool, which the model drains when it goes; the rest runs here.
    platform::whenReady(
        QtConcurrent::run(m_exportPool.get(),
            [this, days, calendar, now = m_clock.now(), userName = settings.untracked().userName,
                session = tracker.untracked().current(), minBreak = awaySeconds(), flag, fileName, make = makeWorkbook,
                shelve = shelving(m_shelf, m_clock, settings.untracked().shelfLimit, before),
                written = m_writes->barrier()] {
                written.wait();
                BuiltReport built;
                const ReportInputs inputs = ReportInputs::gather(days, calendar, now, userName, session, minBreak,
                    m_activity, m_notificationStore, m_clipboard, m_shelf, &built.unreadable,
                    [flag] { return flag->isCancelled(); });
                // Records cut short by the model going make no report.
                if (!built.unreadable.isEmpty() || flag->isCancelled())
                    return built;
                try {
                    built.workbook = make(inputs);
                } catch (const std::exception& error) {
                    built.failure = describe(error);
                    return built;
                }
                built.saved = savedInDownloads(built.workbook, fileName);
                if (built.saved)
                    built.shelf = shelve(*built.saved);
                return built;
            }),
        &m_exportTask, [this, fileName, before](const BuiltReport& built) {
            if (built.saved)
                showShelf(shelfItems, m_shelf, built.shelf, before);
            reportBuilt(built, fileName);
        });
}

void AppModel::reportBuilt(const BuiltReport& built, const QString& fileName)
{
    // A report with a part silently empty would pass for a whole one.
    if (!built.unreadable.isEmpty()) {
        exportState = ExportState {ExportState::Failed {QStringLiteral("some of your records couldn't be read (")
            + built.unreadable.join(QStringLiteral(", ")) + QLatin1Char(')')}};
        return;
    }
    if (built.failure) {
        exportState = ExportState {ExportState::Failed {*built.failure}};
        return;
    }
    if (built.saved) {
        reportSaved(*built.saved);
        return;
    }
    // Downloads could not take it: the user picks a place instead.
    const std::optional<QString> chosen
        = m_dialogs.askWhereToSave(UserFolders::home(), fileName, QStringLiteral("Excel workbook (*.xlsx)"));
    if (!chosen) {
        exportState = ExportState {ExportState::Idle {}};
        return;
    }
    const QList<ShelfItem> before = shelfItems.untracked();
    platform::whenReady(QtConcurrent::run(m_exportPool.get(),
                            [target = *chosen, workbook = built.workbook,
                                shelve = shelving(m_shelf, m_clock, settings.untracked().shelfLimit,
                                    before)]() -> std::variant<QList<ShelfItem>, QString> {
                                try {
                                    ExportFiles::write(target, workbook);
                                } catch (const std::exception& error) {
                                    return describe(error);
                                }
                                return shelve(target);
                            }),
        &m_exportTask, [this, target = *chosen, before](const std::variant<QList<ShelfItem>, QString>& written) {
            if (const QString* failure = std::get_if<QString>(&written)) {
                exportState = ExportState {ExportState::Failed {*failure}};
                return;
            }
            showShelf(shelfItems, m_shelf, std::get<QList<ShelfItem>>(written), before);
            reportSaved(target);
        });
}

void AppModel::reportSaved(const QString& target)
{
    m_permissions->noteDownloadsAccess(QFileInfo(target).absolutePath());
    exportState = ExportState {ExportState::Done {QUrl::fromLocalFile(target)}};
}

void AppModel::exportData()
{
    const QString name = QStringLiteral("Tavrin Export ") + today.untracked().key() + QStringLiteral(".json");
    const std::optional<QString> chosen
        = m_dialogs.askWhereToSave(UserFolders::documents(), name, QStringLiteral("JSON (*.json)"));
    if (!chosen)
        return;
    // Read and written in the export pool, once the day's record is stored; only a failure comes back.
    auto exportAll = [this, target = *chosen, now = m_clock.now(), flag = m_exportFlag,
                         written = m_writes->barrier()]() -> std::optional<QString> {
        written.wait();
        try {
            ExportFiles::write(target, [&](QIODevice& out) {
                DataExporter::exportJSON(m_db, now, out, [flag] { return flag->isCancelled(); });
            });
            return std::nullopt;
        } catch (const std::exception& error) {
            return describe(error);
        }
    };
    platform::whenReady(QtConcurrent::run(m_exportPool.get(), std::move(exportAll)), &m_exportTask,
        [this](const std::optional<QString>& failure) {
            if (failure) {
                peek = Peek {Peek::Message {
                    QStringLiteral("Couldn't export your data: ") + *failure, Peek::Message::warningSymbol}};
            }
        });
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
    // A write of the day's record asked for before the erase must not bring its row back after it.
    waitForWrites();
    step("Erasing the database", [&] { m_db.eraseAll(); });
    // The service keys live in the keyring, apart from the database; it answers later.
    for (const QString& key : SettingsStore::serviceKeys) {
        m_settingsStore.setServiceKey(key, std::nullopt, [this](const std::optional<QString>& problem) {
            if (problem)
                peek = Peek {Peek::Message {
                    QStringLiteral("Couldn't erase all of your data: ") + *problem, Peek::Message::warningSymbol}};
        });
    }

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
    m_storedToday.reset();
    reloadAll();
    recountNotificationsToday();
    notificationsVersion = notificationsVersion.untracked() + 1;

    peek = failure ? Peek {Peek::Message {
               QStringLiteral("Couldn't erase all of your data: ") + *failure, Peek::Message::warningSymbol}}
                   : Peek {Peek::Message {QStringLiteral("Your Tavrin data is erased."), QStringLiteral("trash")}};
}

} // namespace ostrel
