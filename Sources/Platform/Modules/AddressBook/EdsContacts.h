#pragma once

#include "Platform/Contacts.h"

namespace platform {

// The address books of Evolution Data Server (the desktop's built-in book and every other enabled
// one, such as online accounts'), read over the session bus through libebook. Each call connects
// afresh, so a book that starts or is added later is found.
class EdsContacts final : public Contacts {
public:
    bool isAvailable() override;
    std::optional<QList<ostrel::ContactCard>> matchingName(const QString& name) override;
    bool enumerate(const std::function<bool(const ostrel::ContactCard&)>& each) override;
};

} // namespace platform
