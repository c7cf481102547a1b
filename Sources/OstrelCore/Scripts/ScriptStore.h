#pragma once

#include "OstrelCore/Scripts/Script.h"

#include <QList>

namespace ostrel {

class DatabaseManager;

// Lists, saves and deletes the user's scripts. No cache: every call is one transaction on the
// database, and database failures are thrown.
class ScriptStore final {
public:
    explicit ScriptStore(DatabaseManager& db);

    // Most recently saved first.
    QList<Script> scripts() const;
    // Stores the script as saved at `at`, with its title settled: trimmed, or taken from the body
    // when blank. Returns what was stored.
    Script save(const Script& script, const QDateTime& at);
    // Deleting an id that has no row changes nothing.
    void remove(const QString& id);

private:
    DatabaseManager& m_db;
};

} // namespace ostrel
