#include "Ostrel/Features/Actions/ActionRunner.h"

#include "Ostrel/Features/Keys/Typer.h"
#include "OstrelCore/Support/DelayedSteps.h"
#include "Platform/Accessibility.h"
#include "Platform/AccessibilityQueue.h"
#include "Platform/Workspace.h"

#include <X11/keysym.h>

namespace ostrel {

namespace {

// How long a selection takes in the front application before the keys that replace it.
constexpr double selectPause = 0.08;

ActionOutcome needsAI()
{
    return {QStringLiteral("Changing it like that needs an AI"), QStringLiteral("Connect yours in Settings › Notch."),
        QStringLiteral("sparkles"), false};
}

} // namespace

void ActionRunner::isInDraft(const Recent::Message& message, std::function<void(bool)> then)
{
    // Keys go only where the draft is: the recorded application in front (a browser for a web
    // chat), its focused field editable and holding exactly the recorded text, and still in front
    // once the field has been read.
    const std::optional<platform::RunningApplication> front = m_deps.workspace.frontmostApplication();
    if (!front || (message.bundleID ? front->bundleIdentifier != message.bundleID : !frontIsBrowser()))
        return then(false);
    std::weak_ptr<bool> alive = m_alive;
    m_deps.accessibility.ask(
        [text = message.text](platform::Accessibility& accessibility) {
            if (!accessibility.isAvailable())
                return false;
            const std::optional<platform::AccessibleElement> field = accessibility.focusedElement();
            return field && accessibility.isEditable(*field) && accessibility.value(*field) == text;
        },
        [this, alive, front = front->processIdentifier, then = std::move(then)](bool inDraft) {
            if (alive.expired())
                return;
            const std::optional<platform::RunningApplication> now = m_deps.workspace.frontmostApplication();
            then(inDraft && now && now->processIdentifier == front);
        });
}

void ActionRunner::afterSelecting(std::function<void()> then)
{
    (void)m_deps.delays.after(selectPause, [alive = std::weak_ptr<bool>(m_alive), then = std::move(then)] {
        if (!alive.expired())
            then();
    });
}

void ActionRunner::editDraft(const DraftEdit& edit, Done done)
{
    const std::optional<Recent> recent = current();
    if (!recent || !recent->isDraft()) {
        return done({QStringLiteral("There's no draft to change"),
            QStringLiteral("Say “message Lenno…” or “draft an email…” first."), QStringLiteral("questionmark.circle"),
            false});
    }
    if (const auto* message = recent->as<Recent::Message>()) {
        const auto changed = [this, old = *message, done](const std::optional<QString>& text) {
            if (!text)
                return done(needsAI());
            replaceMessage(old, *text, done);
        };
        switch (edit.kind) {
        case DraftEdit::Kind::replace: return polishMessage(edit.text, changed);
        case DraftEdit::Kind::append: return polishMessage(message->text + QLatin1Char(' ') + edit.text, changed);
        case DraftEdit::Kind::instruction: return rewrite(message->text, edit.text, changed);
        }
    }
    const Recent::Email email = *recent->as<Recent::Email>();
    if (edit.kind == DraftEdit::Kind::replace)
        return draftEmail(
            email.to, edit.text, [this, email, done](const EmailDraft& draft) { reopenEmail(email, draft, done); });
    // A change to the body keeps the subject.
    const QString how = edit.kind == DraftEdit::Kind::append
        ? QStringLiteral("Add this to the email in the right place, keeping the rest: ") + edit.text
        : edit.text;
    rewrite(email.body, how, [this, email, done](const std::optional<QString>& body) {
        if (!body)
            return done(needsAI());
        reopenEmail(email, {email.subject, *body}, done);
    });
}

void ActionRunner::replaceMessage(const Recent::Message& old, const QString& text, Done done)
{
    isInDraft(old, [this, changed = old, text, done](bool inDraft) mutable {
        if (!inDraft) {
            return done({QStringLiteral("Click into the message box, then say it again"), std::nullopt,
                QStringLiteral("text.cursor"), false});
        }
        if (!m_typer->press(quint32('a'), Typer::Flag::control)) {
            return done({QStringLiteral("Couldn't change the message"), std::nullopt,
                QStringLiteral("exclamationmark.triangle"), false});
        }
        // The selection settles before the paste replaces it.
        afterSelecting([this, changed, text, done]() mutable {
            m_typer->paste(text);
            changed.text = text;
            remember({changed});
            done({QStringLiteral("Updated the message. Press Send when it looks right."), text,
                QStringLiteral("pencil"), true});
        });
    });
}

void ActionRunner::cancelDraft(Done done)
{
    const std::optional<Recent> recent = current();
    if (!recent || !recent->isDraft()) {
        return done({QStringLiteral("There's no draft to cancel"),
            QStringLiteral("Cancel works right after Tavrin writes a message or email."),
            QStringLiteral("questionmark.circle"), false});
    }
    if (const auto* email = recent->as<Recent::Email>()) {
        if (email->client == EmailApp::mail) {
            m_recent.reset();
            // Keystrokes into a mail program could discard the wrong window; the user closes it.
            return done(
                {QStringLiteral("Close the draft in your mail app"), std::nullopt, QStringLiteral("envelope"), false});
        }
        const bool gmail = email->client == EmailApp::gmail;
        // Kept until its tab closed, so the user can bring it to the front and ask again.
        return closeTabs(email->needles, QStringLiteral("draft"), [this, done, gmail](const Outcome& closing) {
            if (!closing.ok)
                return done({QStringLiteral("Couldn't close the email draft"), closing.title,
                    QStringLiteral("envelope"), false});
            m_recent.reset();
            done({QStringLiteral("Closed the email draft"),
                gmail ? std::optional(QStringLiteral("Gmail may keep a copy in Drafts.")) : std::nullopt,
                QStringLiteral("trash"), true});
        });
    }
    const Recent::Message message = *recent->as<Recent::Message>();
    isInDraft(message, [this, message, done](bool inDraft) {
        if (!inDraft) {
            return done({QStringLiteral("Click into the message box, then say “cancel it” again"), std::nullopt,
                QStringLiteral("text.cursor"), false});
        }
        const Outcome failed {QStringLiteral("Couldn't remove the message"), std::nullopt,
            QStringLiteral("exclamationmark.triangle"), false};
        if (!m_typer->press(quint32('a'), Typer::Flag::control))
            return done(failed);
        afterSelecting([this, message, failed, done] {
            if (!m_typer->press(XK_BackSpace, {}))
                return done(failed);
            m_recent.reset();
            QString title = QStringLiteral("Removed the message");
            if (message.to)
                title += QStringLiteral(" to ") + *message.to;
            done({title,
                message.app == MessageApp::whatsapp ? std::optional(QStringLiteral("Nothing was sent.")) : std::nullopt,
                QStringLiteral("trash"), true});
        });
    });
}

} // namespace ostrel
