// The small values the model hands to the notch and the main window.
#include "Ostrel/App/AppPage.h"
#include "Ostrel/App/ExportState.h"
#include "Ostrel/App/Peek.h"
#include "Ostrel/App/ScriptRequest.h"
#include "Ostrel/App/TodayMode.h"
#include "OstrelCore/Models/NotchTab.h"
#include "OstrelCore/Models/SystemMode.h"

#include "Support/QStringPrinter.h"

#include <gtest/gtest.h>

using namespace ostrel;
using namespace Qt::StringLiterals;

TEST(ModelValueTest, TabsAndPagesAreBuiltFromTheirExactTexts)
{
    EXPECT_EQ(fromString<NotchTab>(u"notifications"_s), NotchTab::notifications);
    EXPECT_EQ(fromString<NotchTab>(u"Notifications"_s), std::nullopt);
    EXPECT_EQ(fromString<NotchTab>(QString()), std::nullopt);
    EXPECT_EQ(allCases<NotchTab>.front(), NotchTab::rewind);
    EXPECT_EQ(fromString<AppPage>(u"permissions"_s), AppPage::permissions);
    EXPECT_EQ(title(AppPage::permissions), u"Permissions"_s);
    EXPECT_EQ(symbol(AppPage::notch), u"rectangle.topthird.inset.filled"_s);
    EXPECT_EQ(fromString<TodayMode>(u"Week"_s), TodayMode::week);
    EXPECT_EQ(fromString<SystemMode>(u"storage"_s), std::nullopt);
}

TEST(ModelValueTest, EachPeekOpensItsTabForItsTime)
{
    struct Case {
        Peek peek;
        std::optional<NotchTab> destination;
        double duration;
    };
    const Case cases[] = {
        {{Peek::Greeting {u"Hi"_s}}, NotchTab::rewind, 4},
        {{Peek::BreakNudge {3600}}, NotchTab::today, 25},
        {{Peek::Copied {ClipboardKind::image}}, NotchTab::clipboard, 1.4},
        {{Peek::Message {u"Done"_s, u"checkmark"_s}}, std::nullopt, 4},
        {{Peek::Pulse {u"4 minutes left"_s, u"timer"_s}}, NotchTab::today, 2.6},
        {{Peek::TimerDone {u"Tea"_s}}, NotchTab::today, 30},
        {{Peek::StorageChecked {1, std::nullopt, 0, true}}, NotchTab::system, 8},
        {{Peek::MeetingNotesReady {QUrl(u"file:///notes.md"_s)}}, std::nullopt, 12},
        {{Peek::Level {LevelKind::brightness(), 0.5f}}, std::nullopt, 1.5},
        {{Peek::DailyRecap {}}, NotchTab::rewind, 25},
        {{Peek::NowPlaying {}}, NotchTab::music, 3.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.peek.kind.index());
        EXPECT_EQ(c.peek.destination(), c.destination);
        EXPECT_EQ(c.peek.duration(), c.duration);
    }
}

TEST(ModelValueTest, PeeksAndStatesCompareByKindAndPayload)
{
    EXPECT_NE((Peek {Peek::Pulse {u"x"_s, u"timer"_s}}), (Peek {Peek::Pulse {u"x"_s, u"cup.and.saucer"_s}}));
    EXPECT_NE((Peek {Peek::Pulse {u"x"_s, u"timer"_s}}), (Peek {Peek::Message {u"x"_s, u"timer"_s}}));
    EXPECT_EQ((Peek {Peek::WelcomeBack {600}}), (Peek {Peek::WelcomeBack {600.0}}));
    EXPECT_NE(LevelKind::volume(true), LevelKind::volume(false));
    EXPECT_NE(LevelKind::volume(false), LevelKind::brightness());
    EXPECT_EQ(LevelKind::brightness(), LevelKind::brightness());
    EXPECT_EQ(ExportState {}, ExportState {ExportState::Idle {}});
    EXPECT_NE((ExportState {ExportState::Done {QUrl(u"file:///a.xlsx"_s)}}),
        (ExportState {ExportState::Done {QUrl(u"file:///b.xlsx"_s)}}));
    // Two requests for the same text are two requests.
    EXPECT_NE((ScriptRequest {.text = u"Hello"_s}), (ScriptRequest {.text = u"Hello"_s}));
    // A copy is the same request.
    const ScriptRequest request {.text = u"Hello"_s};
    const ScriptRequest copy = request;
    EXPECT_EQ(copy, request);
}
