#include "Ostrel/Features/Actions/ActionRunner.h"

#include "OstrelCore/Services/Actions/PhoneNumber.h"
#include "OstrelCore/Services/Actions/StrictQuery.h"
#include "Platform/Contacts.h"
#include "Platform/Pasteboard.h"

namespace ostrel {

namespace {

// WhatsApp's click-to-chat page; its path is the recipient's digits.
const char* const chatAddress = "https://wa.me/";

} // namespace

QString ActionRunner::contactHint(const QString& name, bool found, const QString& wanted) const
{
    if (!m_deps.contacts.isAvailable())
        return QStringLiteral("Your address book (Evolution) isn't answering, so I can't find people by name.");
    if (found)
        return name + QStringLiteral(" has no ") + wanted + QStringLiteral(" in Contacts.");
    return QStringLiteral("I couldn't find ") + name + QStringLiteral(" in Contacts.");
}

ActionRunner::Outcome ActionRunner::message(MessageApp app, const std::optional<QString>& to,
                                            const std::optional<QString>& text)
{
    // The desktop has no text-message application to hand a message to.
    if (app == MessageApp::messages) {
        return {QStringLiteral("Text messages can't be sent from this computer"),
                QStringLiteral("Say “WhatsApp” in the command to prepare it there."), QStringLiteral("message"), false};
    }
    // The runner's brain has already polished the text, when there is one.
    const QString body = text.value_or(QString());
    const std::optional<ContactPerson> person = to ? m_deps.contacts.find(*to) : std::nullopt;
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
    const QUrl link = StrictQuery::apply(QUrl(QString::fromLatin1(chatAddress) + digits.value_or(QString())), items);
    if (!openWeb(link)) {
        return {QStringLiteral("Couldn't open WhatsApp"), QStringLiteral("No web browser answered."),
                QStringLiteral("message"), false};
    }
    remember({Recent::Message{MessageApp::whatsapp, std::nullopt, body, shown}});

    if (to && !digits) {
        // The chat cannot be chosen for the user: the message waits on the clipboard instead.
        QString detail = contactHint(*to, person.has_value(), QStringLiteral("a phone number"));
        if (!body.isEmpty()) {
            platform::PasteboardItem copy;
            copy.text = body;
            m_deps.pasteboard.write(copy, false);
            detail += QStringLiteral(" The message is on your clipboard.");
        }
        return {QStringLiteral("WhatsApp is open: pick ") + shown.value_or(QString()), detail,
                QStringLiteral("message"), false};
    }
    return {shown ? QStringLiteral("Message to ") + *shown + QStringLiteral(" is ready. Press Send.")
                  : QStringLiteral("Message is ready. Pick a chat and press Send."),
            body.isEmpty() ? std::nullopt : std::optional(body), QStringLiteral("message.fill"), true};
}

} // namespace ostrel
