#include "Platform/Testing/FakeContacts.h"

#include "OstrelCore/Actions/ContactMatcher.h"

namespace platform {

std::optional<QList<ostrel::ContactCard>> FakeContacts::matchingName(const QString& name)
{
    queries << name;
    QList<ostrel::ContactCard> found;
    for (const ostrel::ContactCard& card : cards) {
        if (ostrel::ContactMatcher::fullName(card).contains(name, Qt::CaseInsensitive)
            || card.nickname.contains(name, Qt::CaseInsensitive))
            found << card;
    }
    return found;
}

bool FakeContacts::enumerate(const std::function<bool(const ostrel::ContactCard&)>& each)
{
    for (const ostrel::ContactCard& card : cards) {
        if (!each(card))
            break;
    }
    return true;
}

} // namespace platform
