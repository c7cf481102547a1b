#include "Ostrel/Features/Actions/ActionRunner.h"

#include "OstrelCore/Actions/PhoneNumber.h"
#include "OstrelCore/Actions/StrictQuery.h"
#include "Platform/ContactsLookup.h"
#include "Platform/Pasteboard.h"

namespace ostrel {

namespace {

// WhatsApp's click-to-chat page; its path is the recipient's digits.
const char* const chatAddress = "https://wa.me/";

} // namespace

void ActionRunner::findContact(
    const std::optional<QString>& name, std::function<void(const platform::ContactAnswer&)> then)
{
    if (!name)
        return then({});
    std::weak_ptr<bool> alive = m_alive;
    m_deps.contacts.find(*name, [alive, then = std::move(then)](const platform::ContactAnswer& answer) {
        if (!alive.expired())
            then(answer);
    });
}

QString ActionRunner::contactHint(
    const QString& name, const platform::ContactAnswer& answer, const QString& wanted) const
{
    if (!answer.bookAnswered)
        return QStringLiteral("Your address book (Evolution) isn't answering, so I can't find people by name.");
    if (answer.person)
        return name + QStringLiteral(" has no ") + wanted + QStringLiteral(" in Contacts.");
    return QStringLiteral("I couldn't find ") + name + QStringLiteral(" in Contacts.");
}

void ActionRunner::message(
    MessageApp app, const std::optional<QString>& to, const std::optional<QString>& text, Done done)
{
    // The desktop has no text-message application to hand a message to.
    if (app == MessageApp::messages) {
        return done({QStringLiteral("Text messages can't be sent from this computer"),
            QStringLiteral("Say “WhatsApp” in the command to prepare it there."), QStringLiteral("message"), false});
    }
    // The runner's brain has already polished the text, when there is one.
    const QString body = text.value_or(QString());
    findContact(to, [this, to, body, done](const platform::ContactAnswer& answer) {
        const std::optional<ContactPerson>& person = answer.person;
        std::optional<QString> digits;
        if (person) {
            for (const QString& phone : person->phones) {
                if ((digits = PhoneNumber::whatsappDigits(phone, m_deps.region)))
                    break;
            }
        }
        const std::optional<QString> shown = person ? std::optional(person->name) : to;

        // No WhatsApp application exists for this desktop: the chat opens in the browser.
        StrictQuery::Items items;
        if (!body.isEmpty())
            items.append({QStringLiteral("text"), body});
        const QUrl link
            = StrictQuery::apply(QUrl(QString::fromLatin1(chatAddress) + digits.value_or(QString())), items);
        if (!openWeb(link)) {
            return done({QStringLiteral("Couldn't open WhatsApp"), QStringLiteral("No web browser answered."),
                QStringLiteral("message"), false});
        }
        remember({Recent::Message {MessageApp::whatsapp, std::nullopt, body, shown}});

        if (to && !digits) {
            // The chat cannot be chosen for the user: the message waits on the clipboard instead.
            QString detail = contactHint(*to, answer, QStringLiteral("a phone number"));
            if (!body.isEmpty()) {
                platform::PasteboardItem copy;
                copy.text = body;
                m_deps.pasteboard.write(copy, false);
                detail += QStringLiteral(" The message is on your clipboard.");
            }
            return done({QStringLiteral("WhatsApp is open: pick ") + shown.value_or(QString()), detail,
                QStringLiteral("message"), false});
        }
        done({shown ? QStringLiteral("Message to ") + *shown + QStringLiteral(" is ready. Press Send.")
                    : QStringLiteral("Message is ready. Pick a chat and press Send."),
            body.isEmpty() ? std::nullopt : std::optional(body), QStringLiteral("message.fill"), true});
    });
}

} // namespace ostrel
