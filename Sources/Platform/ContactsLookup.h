#pragma once

#include "OstrelCore/Services/Actions/ContactPerson.h"

#include <QObject>
#include <QString>
#include <QThreadPool>

#include <functional>
#include <optional>

namespace platform {

class Contacts;

// What a lookup found: the person, and whether the book answered at all (read only when nobody
// was found, since a found person means it did).
struct ContactAnswer {
    bool bookAnswered = false;
    std::optional<ostrel::ContactPerson> person;

    bool operator==(const ContactAnswer&) const = default;
};

// Looks spoken names up in the address book on a worker thread, one at a time, and hands each
// answer back on the thread that owns this object, so a slow or unanswering book never stalls
// the event loop. Going away, it waits for the lookup under way and drops answers not yet
// delivered; the book must outlive it.
class ContactsLookup {
public:
    explicit ContactsLookup(Contacts& contacts);
    ~ContactsLookup();
    ContactsLookup(const ContactsLookup&) = delete;
    ContactsLookup& operator=(const ContactsLookup&) = delete;

    void find(const QString& name, std::function<void(const ContactAnswer&)> done);

private:
    Contacts& m_contacts;
    QThreadPool m_workers;
    // Answers are queued to it: they arrive on its thread, and not at all once it is gone.
    QObject m_receiver;
};

} // namespace platform
