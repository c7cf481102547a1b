#include "OstrelCore/Scripts/ScriptStore.h"

#include "OstrelCore/Database/DatabaseManager.h"
#include "OstrelCore/Support/Trim.h"

namespace ostrel {

ScriptStore::ScriptStore(DatabaseManager& db)
    : m_db(db)
{
}

QList<Script> ScriptStore::scripts() const
{
    return m_db.read([](Connection& c) { return fetchRecords<Script>(c, QStringLiteral("ORDER BY updated_at DESC")); });
}

Script ScriptStore::save(const Script& script, const QDateTime& at)
{
    Script stored = script;
    stored.title = Trim::whitespace(stored.title);
    if (stored.title.isEmpty())
        stored.title = Script::titleFrom(stored.body);
    stored.updatedAt = at;
    m_db.write([&](Connection& c) {
        if (updateRecord(c, stored) == 0)
            insertRecord(c, stored);
    });
    return stored;
}

void ScriptStore::remove(const QString& id)
{
    m_db.write([&](Connection& c) { c.execute(QStringLiteral("DELETE FROM scripts WHERE id = ?"), id); });
}

} // namespace ostrel
