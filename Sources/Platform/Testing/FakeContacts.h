#pragma once

#include "Platform/Contacts.h"

#include <atomic>

namespace platform {

// An in-memory address book. A name matches a card when the card's full name or nickname
// contains it, ignoring case.
class FakeContacts final : public Contacts {
public:
    bool isAvailable() override
    {
        ++availabilityChecks;
        return available;
    }
    std::optional<QList<ostrel::ContactCard>> matchingName(const QString& name) override;
    bool enumerate(const std::function<bool(const ostrel::ContactCard&)>& each) override;

    QList<ostrel::ContactCard> cards;
    bool available = true;
    // Every name asked for, in order.
    QStringList queries;
    // How often the book was asked whether it answers (from the lookup's thread).
    std::atomic<int> availabilityChecks {0};
};

} // namespace platform
