#include "Support/QStringPrinter.h"
#include "VoiceCommandPrinter.h"

#include "OstrelCore/Dictation/DictationCleaner.h"
#include "OstrelCore/Voice/VoiceCommands.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace ostrel;
using V = VoiceCommand;

namespace {

struct Spoken {
    const char* said;
    std::optional<VoiceCommand> parsed;
};

void PrintTo(const Spoken& spoken, std::ostream* out)
{
    *out << '"' << spoken.said << '"';
}

// What a message or email body becomes once the dictation rules have run over it.
QString cleaned(const char* body)
{
    return DictationCleaner::clean(QString::fromUtf8(body));
}

V::Play playAt(int position)
{
    return {PlayTarget::at(position)};
}

V::Play step(PlayTarget::Kind kind)
{
    return {{kind}};
}

class Parsing : public testing::TestWithParam<Spoken> { };

TEST_P(Parsing, givesTheCommandOrNone)
{
    const std::optional<VoiceCommand> parsed = VoiceCommands::parse(QString::fromUtf8(GetParam().said));
    if (GetParam().parsed) {
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(*parsed, *GetParam().parsed);
    } else if (parsed) {
        ADD_FAILURE() << "parsed as " << testing::PrintToString(*parsed);
    }
}

INSTANTIATE_TEST_SUITE_P(CleanUpAndPoliteness, Parsing,
    testing::ValuesIn(std::vector<Spoken> {
        {"", std::nullopt},
        {" .?! \n", std::nullopt},
        {"please", std::nullopt},
        {"Please open Safari.", V::Open {"Safari"}},
        {"Could you just open notes for me please", V::Open {"notes"}},
        {"okay so hey open slack!?", V::Open {"slack"}},
        {"open slack, please", V::Open {"slack"}},
    }));

INSTANTIATE_TEST_SUITE_P(BrowserPhrases, Parsing,
    testing::ValuesIn(std::vector<Spoken> {
        {"search cats in chrome", V::inBrowser("chrome", V::Search {std::nullopt, "cats"})},
        {"Search cats in Google Chrome browser", V::inBrowser("chrome", V::Search {std::nullopt, "cats"})},
        {"open youtube in safari and search lofi", V::inBrowser("safari", V::Search {"youtube", "lofi"})},
        {"play lofi and chrome", V::inBrowser("chrome", V::PlayMusic {"lofi", MusicService::youtube})},
        {"search pasta and the Firefox browser", V::inBrowser("firefox", V::Search {std::nullopt, "pasta"})},
        // Only a search or music request takes a trailing "and <browser>"; the rest is a failed compound.
        {"open notes and chrome", std::nullopt},
        {"open gmail in chrome and then open notes",
            V::inBrowser("chrome", V::Sequence {{V::Open {"gmail"}, V::Open {"notes"}}})},
        // "arc" must stand as a word of its own.
        {"search archery on youtube", V::Search {"youtube", "archery"}},
    }));

INSTANTIATE_TEST_SUITE_P(Compounds, Parsing,
    testing::ValuesIn(std::vector<Spoken> {
        {"open safari and then open mail", V::Sequence {{V::Open {"safari"}, V::Open {"mail"}}}},
        {"please open safari and please open mail", V::Sequence {{V::Open {"safari"}, V::Open {"mail"}}}},
        {"open safari, and pause the music", V::Sequence {{V::Open {"safari"}, V::Media {MediaKey::playPause}}}},
        {"open safari and mail", std::nullopt},
        {"Open Safari And Then open Mail", std::nullopt},
    }));

INSTANTIATE_TEST_SUITE_P(MeetingNotesAndDrafts, Parsing,
    testing::ValuesIn(std::vector<Spoken> {
        {"start taking meeting notes", V::MeetingNotes {true}},
        {"record this call", V::MeetingNotes {true}},
        {"take notes for this meeting", V::MeetingNotes {true}},
        {"stop the notetaker", V::MeetingNotes {false}},
        {"stop recording the meeting", V::MeetingNotes {false}},
        {"never mind", V::CancelDraft {}},
        {"delete it", V::CancelDraft {}},
        {"I don't like this draft", V::CancelDraft {}},
        {"get rid of the whole thing now", V::CancelDraft {}},
        {"delete", std::nullopt},
        {"change it to say see you at five", V::EditDraft {{DraftEdit::Kind::replace, cleaned("see you at five")}}},
        {"say running late instead", V::EditDraft {{DraftEdit::Kind::replace, cleaned("running late")}}},
        {"no, rather write see you soon", V::EditDraft {{DraftEdit::Kind::replace, cleaned("see you soon")}}},
        {"also mention that the deck is ready", V::EditDraft {{DraftEdit::Kind::append, cleaned("the deck is ready")}}},
        {"make the email shorter", V::EditDraft {{DraftEdit::Kind::instruction, "Make it shorter."}}},
    }));

INSTANTIATE_TEST_SUITE_P(Rewrites, Parsing,
    testing::ValuesIn(std::vector<Spoken> {
        {"fix the grammar",
            V::RewriteSelection {"Fix grammar, spelling and punctuation. Keep the meaning, tone and language."}},
        {"check spelling in my text for me",
            V::RewriteSelection {"Fix grammar, spelling and punctuation. Keep the meaning, tone and language."}},
        {"rewrite it shorter", V::RewriteSelection {"Rewrite it shorter."}},
        {"make this More Formal", V::RewriteSelection {"Rewrite it More Formal."}},
        {"translate this into Hindi",
            V::RewriteSelection {"Translate it into Hindi. Reply with the translation only."}},
    }));

INSTANTIATE_TEST_SUITE_P(Closing, Parsing,
    testing::ValuesIn(std::vector<Spoken> {
        {"close", V::Close {std::nullopt, CloseKind::any}},
        {"close everything", V::Close {std::nullopt, CloseKind::any}},
        {"close this tab", V::Close {std::nullopt, CloseKind::tab}},
        {"close that window", V::Close {std::nullopt, CloseKind::window}},
        // The optional determiner takes "this", and the "one" left over still means the current one.
        {"close this one", V::Close {std::nullopt, CloseKind::any}},
        {"quit that one", V::Close {std::nullopt, CloseKind::any}},
        {"close the chrome window", V::Close {"Chrome", CloseKind::window}},
        {"close the youtube tab", V::Close {"Youtube", CloseKind::tab}},
        {"close the slack app", V::Close {"Slack", CloseKind::app}},
        {"close visual studio code application", V::Close {"Visual Studio Code", CloseKind::app}},
        {"quit slack", V::Close {"Slack", CloseKind::app}},
        {"kill the chrome tab", V::Close {"Chrome", CloseKind::tab}},
        {"exit slack", V::Close {"Slack", CloseKind::any}},
        {"close my email", V::CancelDraft {}},
        {"close my very long project plan document", std::nullopt},
        {"close slack and mail", std::nullopt},
    }));

INSTANTIATE_TEST_SUITE_P(VideoListAndMediaKeys, Parsing,
    testing::ValuesIn(std::vector<Spoken> {
        {"play the second video", playAt(2)},
        {"play number 21st", playAt(21)},
        {"open the top result", playAt(1)},
        {"click on the 3rd link from the results", playAt(3)},
        {"play video 7", playAt(7)},
        {"play the last one", step(PlayTarget::Kind::last)},
        {"skip", step(PlayTarget::Kind::next)},
        {"next track", step(PlayTarget::Kind::next)},
        {"play the previous song", step(PlayTarget::Kind::previous)},
        {"go back", step(PlayTarget::Kind::previous)},
        // A position must be at least 1 and readable; other positions are music requests.
        {"play number 0", V::PlayMusic {"number 0", MusicService::youtube}},
        {"play 99999999999999999999", V::PlayMusic {"99999999999999999999", MusicService::youtube}},
        {"play number ٣", V::PlayMusic {"number ٣", MusicService::youtube}},
        {"pause", V::Media {MediaKey::playPause}},
        {"stop", V::Media {MediaKey::playPause}},
        {"resume the music", V::Media {MediaKey::playPause}},
        {"play", V::Media {MediaKey::playPause}},
        // The list steps come first: "next track" and "previous track" step through the results.
        {"previous track", step(PlayTarget::Kind::previous)},
    }));

INSTANTIATE_TEST_SUITE_P(Music, Parsing,
    testing::ValuesIn(std::vector<Spoken> {
        {"play rain sounds on spotify", V::PlayMusic {"rain sounds", MusicService::spotify}},
        {"play some jazz", V::PlayMusic {"jazz", MusicService::youtube}},
        {"open apple music and play Coldplay", V::PlayMusic {"Coldplay", MusicService::appleMusic}},
        {"listen to lofi beats on YouTube", V::PlayMusic {"lofi beats", MusicService::youtube}},
        {"put on music", std::nullopt},
        {"listen to the song", std::nullopt},
        {"play the song", V::Media {MediaKey::playPause}},
    }));

INSTANTIATE_TEST_SUITE_P(Email, Parsing,
    testing::ValuesIn(std::vector<Spoken> {
        {"email Mirta about the budget", V::Email {std::nullopt, "Mirta", cleaned("the budget")}},
        {"email Lenno asking for the report", V::Email {std::nullopt, "Lenno", cleaned("asking for the report")}},
        {"write an email to my boss on gmail saying I'll be late",
            V::Email {EmailApp::gmail, "Boss", cleaned("I'll be late")}},
        {"open outlook and draft a mail to the team: the launch moved",
            V::Email {EmailApp::outlook, "Team", cleaned("the launch moved")}},
        {"compose an email in apple mail about the offsite",
            V::Email {EmailApp::mail, std::nullopt, cleaned("the offsite")}},
        {"write an email", std::nullopt},
    }));

INSTANTIATE_TEST_SUITE_P(Messages, Parsing,
    testing::ValuesIn(std::vector<Spoken> {
        {"message Lenno saying hi", V::Message {MessageApp::whatsapp, "Lenno", cleaned("hi")}},
        {"send a message to Mirta on imessage that I'm late",
            V::Message {MessageApp::messages, "Mirta", cleaned("I'm late")}},
        {"text mom via sms: on my way", V::Message {MessageApp::messages, "Mom", cleaned("on my way")}},
        {"tell lenno on whatsapp that dinner is at eight",
            V::Message {MessageApp::whatsapp, "Lenno", cleaned("dinner is at eight")}},
        {"send a message to Lenno", V::Message {MessageApp::whatsapp, "Lenno", std::nullopt}},
        {"message Lenno Kovan on whatsapp", V::Message {MessageApp::whatsapp, "Lenno Kovan", std::nullopt}},
        {"send a whatsapp message saying good morning",
            V::Message {MessageApp::whatsapp, std::nullopt, cleaned("good morning")}},
    }));

INSTANTIATE_TEST_SUITE_P(SearchAndOpen, Parsing,
    testing::ValuesIn(std::vector<Spoken> {
        {"search youtube for lofi beats", V::Search {"youtube", "lofi beats"}},
        {"search the web for pasta", V::Search {std::nullopt, "pasta"}},
        {"open google and search for Weather Maps", V::Search {std::nullopt, "Weather Maps"}},
        {"look up pasta recipes on youtube", V::Search {"youtube", "pasta recipes"}},
        {"google best pizza near me", V::Search {std::nullopt, "best pizza near me"}},
        {"open the calculator app", V::Open {"calculator"}},
        {"launch System Monitor application", V::Open {"System Monitor"}},
        {"go to my Downloads", V::Open {"Downloads"}},
        {"open one two three four five", std::nullopt},
        {"open salt and pepper", std::nullopt},
    }));

// Questions and dictation fall through to the next stage.
INSTANTIATE_TEST_SUITE_P(NotCommands, Parsing,
    testing::ValuesIn(std::vector<Spoken> {
        {"what time is it", std::nullopt},
        {"I think we should meet tomorrow", std::nullopt},
        {"weather in Pune", std::nullopt},
    }));

// Matchers that a matcher earlier in the order hides from parse still stand on their own.
TEST(VoiceCommandGrammar, MediaKeysForTrackSteps)
{
    EXPECT_EQ(VoiceCommands::media("Next Track"), VoiceCommand(V::Media {MediaKey::next}));
    EXPECT_EQ(VoiceCommands::media("previous track"), VoiceCommand(V::Media {MediaKey::previous}));
    EXPECT_EQ(VoiceCommands::media("next"), std::nullopt);
}

TEST(VoiceCommandGrammar, CleanNameDropsOwnersAndCapitalisesEachWord)
{
    const std::pair<const char*, const char*> names[] = {
        {" my boss.", "Boss"},
        {"the lenno kovan", "Lenno Kovan"},
        {"mIRTA", "MIRTA"},
        {"my the  team,", "Team"},
        {"the my team", "My Team"},
        {"élodie", "Élodie"},
        {"...", ""},
    };
    for (const auto& [spoken, name] : names)
        EXPECT_EQ(VoiceCommands::cleanName(QString::fromUtf8(spoken)), QString::fromUtf8(name)) << spoken;
}

TEST(VoiceCommandGrammar, MatchReturnsOnlyTheNamedGroupsThatTookPart)
{
    const auto groups = VoiceCommands::match("^(?<q>\\w+)(?:\\s+on\\s+(?<site>\\w+))?(?<other>!)?$", "Cats");
    ASSERT_TRUE(groups.has_value());
    EXPECT_EQ(*groups, (VoiceCommands::Groups {{"q", "Cats"}}));

    EXPECT_EQ(VoiceCommands::match("^cats$", "CATS"), VoiceCommands::Groups {});
    EXPECT_EQ(VoiceCommands::match("^dogs$", "cats"), std::nullopt);
    EXPECT_EQ(VoiceCommands::match("^(?<q>unclosed", "unclosed"), std::nullopt);
}

TEST(VoiceCommandGrammar, LongRunsOfCourtesiesAreAllStripped)
{
    const QString open = QStringLiteral("open safari");
    EXPECT_EQ(VoiceCommands::stripPoliteness(
                  QStringLiteral("please ").repeated(3000) + open + QStringLiteral(" please").repeated(3000)),
        open);
    EXPECT_EQ(VoiceCommands::stripPoliteness(QStringLiteral("Can you PLEASE kindly \t open mail, please")),
        QStringLiteral("open mail"));
    EXPECT_EQ(VoiceCommands::stripPoliteness(QStringLiteral("ok ").repeated(2000) + QStringLiteral("open notes")),
        QStringLiteral("open notes"));
}

// The compiled patterns are kept for the whole process and shared by every thread that parses.
TEST(VoiceCommandGrammar, ParsesAlikeOnEveryThreadAndEveryTime)
{
    const QStringList utterances {
        "please email priya about the launch in chrome",
        "open youtube and search lofi beats",
        "I think we should meet tomorrow and then go over the plan",
        "play the third one",
    };
    std::vector<std::optional<VoiceCommand>> expected;
    for (const QString& utterance : utterances)
        expected.push_back(VoiceCommands::parse(utterance));

    std::vector<int> mismatches(4, 0);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < mismatches.size(); ++t) {
        threads.emplace_back([&, t] {
            for (int round = 0; round < 20; ++round) {
                for (qsizetype i = 0; i < utterances.size(); ++i)
                    mismatches[t] += VoiceCommands::parse(utterances[i]) != expected[std::size_t(i)];
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(mismatches, std::vector<int>(4, 0));
    // A pattern that does not compile stays no match when it comes again.
    EXPECT_EQ(VoiceCommands::match("^(?<q>unclosed", "unclosed"), std::nullopt);
}

TEST(VoiceCommandGrammar, OrdinalsAndRawTexts)
{
    EXPECT_EQ(VoiceCommands::ordinals().size(), 24);
    EXPECT_EQ(VoiceCommands::ordinals().value("top"), 1);
    EXPECT_EQ(VoiceCommands::ordinals().value("3rd"), 3);

    EXPECT_EQ(toString(MusicService::appleMusic), "appleMusic");
    EXPECT_EQ(toString(MessageApp::whatsapp), "whatsapp");
    EXPECT_EQ(fromString<CloseKind>("window"), CloseKind::window);
}

} // namespace
