#pragma once

#include "OstrelCore/Actions/ContactCard.h"
#include "OstrelCore/Actions/ContactPerson.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace ostrel {

// The rules that pick one address-book person for a spoken name and list names for the speech
// recogniser's hints. The address book only supplies the cards.
struct ContactMatcher {
    static ContactPerson person(const ContactCard& card);
    // Given and family names that are not empty, joined by one space.
    static QString fullName(const ContactCard& card);
    // The first word of the name, or the whole name when it has no word.
    static QString firstWord(const QString& spoken);
    static bool hasNickname(const ContactCard& card, const QString& spoken);
    // The best-scoring card; equal scores keep the book's order. None when there are none.
    static std::optional<ContactCard> best(const QList<ContactCard>& candidates, const QString& spoken);

    // Collects hint names card by card, leaving out one-letter names.
    class Hints {
    public:
        // False once the list holds at least `limit` names: the caller stops there.
        bool add(const ContactCard& card, int limit);
        // Each name once, without regard to case, in the form and order first met.
        QStringList names() const;

    private:
        QStringList m_names;
    };
};

} // namespace ostrel
