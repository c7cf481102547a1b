#include "Support/QStringPrinter.h"

#include "OstrelCore/Dictation/PersonalDictionary.h"

#include <gtest/gtest.h>

using namespace ostrel;

namespace {

TEST(PersonalDictionary, effectiveWordsStartWithTheBuiltInWordAndDropRepeats)
{
    EXPECT_EQ(PersonalDictionary::words({}), QStringList {"Tavrin"});
    EXPECT_EQ(PersonalDictionary::words({"  Kovan  ", "kovan", "", "\n", "tavrin", "KOVAN", "Zoë"}),
        (QStringList {"Tavrin", "Kovan", QStringLiteral("Zoë")}));
    EXPECT_EQ(PersonalDictionary::hintsOnly(), (QStringList {"Bexo", "Hey Bexo"}));
}

TEST(PersonalDictionary, putsDictionarySpellingsBack)
{
    const struct {
        QStringList user;
        QString heard;
        QString expected;
    } cases[] = {
        // Any case, and a word split in two by the recogniser.
        {{}, "open tav rin now", "open Tavrin now"},
        {{}, "open TAVRIN now", "open Tavrin now"},
        {{}, "open tavr in now", "open tavr in now"}, // six letters split only after the third
        {{"Kubernetes"}, "kuberne tes and kub ernetes", "Kubernetes and Kubernetes"},
        {{}, "tavrins and xtavrin", "tavrins and xtavrin"},
        {{}, "hey bexo", "hey bexo"}, // hints never change text
        // Several words: any whitespace between them, nothing else.
        {{"New York"}, "fly to new   york", "fly to New York"},
        {{"New York"}, "fly to new\nyork", "fly to New York"},
        {{"New York"}, "new, york", "new, york"},
        // Entries match literally and are written literally.
        {{"3.5mm"}, "a 3.5MM jack, not 3x5mm", "a 3.5mm jack, not 3x5mm"},
        {{"a+b"}, "A+B beats aab", "a+b beats aab"},
        {{"Ca$h\\1"}, "pay ca$h\\1 now", "pay Ca$h\\1 now"},
        {{"Kovanlabs"}, "kovan labs", "Kovanlabs"},
        // Longer entries first; a shorter one may then match inside what a longer one wrote.
        {{"Kovan", "Kovan Labs"}, "at kovan labs, kovan said", "at Kovan Labs, Kovan said"},
        // Non-ASCII letters and marks are part of words.
        {{QStringLiteral("Zoë")}, QStringLiteral("zoë's and zoëy"), QStringLiteral("Zoë's and zoëy")},
        {{"Rene"}, QStringLiteral("rene\u0301 and rene"), QStringLiteral("rene\u0301 and Rene")},
        {{QStringLiteral("नमस")}, QStringLiteral("नमस्ते"), QStringLiteral("नमस्ते")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PersonalDictionary::apply(c.heard, PersonalDictionary::words(c.user)), c.expected)
            << c.heard.toStdString();
}

TEST(PersonalDictionary, replacesNearMissesOfLongWords)
{
    const QStringList dictionary = PersonalDictionary::words({"Kubernetes", "Hitchcock", "Hello World"});
    const struct {
        QString heard;
        QString expected;
    } cases[] = {
        {"deploy kubernetis, now", "deploy Kubernetes, now"}, {"deploy kuber netis now", "deploy Kubernetes now"},
        {"deploy kub er netis now", "deploy Kubernetes now"},
        {"(kubernetis), fine", "Kubernetes), fine"}, // the window keeps only its trailing marks
        {"a  b kubernetis   c", "a  b Kubernetes   c"}, // runs of spaces survive, beside it too
        {"kubernetis,  now", "Kubernetes,  now"}, {"a  kubernetis", "a  Kubernetes"},
        {"cube er netes", "cube er netes"}, // first letters differ
        {"tavrim", "tavrim"}, // one token needs a word of seven letters or more
        {"kubermotos", "kubermotos"}, // three edits are too many
        {"use kubernetis a lot", "use Kubernetes a lot"}, // the closest window wins, the smallest of equals
        {"kuber netisy", "Kubernetes"},
        {"watch hichkok films", "watch Hitchcock films"}, // alike once "tch" and "ck" are read as sounds
        {"helo world", "helo world"}, // entries with a space only match exactly
    };
    for (const auto& c : cases)
        EXPECT_EQ(PersonalDictionary::apply(c.heard, dictionary), c.expected) << c.heard.toStdString();
}

TEST(PersonalDictionary, nearMissPassLeavesExactSpellingsToTheExactRules)
{
    const QStringList dictionary {"Kubernetes"};
    EXPECT_EQ(PersonalDictionary::applyFuzzy("kubernetes and kuber netes", dictionary), "kubernetes and kuber netes");
    EXPECT_EQ(PersonalDictionary::applyFuzzy("kubernetis", dictionary), "Kubernetes");
    EXPECT_EQ(PersonalDictionary::applyFuzzy("anything", {}), "anything");
    EXPECT_EQ(PersonalDictionary::applyFuzzy("Kubernetis\tnow", dictionary), "Kubernetis\tnow"); // a tab joins tokens
}

} // namespace
