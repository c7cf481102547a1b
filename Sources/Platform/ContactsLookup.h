#pragma once

#include "Observation/Observable.h"
#include "OstrelCore/Actions/ContactPerson.h"

#include <QObject>
#include <QString>
#include <QStringList>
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

// The address book on a worker thread: every question to it runs there, one at a time, and its
// answer comes back on the thread that owns this object, so a slow or unanswering book never
// stalls the event loop. It keeps the book's last answer to whether it answers at all. Going
// away, it waits for the question under way and drops answers not yet delivered; the book must
// outlive it.
class ContactsLookup {
public:
    explicit ContactsLookup(Contacts& contacts);
    ~ContactsLookup();
    ContactsLookup(const ContactsLookup&) = delete;
    ContactsLookup& operator=(const ContactsLookup&) = delete;

    void find(const QString& name, std::function<void(const ContactAnswer&)> done);
    // Up to about `limit` names for the speech recogniser, as Contacts::namesForHints gives them.
    void namesForHints(int limit, std::function<void(const QStringList&)> done);

    // Whether the book answered when last asked; none until it first did or failed to.
    const viewkit::Observable<std::optional<bool>>& bookAnswers() const { return m_bookAnswers; }
    // Asks the book again in the background; `bookAnswers` follows. A question already waiting
    // for the book is not asked twice.
    void refresh();

private:
    // Runs `question` on the worker and hands its result to `answered` on the owner's thread.
    template <typename Question, typename Answered>
    void ask(Question question, Answered answered);

    Contacts& m_contacts;
    viewkit::Observable<std::optional<bool>> m_bookAnswers;
    bool m_refreshing = false;
    QThreadPool m_workers;
    // Answers are queued to it: they arrive on its thread, and not at all once it is gone.
    QObject m_receiver;
};

} // namespace platform
