#include "Platform/Contacts.h"

#include "OstrelCore/Actions/ContactMatcher.h"

namespace platform {

using ostrel::ContactCard;
using ostrel::ContactMatcher;

std::optional<ostrel::ContactPerson> Contacts::find(const QString& name)
{
    if (!isAvailable())
        return std::nullopt;
    // A failed fetch counts as no match.
    QList<ContactCard> candidates = matchingName(name).value_or(QList<ContactCard>());
    if (candidates.isEmpty())
        candidates = matchingName(ContactMatcher::firstWord(name)).value_or(QList<ContactCard>());
    if (candidates.isEmpty()) {
        (void)enumerate([&](const ContactCard& card) {
            if (!ContactMatcher::hasNickname(card, name))
                return true;
            candidates << card;
            return false;
        });
    }
    const std::optional<ContactCard> best = ContactMatcher::best(candidates, name);
    if (!best)
        return std::nullopt;
    return ContactMatcher::person(*best);
}

QStringList Contacts::namesForHints(int limit)
{
    if (!isAvailable())
        return {};
    // A failing enumeration keeps the names gathered before it failed.
    ContactMatcher::Hints hints;
    (void)enumerate([&](const ContactCard& card) { return hints.add(card, limit); });
    return hints.names();
}

} // namespace platform
