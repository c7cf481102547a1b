// The mascot along the voice assistant's turns, on the application as start-up builds it.
#include "OstrelTests/App/StartedApp.h"

#include "Ostrel/App/AppModel.h"
#include "Ostrel/Features/Assistant/VoiceAssistant.h"
#include "Ostrel/Features/Keys/HoldToTalk.h"
#include "Ostrel/Features/Keys/KeyHooks.h"
#include "Ostrel/Features/Mascot/MascotController.h"
#include "OstrelCore/Speech/AudioBuffer.h"
#include "Support/EventLoop.h"
#include "Support/QStringPrinter.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

using namespace ostrel;
using namespace Qt::StringLiterals;

class VoiceMascotTest : public testing::Test, protected StartedApp {
protected:
    void SetUp() override { ASSERT_TRUE(lifecycle.applicationDidFinishLaunching()); }

    HoldToTalk& talk() { return lifecycle.keyHooks()->holdToTalk(); }
    VoiceAssistant& voice() { return *lifecycle.voiceAssistant(); }
    MascotController& mascot() { return *lifecycle.mascot(); }
    MascotState& state() { return mascot().state(); }
    AppModel& model() { return *lifecycle.model(); }
    platform::FakeRecognitionRequest& session() { return *platform.speechEngine.sessions.back(); }

    // The talk key held past the hold time.
    void press()
    {
        talk().onPress();
        talk().onBegin();
        ASSERT_EQ(voice().phase.untracked().kind, VoicePhase::Kind::listening);
    }
    // Says `heard` and lets go of the key; the recogniser's final text follows.
    void release(const QString& heard)
    {
        session().send({heard, false, {}});
        QCoreApplication::sendPostedEvents();
        platform::FakeRecognitionRequest& last = session();
        talk().onEnd();
        last.send({heard, true, {}});
    }
    // The card the turn ended with.
    void awaitCard()
    {
        ASSERT_TRUE(waitUntil([&] { return voice().phase.untracked().hidesByTime(); }));
    }
};

TEST_F(VoiceMascotTest, TheMascotListensThinksAndAnswersAlongATurnAndRestsAfterwards)
{
    EXPECT_FALSE(mascot().held);
    press();
    EXPECT_TRUE(mascot().held);
    EXPECT_TRUE(state().shown.untracked());
    EXPECT_EQ(state().size.untracked(), MascotSize::small);
    EXPECT_EQ(state().expression.untracked(), MascotExpression::listening);

    // Its mouth follows the microphone.
    ASSERT_TRUE(platform.microphone.lastInput);
    platform.microphone.lastInput->push(AudioBuffer {{48'000, 1}, std::vector<float>(4096, 0.3f)});
    ASSERT_TRUE(waitUntil([&] { return state().level.untracked() > 0.5f; }));
    EXPECT_EQ(state().level.untracked(), voice().level.untracked());

    session().send({u"set a timer for 25 minutes"_s, false, {}});
    QCoreApplication::sendPostedEvents();
    platform::FakeRecognitionRequest& last = session();
    talk().onEnd();
    EXPECT_EQ(state().expression.untracked(), MascotExpression::thinking);
    last.send({u"set a timer for 25 minutes"_s, true, {}});
    awaitCard();
    EXPECT_EQ(voice().phase.untracked().kind, VoicePhase::Kind::answer);
    EXPECT_EQ(state().expression.untracked(), MascotExpression::happy);
    EXPECT_EQ(state().emote.untracked(), u"\u23F1\uFE0F"_s);
    EXPECT_TRUE(mascot().held) << "held while its card shows";

    // The card goes: the mascot lets go and rests, as the settings keep it out.
    voice().dismiss();
    EXPECT_FALSE(mascot().held);
    EXPECT_TRUE(state().shown.untracked());
    EXPECT_EQ(state().size.untracked(), MascotSize::tiny);
    EXPECT_EQ(state().level.untracked(), 0.f);
}

TEST_F(VoiceMascotTest, EachEndingWearsItsFace)
{
    struct Case {
        QString heard;
        MascotExpression face;
        std::optional<QString> emote;
    };
    const Case cases[] = {
        {u"   "_s, MascotExpression::confused, u"\u2753"_s},
        {u"stop meeting notes"_s, MascotExpression::sad, std::nullopt},
        {u"draft"_s, MascotExpression::sad, std::nullopt},
        {u"hamlet"_s, MascotExpression::confused, u"\u2753"_s},
        {u"what is 12 plus 30"_s, MascotExpression::idea, std::nullopt},
        {u"who wrote hamlet"_s, MascotExpression::worried, std::nullopt},
        {u"next track"_s, MascotExpression::happy, u"\u2705"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(qPrintable(c.heard));
        press();
        release(c.heard);
        awaitCard();
        EXPECT_EQ(state().expression.untracked(), c.face);
        EXPECT_EQ(state().emote.untracked(), c.emote);
        voice().dismiss();
    }

    // Dictation typed into a field gets a wink.
    platform::FakeAccessibility::Element field;
    field.role = u"AXTextArea"_s;
    field.editable = true;
    platform.accessibility.setFocused(platform.accessibility.add(u"/field"_s, field));
    press();
    release(u"see you at noon"_s);
    awaitCard();
    EXPECT_EQ(voice().phase.untracked().kind, VoicePhase::Kind::typed);
    EXPECT_EQ(state().expression.untracked(), MascotExpression::wink);
    EXPECT_EQ(state().emote.untracked(), u"\u270D\uFE0F"_s);
}

TEST_F(VoiceMascotTest, CopyingAnAnswerBlowsAKissAsTheMascotGoes)
{
    model().updateSettings([](AppSettings& s) { s.mascotStays = false; });
    press();
    release(u"what is 12 plus 30"_s);
    awaitCard();
    ASSERT_EQ(voice().phase.untracked().kind, VoicePhase::Kind::answer);
    voice().copyAnswer();
    EXPECT_FALSE(mascot().held);
    EXPECT_FALSE(state().shown.untracked()) << "without staying out it pulls up";
    EXPECT_EQ(state().expression.untracked(), MascotExpression::kiss);
}

TEST_F(VoiceMascotTest, WithTheMascotOffTheAssistantListensAlone)
{
    model().updateSettings([](AppSettings& s) { s.mascotEnabled = false; });
    press();
    EXPECT_FALSE(mascot().held);
    EXPECT_FALSE(state().shown.untracked());
    release(u"set a timer for 25 minutes"_s);
    awaitCard();
    EXPECT_FALSE(state().shown.untracked());
}

} // namespace
