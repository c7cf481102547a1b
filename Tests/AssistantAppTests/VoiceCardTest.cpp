// The voice panel's card in each phase, drawn as the notch shows it, for people to look at.
#include "DesignSystemTests/DesignSystemTesting.h"
#include "Support/QStringPrinter.h"

#include "Ostrel/Features/Assistant/VoiceCard.h"
#include "ViewKit/Element.h"
#include "ViewKit/Shape.h"

using namespace ostrel;
using namespace viewkit;
using namespace Qt::StringLiterals;

namespace {

const std::pair<const char*, VoiceCard> cards[] = {
    {"listening", VoiceCard {VoicePhase::listening(), u"remind me to call the bank at four"_s, 0.6f, {}}},
    {"listening-quiet", VoiceCard {VoicePhase::listening(), {}, 0, {}}},
    {"thinking", VoiceCard {VoicePhase::thinking(), {}, 0, u"Getting the message ready…"_s}},
    {"answer", VoiceCard {VoicePhase::answer(u"Who wrote Hamlet?"_s,
                                             u"William Shakespeare wrote Hamlet around 1600. It is his longest play, and "
                                             u"one of the most performed in the world."_s,
                                             u"Claude"_s),
                          {}, 0, {}}},
    {"typed", VoiceCard {VoicePhase::typed(u"Thanks for the notes, see you at noon tomorrow."_s), {}, 0, {}}},
    {"notice", VoiceCard {VoicePhase::notice(u"I can do timers, GST, sums, weather and your day on my own. For other "
                                             u"questions, connect your AI in Settings › Notch."_s,
                                             u"sparkles"_s, true),
                          {}, 0, {}}},
    {"done", VoiceCard {VoicePhase::done(u"Message to Lennox is ready. Press Send."_s, u"Running a bit late, sorry."_s,
                                         u"message.fill"_s, true),
                        {}, 0, {}}},
    {"failed", VoiceCard {VoicePhase::done(u"Couldn't open the email"_s, std::nullopt, u"envelope"_s, false), {}, 0, {}}},
};

TEST(VoiceCard, EachPhaseInBothThemes)
{
    for (const ColorScheme scheme : {ColorScheme::dark, ColorScheme::light}) {
        const Color panel = scheme == ColorScheme::dark ? Color(QColor(0x0B, 0x0B, 0x0D)) : Color(QColor(0xF4, 0xF2, 0xEF));
        ViewList rows;
        for (const auto& [name, card] : cards)
            rows.push_back(View(card).frame(600, std::nullopt).background(ColorView(panel)));
        const Rendering rendering = render(VStack(10, std::move(rows)).padding(10), RenderOptions {QSizeF(620, 0), 2, scheme});
        const QString path = test::galleryPath(scheme == ColorScheme::dark ? u"voice-card-dark.png"_s : u"voice-card-light.png"_s);
        ASSERT_TRUE(rendering.image.save(path)) << path.toStdString();
    }
}

TEST(VoiceCard, ShowsWhatThePhaseSaysAndOffersItsButtons)
{
    struct Case {
        const char* name;
        QStringList shown;
        QStringList absent;
    };
    const Case cases[] = {
        {"listening", {u"remind me to call the bank at four"_s}, {u"Close"_s}},
        {"listening-quiet", {u"Listening…"_s}, {}},
        {"thinking", {u"Getting the message ready…"_s}, {u"Close"_s}},
        {"answer", {u"Who wrote Hamlet?"_s, u"Claude"_s, u"Copy"_s, u"Close"_s}, {u"Settings"_s}},
        {"notice", {u"Settings"_s, u"Close"_s}, {u"Copy"_s}},
        {"done", {u"Message to Lennox is ready. Press Send."_s, u"Running a bit late, sorry."_s, u"Close"_s}, {}},
    };
    for (const Case& c : cases) {
        const auto card = std::find_if(std::begin(cards), std::end(cards), [&](const auto& entry) { return qstrcmp(entry.first, c.name) == 0; });
        const Rendering rendering = test::draw(View(card->second), 600, 0);
        for (const QString& text : c.shown)
            EXPECT_NE(rendering.root().findText(text), nullptr) << c.name << ": " << text.toStdString();
        for (const QString& text : c.absent)
            EXPECT_EQ(rendering.root().findText(text), nullptr) << c.name << ": " << text.toStdString();
    }
}

TEST(VoiceCard, ItsButtonsCallTheAssistant)
{
    QStringList called;
    VoiceCard card {VoicePhase::answer(u"q"_s, u"a"_s, u"Claude"_s), {}, 0, {}};
    card.copy = [&] { called << u"copy"_s; };
    card.close = [&] { called << u"close"_s; };
    const Rendering rendering = test::draw(View(card), 600, 0);
    for (const char* button : {"Copy", "Close"}) {
        const Element* found = rendering.root().findText(QString::fromLatin1(button));
        while (found && !found->info.interaction.tap)
            found = found->parent();
        ASSERT_NE(found, nullptr) << button;
        found->info.interaction.tap();
    }
    EXPECT_EQ(called, (QStringList {u"copy"_s, u"close"_s}));
}

} // namespace
