#include "Platform/ContactsLookup.h"

#include "Platform/Contacts.h"

#include <QMetaObject>

namespace platform {

ContactsLookup::ContactsLookup(Contacts& contacts)
    : m_contacts(contacts)
{
    // One at a time: answers come back in the order they were asked for.
    m_workers.setMaxThreadCount(1);
}

ContactsLookup::~ContactsLookup()
{
    // No worker may queue an answer to the receiver while it is being destroyed.
    m_workers.clear();
    m_workers.waitForDone();
}

void ContactsLookup::find(const QString& name, std::function<void(const ContactAnswer&)> done)
{
    m_workers.start([this, name, done = std::move(done)]() mutable {
        ContactAnswer answer;
        answer.person = m_contacts.find(name);
        answer.bookAnswered = answer.person || m_contacts.isAvailable();
        QMetaObject::invokeMethod(
            &m_receiver, [done = std::move(done), answer] { done(answer); }, Qt::QueuedConnection);
    });
}

} // namespace platform
