#include "Support/QStringPrinter.h"

#include "OstrelCore/Dictation/DictationCleaner.h"

#include <gtest/gtest.h>

using namespace ostrel;

namespace {

struct Dictated {
    const char* heard;
    const char* cleaned;
};

void PrintTo(const Dictated& d, std::ostream* out)
{
    *out << '"' << d.heard << '"';
}

class DictationCleaning : public testing::TestWithParam<Dictated> { };

TEST_P(DictationCleaning, givesTheFinishedText)
{
    EXPECT_EQ(DictationCleaner::clean(QString::fromUtf8(GetParam().heard)), QString::fromUtf8(GetParam().cleaned));
}

INSTANTIATE_TEST_SUITE_P(FillersAndEmptyText, DictationCleaning,
    testing::Values(Dictated {"", ""}, Dictated {" \t\n ", ""}, Dictated {"um uh, hmm... erm", "Hmm..."},
        Dictated {"Um, mm UMM", ""},
        Dictated {"um so i think we should meet at 530 on monday", "So I think we should meet at 5:30 on monday."},
        Dictated {"so, um, I think", "So, I think."},
        Dictated {"Um... okay", "Um... Okay."}, // only one full stop leaves the key: "um.." is no filler
        Dictated {"first line\nsecond\r\n\tline", "First line second line."}));

INSTANTIATE_TEST_SUITE_P(Restarts, DictationCleaning,
    testing::Values(Dictated {"scratch that", ""},
        Dictated {"send it to mirta. i'll call you tomorrow scratch that", "Send it to mirta."},
        Dictated {"buy milk. call mom scratch that call dad", "Buy milk. Call dad."},
        Dictated {"we need more time, delete that, we are on track", "We are on track."},
        Dictated {"Never mind.", ""}));

INSTANTIATE_TEST_SUITE_P(EnglishCorrections, DictationCleaning,
    testing::Values(
        // Back to the last earlier word of the same kind: numbers, days, meridiem times.
        Dictated {"let's meet at five, sorry six", "Let's meet at six."},
        Dictated {"let's meet on monday no wait tuesday", "Let's meet on tuesday."},
        Dictated {"Call me at 0930, actually no 1045 please", "Call me at 10:45 please."},
        Dictated {"see you at 3 pm i mean 4 pm", "See you at 4 pm."},
        Dictated {"book it for may or rather june", "Book it for june."},
        // Back to the same word.
        Dictated {"buy milk, eggs, bread, i mean buy milk and cheese", "Buy milk and cheese."},
        Dictated {"I want the blue one i mean the red one", "I want the red one."},
        // Else as many trailing words as the correction has, or the whole sentence for a long one.
        Dictated {"please call john i meant mike", "Please call mike."},
        Dictated {"the plan is fine i mean we need a new plan", "We need a new plan."},
        Dictated {"The report is done. send it to anna oh no sorry maria", "The report is done. Send it to maria."},
        Dictated {"Okay. I mean no", "No."}, // the word just before the marker closes no sentence
        // A lone "sorry" corrects only inside the text and next to a dictated comma.
        Dictated {"meet at 5 sorry 6", "Meet at 5 sorry 6."}, Dictated {"meet at 5, sorry 6", "Meet at 6."},
        Dictated {"meet at 5 sorry, 6", "Meet at 6."}, Dictated {"sorry I am late", "Sorry I am late."},
        Dictated {"hello world sorry", "Hello world sorry."}, Dictated {"hello world, sorry", "Hello world, sorry."},
        Dictated {"hello world, oh sorry", "Hello world."}, // a marker spoken last replaces nothing
        Dictated {"sorry no i meant yes", "Yes."}));

// Text made of markers: corrections are applied up to a bound far past real speech, the rest
// kept as spoken; either way every word left is one the speaker said.
TEST(DictationCleaner, ARunOfCorrectionsEndsAndKeepsOnlySpokenWords)
{
    const QString cleaned = DictationCleaner::clean(QStringLiteral("five, sorry six ").repeated(3000));
    ASSERT_FALSE(cleaned.isEmpty());
    for (const QString& word : cleaned.split(u' ', Qt::SkipEmptyParts)) {
        const QString plain = word.toLower().remove(u',').remove(u'.');
        EXPECT_TRUE(plain == u"five" || plain == u"sorry" || plain == u"six") << word.toStdString();
    }
    EXPECT_EQ(DictationCleaner::clean(QStringLiteral("scratch that ").repeated(3000) + QStringLiteral("hello")),
        QStringLiteral("Hello."));
}

INSTANTIATE_TEST_SUITE_P(HinglishCorrections, DictationCleaning,
    testing::Values(Dictated {"meet at five nahi sorry six", "Meet at six."},
        Dictated {"kal monday ko nahi nahi sorry tuesday ko", "Kal tuesday ko."},
        Dictated {"send it friday sorry nahi saturday", "Send it saturday."},
        Dictated {"call rahul matlab nahi call amit", "Call amit."}));

INSTANTIATE_TEST_SUITE_P(Stutters, DictationCleaning,
    testing::Values(Dictated {"i i i think the the plan is fine", "I think the plan is fine."},
        Dictated {"bye bye", "Bye."}, Dictated {"We we, we should go", "We should go."},
        Dictated {"five five", "Five five."}, Dictated {"monday monday", "Monday monday."},
        Dictated {"this is great. this is great", "This is great. This is great."},
        Dictated {"I saw the. the end", "I saw the. The end."},
        Dictated {"internationalisation internationalisation", "Internationalisation internationalisation."}));

INSTANTIATE_TEST_SUITE_P(CommasCapitalsAndClosingMarks, DictationCleaning,
    testing::Values(Dictated {"hello, , world,,", "Hello, world."}, Dictated {", hello ,,, world ,", "Hello,, world."},
        Dictated {"what time is it", "What time is it?"}, Dictated {"ok. where is it", "Ok. Where is it?"},
        Dictated {"is it done.", "Is it done."}, Dictated {"i'm sure i'll go", "I'm sure I'll go."},
        Dictated {"e.g. this works", "E.G. This works."}, Dictated {"3 apples please", "3 apples please."},
        Dictated {"NASA is here", "NASA is here."}, Dictated {"he said \"yes\"", "He said \"yes\""},
        Dictated {"see the notes (page two)", "See the notes (page two)"}, Dictated {"great job 👍", "Great job 👍"},
        Dictated {"ça va bien", "Ça va bien."},
        Dictated {"e\xcc\x81te\xcc\x81 was hot", "E\xcc\x81te\xcc\x81 was hot."}, Dictated {"नमस्ते दोस्त", "नमस्ते दोस्त."},
        Dictated {"ok. नमस्ते", "Ok. नमस्ते."}));

INSTANTIATE_TEST_SUITE_P(SpokenTimes, DictationCleaning,
    testing::Values(Dictated {"At 0930", "At 9:30."}, Dictated {"from 1130 to 1245", "From 11:30 to 12:45."},
        Dictated {"i will call you 800", "I will call you 8:00."},
        Dictated {"meet you 1015 at the gate", "Meet you 10:15 at the gate."},
        Dictated {"the price is 1250 rupees", "The price is 1250 rupees."},
        Dictated {"by 2030 we will be done", "By 20:30 we will be done."}, // a year reads as a time
        Dictated {"at 2400 hours", "At 2400 hours."}, Dictated {"by 1260", "By 1260."},
        Dictated {"at 12345", "At 12345."}, Dictated {"by 1520 percent", "By 1520 percent."},
        Dictated {"up 530%", "Up 530%"}, Dictated {"at 530%", "At 530%"}, Dictated {"room 530", "Room 530."},
        Dictated {"at ०९३०", "At ०९३०."})); // other scripts' digits are not read as a clock

struct Rewrite {
    const char* cleaned;
    const char* rewrite;
    bool kept;
};

void PrintTo(const Rewrite& r, std::ostream* out)
{
    *out << '"' << r.cleaned << "\" → \"" << r.rewrite << '"';
}

class RewriteGuard : public testing::TestWithParam<Rewrite> { };

TEST_P(RewriteGuard, acceptsOnlyRewritesThatKeepTheWords)
{
    const Rewrite& r = GetParam();
    EXPECT_EQ(DictationCleaner::keepsWords(QString::fromUtf8(r.cleaned), QString::fromUtf8(r.rewrite)), r.kept);
}

INSTANTIATE_TEST_SUITE_P(Cases, RewriteGuard,
    testing::Values(Rewrite {"send the report today", "Please send the report today.", false},
        Rewrite {"the colour is red", "The color is red.", true},
        Rewrite {"send report today", "Send the report today.", true},
        Rewrite {"she walks home", "She walked home.", true}, Rewrite {"run fast", "Running fast.", false},
        Rewrite {"meet at 5:30", "Meet at 5:30.", true},
        Rewrite {"a b c d e f g h i j k l", "a b c d e f g h i j", false}, // 10 of 12 words kept
        Rewrite {"a b c d e f g h i j k l", "a b c d e f g h i j k", true}, Rewrite {"", "Hello.", false},
        Rewrite {"hello", "", false}, Rewrite {"...", "ok", false}, Rewrite {"मैं घर जा रहा हूँ", "मैं घर जा रहा हूँ।", true},
        Rewrite {"मैं घर जा रहा हूँ", "मैं घर नहीं जा रहा हूँ।", false}));

} // namespace
