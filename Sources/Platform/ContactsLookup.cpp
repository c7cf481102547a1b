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

template <typename Question, typename Answered>
void ContactsLookup::ask(Question question, Answered answered)
{
    m_workers.start([this, question = std::move(question), answered = std::move(answered)]() mutable {
        QMetaObject::invokeMethod(
            &m_receiver, [answered = std::move(answered), answer = question(m_contacts)] { answered(answer); },
            Qt::QueuedConnection);
    });
}

void ContactsLookup::find(const QString& name, std::function<void(const ContactAnswer&)> done)
{
    ask(
        [name](Contacts& book) {
            ContactAnswer answer;
            answer.person = book.find(name);
            answer.bookAnswered = answer.person || book.isAvailable();
            return answer;
        },
        [this, done = std::move(done)](const ContactAnswer& answer) {
            m_bookAnswers = answer.bookAnswered;
            done(answer);
        });
}

void ContactsLookup::namesForHints(int limit, std::function<void(const QStringList&)> done)
{
    ask([limit](Contacts& book) { return book.namesForHints(limit); }, std::move(done));
}

void ContactsLookup::refresh()
{
    if (std::exchange(m_refreshing, true))
        return;
    ask([](Contacts& book) { return book.isAvailable(); },
        [this](bool answers) {
            m_refreshing = false;
            m_bookAnswers = answers;
        });
}

} // namespace platform
