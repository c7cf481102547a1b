#include "ActionsTests/ActionRunnerFixture.h"

#include "Platform/Linux/KnownApplications.h"

#include <X11/keysym.h>

using namespace ostrel;
using Press = platform::FakeSyntheticKeys::Press;

namespace {

class ActionRunnerClose : public ActionRunnerFixture {
protected:
    Outcome close(std::optional<QString> target, CloseKind kind = CloseKind::any)
    {
        return run(VoiceCommand::Close {std::move(target), kind});
    }

    void frontWindowTitled(const QString& title) { platform.workspace.windowTitle = title; }

    const Press ctrlW {quint32('w'), Qt::ControlModifier};
};

TEST_F(ActionRunnerClose, ANamedApplicationIsAskedToQuit)
{
    const auto thunderbird = runningApp(101, "org.mozilla.Thunderbird", "Thunderbird");
    runningApp(102, "org.gnome.Terminal", "Terminal");
    platform.workspace.quitsWhenAsked.insert(101);

    EXPECT_EQ(
        close(QStringLiteral("thunderbrid")), (Outcome {"Closing Thunderbird", std::nullopt, "xmark.circle", true}));
    EXPECT_EQ(platform.workspace.terminateRequests, QList<pid_t> {101});
    // Asked again once it has gone: it counts as closed.
    runner->remember({RecentAction::App {"org.mozilla.Thunderbird", "Thunderbird"}});
    EXPECT_EQ(close(std::nullopt), (Outcome {"Thunderbird is already closed", std::nullopt, "checkmark.circle", true}));
    EXPECT_FALSE(runner->recent());
}

TEST_F(ActionRunnerClose, TabsAndUnknownTargetsQuitNothing)
{
    runningApp(101, "org.mozilla.Thunderbird", "Thunderbird");
    EXPECT_EQ(close(QStringLiteral("thunderbird"), CloseKind::tab),
        (Outcome {"No thunderbird tab is open", std::nullopt, "xmark.circle", false}));
    EXPECT_EQ(close(QStringLiteral("zork"), CloseKind::app),
        (Outcome {"zork isn't open", std::nullopt, "xmark.circle", false}));
    EXPECT_EQ(close(QStringLiteral("zork")), (Outcome {"No zork tab is open", std::nullopt, "xmark.circle", false}));
    EXPECT_TRUE(platform.workspace.terminateRequests.isEmpty());
    EXPECT_TRUE(platform.syntheticKeys.presses.isEmpty());
}

TEST_F(ActionRunnerClose, TheFrontBrowserTabClosesWhenItsTitleNamesTheSite)
{
    const auto firefox = runningApp(201, "org.mozilla.firefox", "Firefox");
    platform.workspace.activate(firefox);
    frontWindowTitled(QStringLiteral("Pull requests · GitHub — Mozilla Firefox"));
    EXPECT_EQ(close(QStringLiteral("github"), CloseKind::tab),
        (Outcome {"Closed the github tab", std::nullopt, "xmark.circle", true}));
    EXPECT_EQ(platform.syntheticKeys.presses, QList<Press> {ctrlW});

    // Only whole words name it: "x" is in "Firefox" but names nothing here.
    const struct {
        const char* title;
        const char* target;
    } others[] = {{"Inbox — Mozilla Firefox", "github"}, {"Inbox — Mozilla Firefox", "x"}};
    for (const auto& other : others) {
        frontWindowTitled(QString::fromUtf8(other.title));
        EXPECT_EQ(close(QString::fromLatin1(other.target), CloseKind::tab),
            (Outcome {QStringLiteral("No %1 tab is in front").arg(other.target), std::nullopt, "xmark.circle", false}));
    }
    // Another application in front: the tab may be behind it.
    platform.workspace.activate(runningApp(202, "org.gnome.Terminal", "Terminal"));
    EXPECT_EQ(close(QStringLiteral("github"), CloseKind::tab),
        (Outcome {"No github tab is in front", std::nullopt, "xmark.circle", false}));
    EXPECT_EQ(platform.syntheticKeys.presses.size(), 1);
}

TEST_F(ActionRunnerClose, ABareCloseClosesTheBrowsersTabOrElseTheFrontWindow)
{
    EXPECT_EQ(close(std::nullopt), (Outcome {"Nothing to close", std::nullopt, "xmark.circle", false}));
    platform.workspace.activate(platform.workspace.current);
    EXPECT_EQ(
        close(std::nullopt, CloseKind::window), (Outcome {"Nothing to close", std::nullopt, "xmark.circle", false}));
    EXPECT_EQ(platform.frontWindowCloser.closed, 0);

    // In a terminal Ctrl+W would delete a word: even a tab close is a window close request there.
    platform.workspace.activate(runningApp(301, "org.gnome.Terminal", "Terminal"));
    EXPECT_EQ(close(std::nullopt), (Outcome {"Closed the window", "Terminal", "xmark.circle", true}));
    EXPECT_EQ(close(std::nullopt, CloseKind::tab), (Outcome {"Closed the window", "Terminal", "xmark.circle", true}));
    EXPECT_EQ(platform.frontWindowCloser.closed, 2);
    EXPECT_TRUE(platform.syntheticKeys.presses.isEmpty());

    platform.frontWindowCloser.windowActive = false;
    EXPECT_EQ(close(std::nullopt), (Outcome {"Couldn't close the window", std::nullopt, "xmark.circle", false}));

    // In a browser it is the current tab that goes, not the window with all its tabs, unless the
    // window was asked for.
    platform.frontWindowCloser.windowActive = true;
    platform.workspace.activate(runningApp(302, "org.mozilla.firefox", "Firefox"));
    EXPECT_EQ(close(std::nullopt, CloseKind::tab), (Outcome {"Closed the tab", "Firefox", "xmark.circle", true}));
    EXPECT_EQ(close(std::nullopt), (Outcome {"Closed the tab", "Firefox", "xmark.circle", true}));
    EXPECT_EQ(platform.syntheticKeys.presses, (QList<Press> {ctrlW, ctrlW}));
    EXPECT_EQ(platform.frontWindowCloser.closed, 2);
    EXPECT_EQ(close(std::nullopt, CloseKind::window), (Outcome {"Closed the window", "Firefox", "xmark.circle", true}));
    EXPECT_EQ(platform.frontWindowCloser.closed, 3);
}

TEST_F(ActionRunnerClose, LinuxBrowsersTakeATabCloseByTheirDesktopIdentifiers)
{
    // Identified as the workspace does, from their desktop entries' ids.
    const std::pair<const char*, const char*> browsers[] = {{"chromium", "Chromium"}, {"org.gnome.Epiphany", "Web"}};
    pid_t pid = 310;
    for (const auto& [entry, name] : browsers) {
        const QString identifier = platform::KnownApplications::identifier(QString::fromLatin1(entry));
        platform.syntheticKeys.presses.clear();
        platform.workspace.activate(runningApp(++pid, identifier, name));
        EXPECT_EQ(close(std::nullopt, CloseKind::tab), (Outcome {"Closed the tab", name, "xmark.circle", true}))
            << entry;
        EXPECT_EQ(platform.syntheticKeys.presses, QList<Press> {ctrlW}) << entry;
    }
    EXPECT_EQ(platform.frontWindowCloser.closed, 0);
}

TEST_F(ActionRunnerClose, ABareCloseActsOnTheLastActionFirst)
{
    platform.workspace.activate(runningApp(401, "org.gnome.Terminal", "Terminal"));
    runningApp(402, "whatsapp-desktop", "WhatsApp");

    runner->remember({RecentAction::Message {MessageApp::whatsapp, QStringLiteral("whatsapp-desktop"), "hi", "Lenno"}});
    EXPECT_EQ(close(std::nullopt), (Outcome {"Closing WhatsApp", std::nullopt, "xmark.circle", true}));
    EXPECT_EQ(platform.workspace.terminateRequests, QList<pid_t> {402});
    EXPECT_FALSE(runner->recent());

    // A draft whose application is not running leaves the front window to close.
    runner->remember({RecentAction::Message {MessageApp::whatsapp, QStringLiteral("not-running"), "hi", "Lenno"}});
    EXPECT_EQ(close(std::nullopt).title, QStringLiteral("Closed the window"));

    // A page: only its tab, here none in front.
    runner->remember({RecentAction::Page {"YouTube"}});
    EXPECT_EQ(close(std::nullopt), (Outcome {"No YouTube tab is open", std::nullopt, "xmark.circle", false}));
    EXPECT_FALSE(runner->recent());

    // An email draft is cancelled, not closed as a window: its tab closes when it is in front.
    const RecentAction draft {
        RecentAction::Email {EmailApp::gmail, "Mirta", "mirta@example.org", "Hi", "Body", {"Compose Mail"}}};
    runner->remember(draft);
    EXPECT_EQ(
        close(std::nullopt), (Outcome {"Couldn't close the email draft", "No draft tab is open", "envelope", false}));
    EXPECT_EQ(runner->recent()->first, draft) << "kept for another try";
    platform.workspace.activate(runningApp(403, "org.mozilla.firefox", "Firefox"));
    frontWindowTitled(QStringLiteral("Compose Mail - me@example.org - Gmail — Mozilla Firefox"));
    EXPECT_EQ(
        close(std::nullopt), (Outcome {"Closed the email draft", "Gmail may keep a copy in Drafts.", "trash", true}));
    EXPECT_EQ(platform.syntheticKeys.presses, QList<Press> {ctrlW});
    EXPECT_FALSE(runner->recent());
    EXPECT_EQ(platform.frontWindowCloser.closed, 1);
}

class ActionRunnerDrafts : public ActionRunnerFixture {
protected:
    void SetUp() override
    {
        whatsapp = runningApp(501, "whatsapp-desktop", "WhatsApp");
        notes = runningApp(502, "org.gnome.TextEditor", "Text Editor");
        runner->remember({RecentAction::Message {
            MessageApp::whatsapp, QStringLiteral("whatsapp-desktop"), "See you at five", "Lenno"}});
    }

    void focus(const platform::RunningApplication& front, const QString& fieldText, bool editable = true)
    {
        platform.workspace.activate(front);
        platform::FakeAccessibility::Element field;
        field.role = QStringLiteral("AXTextArea");
        field.editable = editable;
        field.value = fieldText;
        platform.accessibility.setFocused(platform.accessibility.add(QStringLiteral("/field"), field));
    }

    platform::RunningApplication whatsapp;
    platform::RunningApplication notes;
};

TEST_F(ActionRunnerDrafts, CancelTouchesOnlyTheFieldHoldingTheDraft)
{
    const Outcome refused {
        "Click into the message box, then say “cancel it” again", std::nullopt, "text.cursor", false};
    struct Case {
        const char* what;
        bool inWhatsapp;
        const char* fieldText;
        bool editable;
    };
    const Case unrelated[] = {
        {"another application's field with the same text", false, "See you at five", true},
        {"the chat's search box", true, "Lenno", true},
        {"a read-only view of the text", true, "See you at five", false},
    };
    for (const Case& test : unrelated) {
        focus(test.inWhatsapp ? whatsapp : notes, test.fieldText, test.editable);
        EXPECT_EQ(run(VoiceCommand::CancelDraft {}), refused) << test.what;
    }
    platform.accessibility.setAvailable(false);
    focus(whatsapp, "See you at five");
    EXPECT_EQ(run(VoiceCommand::CancelDraft {}), refused);
    EXPECT_TRUE(platform.syntheticKeys.presses.isEmpty());
    EXPECT_TRUE(runner->hasRecentDraft());

    platform.accessibility.setAvailable(true);
    focus(whatsapp, "See you at five");
    EXPECT_EQ(run(VoiceCommand::CancelDraft {}),
        (Outcome {"Removed the message to Lenno", "Nothing was sent.", "trash", true}));
    EXPECT_EQ(platform.syntheticKeys.presses,
        (QList<Press> {{quint32('a'), Qt::ControlModifier}, {quint32(XK_BackSpace), Qt::NoModifier}}));
    EXPECT_FALSE(runner->recent());
    EXPECT_EQ(run(VoiceCommand::CancelDraft {}),
        (Outcome {"There's no draft to cancel", "Cancel works right after Tavrin writes a message or email.",
            "questionmark.circle", false}));
}

TEST_F(ActionRunnerDrafts, AnEditReplacesTheDraftAndBuildsOnIt)
{
    focus(whatsapp, "See you at five");
    EXPECT_EQ(run(VoiceCommand::EditDraft {{DraftEdit::Kind::append, "at the cafe"}}),
        (Outcome {
            "Updated the message. Press Send when it looks right.", "See you at five at the cafe", "pencil", true}));
    EXPECT_EQ(platform.pasteboard.text(), QStringLiteral("See you at five at the cafe"));
    EXPECT_EQ(platform.syntheticKeys.presses,
        (QList<Press> {{quint32('a'), Qt::ControlModifier}, {quint32('v'), Qt::ControlModifier}}));

    // The field now holds the new text; an edit that still expects the old one would refuse.
    focus(whatsapp, "See you at five at the cafe");
    EXPECT_TRUE(run(VoiceCommand::EditDraft {{DraftEdit::Kind::replace, "Running late"}}).ok);
    EXPECT_EQ(std::get<RecentAction::Message>(runner->recent()->first.what).text, QStringLiteral("Running late"));
    EXPECT_EQ(run(VoiceCommand::EditDraft {{DraftEdit::Kind::append, "sorry"}}).title,
        QStringLiteral("Click into the message box, then say it again"));

    clock.advance(901);
    EXPECT_EQ(run(VoiceCommand::EditDraft {{DraftEdit::Kind::append, "x"}}),
        (Outcome {"There's no draft to change", "Say “message Lenno…” or “draft an email…” first.",
            "questionmark.circle", false}));
}

} // namespace
