#include "Platform/Linux/LoadedContacts.h"

namespace platform {

LoadedContacts::LoadedContacts(QString fileName, QString buildTreePath)
    : m_module(std::move(fileName), std::move(buildTreePath))
{
}

Contacts* LoadedContacts::book()
{
    const std::lock_guard lock(m_lock);
    if (!m_book)
        m_book = m_module.create<Contacts>("tavrinCreateContacts");
    return m_book.get();
}

bool LoadedContacts::isAvailable()
{
    Contacts* contacts = book();
    return contacts && contacts->isAvailable();
}

std::optional<QList<ostrel::ContactCard>> LoadedContacts::matchingName(const QString& name)
{
    Contacts* contacts = book();
    return contacts ? contacts->matchingName(name) : std::nullopt;
}

bool LoadedContacts::enumerate(const std::function<bool(const ostrel::ContactCard&)>& each)
{
    Contacts* contacts = book();
    return contacts && contacts->enumerate(each);
}

} // namespace platform
