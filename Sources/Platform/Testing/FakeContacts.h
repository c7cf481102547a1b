#pragma once

#include "Platform/Contacts.h"

namespace platform {

// An in-memory address book. A name matches a card when the card's full name or nickname
// contains it, ignoring case.
class FakeContacts final : public Contacts {
public:
    bool isAvailable() override { return available; }
    std::optional<QList<ostrel::ContactCard>> matchingName(const QString& name) override;
    bool enumerate(const std::function<bool(const ostrel::ContactCard&)>& each) override;

    QList<ostrel::ContactCard> cards;
    bool available = true;
    // Every name asked for, in order.
    QStringList queries;
};

} // namespace platform
