#include "Ostrel/Features/Actions/ActionRunner.h"

#include "OstrelCore/Actions/ComposeLink.h"
#include "OstrelCore/Actions/EmailDraft.h"
#include "Platform/ContactsLookup.h"
#include "OstrelCore/Assistant/AssistantBrain.h"
#include "Platform/Workspace.h"

namespace ostrel {

void ActionRunner::reopenEmail(const Recent::Email& old, const EmailDraft& draft, Done done)
{
    const auto compose = [this, old, draft, done](const Outcome& closing) {
        if (!openCompose(old.client, ComposeLink::of(old.client, old.address, draft.subject, draft.body)))
            return done({QStringLiteral("Couldn't open the email"), std::nullopt, QStringLiteral("envelope"), false});
        Recent::Email changed = old;
        changed.subject = draft.subject;
        changed.body = draft.body;
        remember({changed});
        // Where the old draft stayed open, the changed one is a second draft beside it.
        done({closing.ok ? QStringLiteral("Updated the email draft. Check it and press Send.")
                         : QStringLiteral("Opened the changed email as a new draft. Close the old one."),
            QStringLiteral("Subject: ") + draft.subject, QStringLiteral("envelope.fill"), true});
    };
    // The old web draft goes first; a mail program's compose window is left for the user to close,
    // as keystrokes could discard the wrong window.
    if (old.client != EmailApp::mail)
        return closeTabs(old.needles, QStringLiteral("draft"), compose);
    compose({QString(), std::nullopt, QString(), false});
}

void ActionRunner::polishMessage(const QString& text, std::function<void(const QString&)> then)
{
    if (!m_deps.brain)
        return then(text);
    m_deps.brain->polishMessage(text, [alive = std::weak_ptr<bool>(m_alive), then](const QString& polished) {
        if (!alive.expired())
            then(polished);
    });
}

void ActionRunner::draftEmail(
    const std::optional<QString>& to, const QString& about, std::function<void(const EmailDraft&)> then)
{
    if (!m_deps.brain)
        return then(EmailDraft::plain(to, about, m_deps.firstName ? m_deps.firstName() : QString()));
    m_deps.brain->draftEmail(to, about, [alive = std::weak_ptr<bool>(m_alive), then](const EmailDraft& draft) {
        if (!alive.expired())
            then(draft);
    });
}

void ActionRunner::rewrite(
    const QString& text, const QString& how, std::function<void(const std::optional<QString>&)> then)
{
    if (!m_deps.brain)
        return then(std::nullopt);
    m_deps.brain->rewrite(
        text, how, [alive = std::weak_ptr<bool>(m_alive), then](const std::optional<QString>& rewritten) {
            if (!alive.expired())
                then(rewritten);
        });
}

bool ActionRunner::openCompose(EmailApp client, const QUrl& link)
{
    // "mailto" goes to the user's mail program, never to a browser chosen for web pages.
    return link.isValid() && (client == EmailApp::mail ? m_deps.workspace.open(link) : openWeb(link));
}

void ActionRunner::email(EmailApp client, const std::optional<QString>& to, const QString& about, Done done)
{
    findContact(to, [this, client, to, about, done](const platform::ContactAnswer& answer) {
        const std::optional<ContactPerson>& person = answer.person;
        std::optional<QString> address;
        if (person && !person->emails.isEmpty())
            address = person->emails.first();
        else if (to && to->contains(QLatin1Char('@')))
            address = *to;
        const std::optional<QString> recipient = person ? std::optional(person->givenName) : to;

        const auto compose = [this, client, to, address, recipient, answer, done](const EmailDraft& draft) {
            const QUrl link = ComposeLink::of(client, address, draft.subject, draft.body);
            if (!openCompose(client, link))
                return done(
                    {QStringLiteral("Couldn't open the email"), std::nullopt, QStringLiteral("envelope"), false});
            remember(
                {Recent::Email {client, recipient, address, draft.subject, draft.body, ComposeLink::needles(client)}});

            QString detail = QStringLiteral("Subject: ") + draft.subject;
            if (to && !address)
                detail += QStringLiteral(". ") + contactHint(*to, answer, QStringLiteral("an email address"));
            done({QStringLiteral("Email draft is open in ") + ComposeLink::clientName(client)
                    + QStringLiteral(". Check it and press Send."),
                detail, QStringLiteral("envelope.fill"), true});
        };
        draftEmail(recipient, about, compose);
    });
}

} // namespace ostrel
