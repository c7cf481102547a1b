#include "Ostrel/App/AppModel.h"

#include "Ostrel/Infrastructure/Screenshots/ScreenshotClipboard.h"
#include "OstrelCore/Models/TourStep.h"
#include "OstrelCore/Notifications/NotificationParsing.h"
#include "OstrelCore/Speech/VoiceNoteExport.h"
#include "OstrelCore/Support/Clock.h"
#include "OstrelCore/Support/DateText.h"
#include "OstrelCore/Support/StorageLog.h"
#include "OstrelCore/Support/Trim.h"
#include "OstrelCore/Support/UserFolders.h"
#include "Platform/PlatformServices.h"
#include "Platform/WhenReady.h"

#include <QFileInfo>
#include <QPromise>
#include <QtConcurrent>

namespace ostrel {

QFuture<void> AppModel::clipboardCaptured(const ClipboardContent& content, const std::optional<QString>& source)
{
    const AppSettings& current = settings.untracked();
    if (!current.clipboardHistoryEnabled)
        return QtFuture::makeReadyFuture();
    // A large copy takes seconds to hash and cut: the history takes it on a worker, one copy at a
    // time so that the last one stays on top; the rest runs here.
    struct Recorded {
        bool stored = false;
        std::optional<QList<ClipboardItem>> history;
    };
    return platform::whenReady(QtConcurrent::run(m_clipboardPool.get(),
                                   [this, content, source, now = m_clock.now(), limit = current.clipboardLimit] {
                                       const bool stored = readLoggingFailure(
                                           "Recording a copy", std::optional<ClipboardItem>(), [&] {
                                               return m_clipboard.add(content, source, now, limit);
                                           }).has_value();
                                       return stored ? Recorded {true, readClipboard()} : Recorded {};
                                   }),
        &m_clipboardTask, [this, kind = content.kind()](const Recorded& recorded) {
            if (!recorded.stored)
                return;
            if (recorded.history)
                clipboardItems = *recorded.history;
            completeTourStep(TourStep::copy);
            // A copy never pushes another kind of message off the notch.
            const std::optional<Peek>& showing = peekShowing();
            if (!showing || showing->is<Peek::Copied>())
                peek = Peek {Peek::Copied {kind}};
        });
}

QFuture<void> AppModel::screenshotDetected(const QString& file, ShelfKind kind)
{
    const AppSettings& current = settings.untracked();
    if (!current.screenshotShelfEnabled)
        return QtFuture::makeReadyFuture();
    // A long recording takes seconds to copy: the shelf takes it on a worker, the rest runs here.
    return platform::whenReady(QtConcurrent::run(m_shelfPool.get(),
                                   [this, file, kind, now = m_clock.now(), limit = current.shelfLimit]() -> ShelfCopy {
                                       try {
                                           const std::optional<ShelfItem> item
                                               = m_shelf.addCopy(file, kind, now, limit);
                                           return {item, item ? readShelf() : std::nullopt};
                                       } catch (const std::exception& error) {
                                           return {QString::fromUtf8(error.what()), std::nullopt};
                                       }
                                   }),
        &m_shelfTask, [this, kind](const ShelfCopy& copy) { screenshotCopied(copy, kind); });
}

namespace {

// Runs `change` on `pool` after everything asked of it before, reads the list there and hands it
// to `show` on `context`'s thread.
template <typename Change, typename Read, typename Show>
QFuture<void> changeList(QThreadPool* pool, QObject* context, const char* what, Change change, Read read, Show show)
{
    return platform::whenReady(QtConcurrent::run(pool,
                                   [what, change = std::move(change), read = std::move(read)] {
                                       runLoggingFailure(what, change);
                                       return read();
                                   }),
        context, std::move(show));
}

} // namespace

QFuture<void> AppModel::changeClipboard(
    const char* what, std::function<void(ClipboardStore&)> change, bool keepOnFailure)
{
    ++m_listChangesAsked;
    return changeList(
        m_clipboardPool.get(), &m_clipboardTask, what, [this, change = std::move(change)] { change(m_clipboard); },
        [this] { return readClipboard(); },
        [this, keepOnFailure](const std::optional<QList<ClipboardItem>>& history) {
            ++m_listChangesIn;
            if (history || !keepOnFailure)
                clipboardItems = history.value_or(QList<ClipboardItem>());
        });
}

QFuture<void> AppModel::changeShelf(const char* what, std::function<void(ShelfStore&)> change, bool keepOnFailure)
{
    ++m_listChangesAsked;
    return changeList(
        m_shelfPool.get(), &m_shelfTask, what, [this, change = std::move(change)] { change(m_shelf); },
        [this] { return readShelf(); },
        [this, keepOnFailure](const std::optional<QList<ShelfItem>>& shelf) {
            ++m_listChangesIn;
            if (shelf || !keepOnFailure)
                shelfItems = shelf.value_or(QList<ShelfItem>());
        });
}

std::optional<QList<ShelfItem>> AppModel::readShelf() const
{
    return readLoggingFailure(
        "Reading the shelf", std::optional<QList<ShelfItem>>(), [&] { return std::optional(m_shelf.items()); });
}

std::optional<QList<ClipboardItem>> AppModel::readClipboard() const
{
    return readLoggingFailure("Reading the clipboard history", std::optional<QList<ClipboardItem>>(),
        [&] { return std::optional(m_clipboard.items()); });
}

void AppModel::screenshotCopied(const ShelfCopy& copy, ShelfKind kind)
{
    const auto& copied = copy.copied;
    if (const QString* failure = std::get_if<QString>(&copied)) {
        peek = Peek {
            Peek::Message {QStringLiteral("Couldn't keep that screenshot: ") + *failure, Peek::Message::warningSymbol}};
        return;
    }
    const std::optional<ShelfItem>& item = std::get<std::optional<ShelfItem>>(copied);
    if (!item)
        return;
    if (copy.shelf)
        shelfItems = *copy.shelf;
    completeTourStep(TourStep::screenshot);
    // The shelf's own copy, which stays readable when the original is moved or deleted.
    if (kind == ShelfKind::screenshot && settings.untracked().copyScreenshots)
        ScreenshotClipboard::copy(m_platform.pasteboard(), item->filePath);
    peek = Peek {Peek::ShelfAdded {*item}};
}

void AppModel::notificationShown(const CapturedBanner& banner, const std::optional<QString>& bundlePath, bool replaces)
{
    const AppSettings& current = settings.untracked();
    if (!current.notificationHistoryEnabled)
        return;
    const QString app = NotificationParsing::appName(banner);
    if (current.notificationExcludedApps.contains(app) || app == QLatin1String("Tavrin"))
        return;
    // The name comes from another program: it only selects among installed applications.
    const std::optional<QString> path = bundlePath ? bundlePath : AppModel::bundlePath(m_platform.workspace(), app);
    if (replaces) {
        const std::optional<NotificationRecord> stored
            = readLoggingFailure("Recording a replaced notification", std::optional<NotificationRecord>(), [&] {
                  return std::optional(m_notificationStore.replace(banner, path, m_clock.now(), m_clock.calendar()));
              });
        if (!stored)
            return;
        // The row it replaced may have been deleted, or kept on another day.
        recountNotificationsToday();
        notificationsVersion = notificationsVersion.untracked() + 1;
        return;
    }
    const std::optional<NotificationRecord> stored
        = readLoggingFailure("Recording a notification", std::optional<NotificationRecord>(),
            [&] { return m_notificationStore.add(banner, path, m_clock.now(), m_clock.calendar()); });
    if (!stored)
        return;
    recountNotificationsToday();
    notificationsVersion = notificationsVersion.untracked() + 1;
}

QString AppModel::newVoiceNoteURL(const QString& title)
{
    QString stamp
        = DateText::format(m_clock.now(), DateText::Fields::numericDateTwentyFourHourTime, m_clock.calendar());
    stamp.replace(u'/', u'-').remove(u',').replace(u':', u'.');
    return m_shelf.newOwnedLocation(
        QStringLiteral("Voice – ") + title + QStringLiteral(" – ") + stamp + QStringLiteral(".m4a"));
}

QFuture<std::optional<AppModel::VoiceNote>> AppModel::addVoiceNote(const QString& file, double /*seconds*/)
{
    const AppSettings& current = settings.untracked();
    auto shelved = std::make_shared<QPromise<std::optional<VoiceNote>>>();
    shelved->start();
    // Shelving and the copy to Videos write to the disk: in the shelf pool, as a screenshot's copy,
    // which reads the shelf as it is then too.
    using Shelved = std::pair<std::optional<VoiceNote>, std::optional<QList<ShelfItem>>>;
    platform::whenReady(
        QtConcurrent::run(m_shelfPool.get(),
            [this, file, now = m_clock.now(), limit = current.shelfLimit,
                exporting = current.saveVoiceNotesToMovies]() -> Shelved {
                const std::optional<ShelfItem> item
                    = readLoggingFailure("Adding a voice note", std::optional<ShelfItem>(),
                        [&] { return std::optional(m_shelf.addOwned(file, ShelfKind::voice, now, limit)); });
                if (!item)
                    return {};
                std::optional<QString> exported;
                if (exporting) {
                    exported = readLoggingFailure("Copying a voice note to Movies", std::optional<QString>(), [&] {
                        return std::optional(
                            VoiceNoteExport::copy(file, VoiceNoteExport::defaultFolder(UserFolders::home())));
                    });
                }
                return {VoiceNote {*item, exported}, readShelf()};
            }),
        &m_shelfTask, [this, shelved](const Shelved& result) {
            const std::optional<VoiceNote>& note = result.first;
            if (note) {
                if (result.second)
                    shelfItems = *result.second;
                peek = Peek {Peek::ShelfAdded {note->item}};
            }
            shelved->addResult(note);
            shelved->finish();
        });
    return shelved->future();
}

void AppModel::airDrop(const QList<QUrl>& /*files*/)
{
    peek = Peek {Peek::Message {QStringLiteral("AirDrop isn't available on Linux."), Peek::Message::warningSymbol}};
}

bool AppModel::clipboardShortcutNeedsPermission() const
{
    // The double press is heard through the X server's raw key events (XInput 2.1).
    return settings.untracked().clipboardShortcut == ClipboardShortcut::doubleCommandV
        && !m_platform.keyEvents().isAvailable();
}

QList<ClipboardItem> AppModel::clipboardItemsMatching(const QString& search) const
{
    const QList<ClipboardItem>& items = clipboardItems.untracked();
    const QString needle = Trim::spacesAndTabs(search);
    if (needle.isEmpty())
        return items;
    const auto contains = [&](const QString& text) { return text.contains(needle, Qt::CaseInsensitive); };
    QList<ClipboardItem> found;
    for (const ClipboardItem& item : items) {
        bool matches = contains(item.text.value_or(QString())) || contains(item.sourceApp.value_or(QString()))
            || (item.kind == ClipboardKind::image && contains(QStringLiteral("image")));
        for (const QUrl& url : item.fileURLs())
            matches = matches || contains(QFileInfo(url.toLocalFile()).fileName());
        if (matches)
            found.append(item);
    }
    return found;
}

std::optional<Script> AppModel::saveScript(const Script& script)
{
    const std::optional<Script> saved = readLoggingFailure("Saving a script", std::optional<Script>(),
        [&] { return std::optional(m_scriptStore.save(script, m_clock.now())); });
    scripts = readLoggingFailure("Reading the scripts", scripts.untracked(), [&] { return m_scriptStore.scripts(); });
    return saved;
}

void AppModel::pasteScript()
{
    const QString text = Trim::whitespace(m_platform.pasteboard().text().value_or(QString()));
    scriptRequest
        = ScriptRequest {QUuid::createUuid(), std::nullopt, text.isEmpty() ? std::nullopt : std::optional(text)};
    showApp(AppPage::scripts);
}

void AppModel::readNotifications(const LocalDay& day, const std::optional<QString>& app, const QString& matching,
    std::function<void(const NotificationDay&)> done)
{
    ++m_dayReadsAsked;
    const NotificationStore* store = &m_notificationStore;
    // The model waits for its pool as it goes.
    QFuture<NotificationDay> read
        = QtConcurrent::run(m_dashboardPool.get(), [store, day, calendar = m_clock.calendar(), app, matching] {
              return readLoggingFailure("Reading notifications", NotificationDay {day, {}, std::nullopt, {}},
                  [&] { return NotificationDay::read(*store, day, calendar, app, matching); });
          });
    platform::whenReady(read, &m_dashboardTask, [this, done = std::move(done)](const NotificationDay& read) {
        ++m_dayReadsIn;
        done(read);
    });
}

void AppModel::deleteNotification(const NotificationRecord& record)
{
    runLoggingFailure("Deleting a notification", [&] { m_notificationStore.remove(record.id); });
    recountNotificationsToday();
    notificationsVersion = notificationsVersion.untracked() + 1;
}

void AppModel::excludeNotifications(const QString& app)
{
    updateSettings([&](AppSettings& s) {
        if (!s.notificationExcludedApps.contains(app))
            s.notificationExcludedApps.append(app);
    });
    runLoggingFailure("Clearing an application's notifications", [&] { m_notificationStore.clear(app); });
    recountNotificationsToday();
    notificationsVersion = notificationsVersion.untracked() + 1;
}

void AppModel::clearNotifications()
{
    runLoggingFailure("Clearing notifications", [&] { m_notificationStore.clear(std::nullopt); });
    recountNotificationsToday();
    notificationsVersion = notificationsVersion.untracked() + 1;
    tidiedUp();
}

} // namespace ostrel
