#pragma once

#include "OstrelCore/Actions/ContactCard.h"
#include "OstrelCore/Actions/ContactPerson.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace platform {

// The user's address book. A book that does not answer counts as access not granted: `find`
// gives none and `namesForHints` an empty list. Calls may block for seconds while the book
// starts: the application makes them off the main thread (ContactsLookup), one at a time.
class Contacts {
public:
    virtual ~Contacts() = default;

    // Whether the address book answers.
    virtual bool isAvailable() = 0;
    // The cards whose name or nickname matches `name`, in the book's order; none when the book
    // failed.
    virtual std::optional<QList<ostrel::ContactCard>> matchingName(const QString& name) = 0;
    // Calls `each` with every card until it returns false; false when the book failed.
    virtual bool enumerate(const std::function<bool(const ostrel::ContactCard&)>& each) = 0;

    // The one person who best matches a spoken name: by the whole name, else by its first word,
    // else the first card whose nickname is the name.
    std::optional<ostrel::ContactPerson> find(const QString& name);
    // Names for the speech recogniser, stopping once at least `limit` are gathered.
    QStringList namesForHints(int limit);
};

} // namespace platform
