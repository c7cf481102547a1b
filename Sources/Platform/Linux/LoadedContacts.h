#pragma once

#include "Platform/Contacts.h"
#include "Platform/Linux/LoadableModule.h"

#include <memory>
#include <mutex>

namespace platform {

// The address book from its module (Evolution Data Server's, through libebook), loaded when the
// book is first asked. A module that cannot be loaded is a book that does not answer.
class LoadedContacts final : public Contacts {
public:
    // The module is the file `fileName`, found as LoadableModule finds it.
    LoadedContacts(QString fileName, QString buildTreePath);

    bool isAvailable() override;
    std::optional<QList<ostrel::ContactCard>> matchingName(const QString& name) override;
    bool enumerate(const std::function<bool(const ostrel::ContactCard&)>& each) override;

private:
    Contacts* book();

    LoadableModule m_module;
    std::mutex m_lock;
    std::unique_ptr<Contacts> m_book;
};

} // namespace platform
