#include "OstrelCore/Notifications/NotificationStore.h"

#include "OstrelCore/Database/DatabaseManager.h"
#include "OstrelCore/Notifications/NotificationParsing.h"
#include "OstrelCore/Support/LocalDay.h"
#include "OstrelCore/Support/Trim.h"
#include "OstrelCore/Support/UUIDText.h"

namespace ostrel {

namespace {

std::optional<QString> nilIfBlank(const std::optional<QString>& text)
{
    if (!text)
        return std::nullopt;
    QString trimmed = text->trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

// The user's text as a LIKE pattern that matches it literally anywhere: the wildcards and the
// escape character itself are escaped.
QString containsPattern(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size() + 2);
    escaped += u'%';
    for (const QChar c : text) {
        if (c == u'%' || c == u'_' || c == u'\\')
            escaped += u'\\';
        escaped += c;
    }
    escaped += u'%';
    return escaped;
}

} // namespace

NotificationStore::NotificationStore(DatabaseManager& db)
    : m_db(db)
{
}

std::optional<NotificationRecord> NotificationStore::add(const CapturedBanner& banner,
    const std::optional<QString>& bundlePath, const QDateTime& at, const Calendar& calendar)
{
    const NotificationRecord record = newRecord(banner, bundlePath, at, calendar);
    // The count and the insert share one write transaction, so two adds of one key never both insert.
    return m_db.write([&](Connection& c) -> std::optional<NotificationRecord> {
        if (recordExists<NotificationRecord>(c, QStringLiteral("WHERE dedup_key = ?"), record.dedupKey))
            return std::nullopt;
        insertRecord(c, record);
        return record;
    });
}

NotificationRecord NotificationStore::replace(const CapturedBanner& banner, const std::optional<QString>& bundlePath,
    const QDateTime& at, const Calendar& calendar)
{
    NotificationRecord record = newRecord(banner, bundlePath, at, calendar);
    return m_db.write([&](Connection& c) {
        const std::optional<NotificationRecord> replaced
            = fetchFirstRecord<NotificationRecord>(c, QStringLiteral("WHERE dedup_key = ?"), record.dedupKey);
        if (replaced) {
            record.id = replaced->id;
            updateRecord(c, record);
        } else {
            insertRecord(c, record);
        }
        return record;
    });
}

NotificationRecord NotificationStore::newRecord(const CapturedBanner& banner, const std::optional<QString>& bundlePath,
    const QDateTime& at, const Calendar& calendar)
{
    const QString appName = NotificationParsing::appName(banner);
    return NotificationRecord {newUUIDText(), NotificationParsing::dedupKey(banner, appName, at),
        LocalDay(at, calendar).key(), appName, bundlePath, nilIfBlank(banner.title), nilIfBlank(banner.subtitle),
        nilIfBlank(banner.body), at};
}

QList<NotificationRecord> NotificationStore::notifications(
    const QDateTime& from, const QDateTime& to, const std::optional<QString>& app, const QString& matching) const
{
    QString clauses = QStringLiteral("WHERE received_at >= :from AND received_at < :to");
    if (app)
        clauses += QStringLiteral(" AND app_name = :app");
    const QString search = Trim::characters(matching, u" \t");
    if (!search.isEmpty()) {
        clauses += QStringLiteral(" AND (title LIKE :pattern ESCAPE '\\' OR body LIKE :pattern ESCAPE '\\'"
                                  " OR subtitle LIKE :pattern ESCAPE '\\' OR app_name LIKE :pattern ESCAPE '\\')");
    }
    clauses += QStringLiteral(" ORDER BY received_at DESC");
    return m_db.read([&](Connection& c) {
        Statement query = c.prepare(QStringLiteral("SELECT * FROM notifications ") + clauses);
        query.bind(QStringLiteral(":from"), from).bind(QStringLiteral(":to"), to);
        if (app)
            query.bind(QStringLiteral(":app"), *app);
        if (!search.isEmpty())
            query.bind(QStringLiteral(":pattern"), containsPattern(search));
        return query.fetchAll<NotificationRecord>(&NotificationRecord::fromRow);
    });
}

QList<AppCount> NotificationStore::countsByApp(const QDateTime& from, const QDateTime& to) const
{
    return m_db.read([&](Connection& c) {
        Statement query = c.prepare(
            QStringLiteral("SELECT app_name, MAX(bundle_path) AS bundle_path, COUNT(*) AS n FROM notifications\n"
                           "WHERE received_at >= ? AND received_at < ? GROUP BY app_name ORDER BY n DESC"));
        query.bindAll(from, to);
        return query.fetchAll<AppCount>([](const Row& row) {
            return AppCount {row.text(QStringLiteral("app_name")), row.optionalText(QStringLiteral("bundle_path")),
                row.integer(QStringLiteral("n"))};
        });
    });
}

void NotificationStore::remove(const QString& id)
{
    m_db.write([&](Connection& c) { c.execute(QStringLiteral("DELETE FROM notifications WHERE id = ?"), id); });
}

void NotificationStore::clear(const std::optional<QString>& app)
{
    m_db.write([&](Connection& c) {
        if (app)
            c.execute(QStringLiteral("DELETE FROM notifications WHERE app_name = ?"), *app);
        else
            c.execute(QStringLiteral("DELETE FROM notifications"));
    });
}

void NotificationStore::prune(const LocalDay& day)
{
    m_db.write([&](Connection& c) { c.execute(QStringLiteral("DELETE FROM notifications WHERE day < ?"), day); });
}

} // namespace ostrel
