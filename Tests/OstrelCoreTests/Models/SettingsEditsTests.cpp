#include "OstrelCore/Models/SettingsEdits.h"
#include "OstrelCore/Web/ServerAddress.h"

#include "Support/QStringPrinter.h"

#include <gtest/gtest.h>

using namespace ostrel;
using namespace Qt::StringLiterals;

namespace {

struct WordsCase {
    QStringList before;
    QString draft;
    std::optional<QStringList> after;
};

TEST(SettingsEdits, DictionaryDraftsAddTrimmedNewWordsInTheOrderTyped)
{
    for (const WordsCase& c : {
             WordsCase {{}, u"Mirta, GSTIN ,,\tKovan "_s, QStringList {u"Mirta"_s, u"GSTIN"_s, u"Kovan"_s}},
             WordsCase {{u"Mirta"_s}, u"mirta"_s, QStringList {u"Mirta"_s}},
             WordsCase {{}, u"Lenno, LENNO"_s, QStringList {u"Lenno"_s}},
             WordsCase {{u"GSTIN"_s}, u" , ,\t"_s, std::nullopt},
             WordsCase {{u"GSTIN"_s}, QString(), std::nullopt},
             // A word listed twice by another feature stays as it is.
             WordsCase {{u"Ada"_s, u"Ada"_s}, u"Bo"_s, QStringList {u"Ada"_s, u"Ada"_s, u"Bo"_s}},
         }) {
        EXPECT_EQ(SettingsEdits::addingWords(c.before, c.draft), c.after) << c.draft.toStdString();
    }
}

TEST(SettingsEdits, RemovingAWordTakesOnlyItsExactSpelling)
{
    EXPECT_EQ(SettingsEdits::removingWord({u"Mirta"_s, u"mirta"_s, u"Mirta"_s, u"Kovan"_s}, u"Mirta"_s),
        (QStringList {u"mirta"_s, u"Kovan"_s}));
}

TEST(SettingsEdits, ASnippetReplacesEveryOneOfItsTriggerInAnyCaseAndMovesToTheEnd)
{
    const QList<Snippet> before {
        {u"My Address"_s, u"1 Old Road"_s}, {u"sign off"_s, u"Cheers"_s}, {u"my address"_s, u"2 Older Road"_s}};
    const QList<Snippet> after = SettingsEdits::puttingSnippet(before, u"  MY ADDRESS\n"_s, u"\t3 New Street  "_s);
    EXPECT_EQ(after, (QList<Snippet> {{u"sign off"_s, u"Cheers"_s}, {u"MY ADDRESS"_s, u"3 New Street"_s}}));

    EXPECT_EQ(SettingsEdits::removingSnippet(before, u"MY address"_s), (QList<Snippet> {{u"sign off"_s, u"Cheers"_s}}));
    EXPECT_EQ(SettingsEdits::removingSnippet(before, u"nothing"_s), before);
}

TEST(SettingsEdits, TheFixesSummaryShowsTheFourSmallestHeardWords)
{
    const QMap<QString, QString> fixes {{u"korea"_s, u"Mirta"_s}, {u"Zed"_s, u"Zedd"_s}, {u"bravo"_s, u"Bravo"_s},
        {u"alpha"_s, u"Alfa"_s}, {u"delta"_s, u"Delta"_s}, {u"charlie"_s, u"Charly"_s}};
    // Capitals sort before lower case.
    EXPECT_EQ(SettingsEdits::fixesSummary(fixes),
        u"\u201cZed\u201d \u2192 Zedd, \u201calpha\u201d \u2192 Alfa, \u201cbravo\u201d \u2192 Bravo, \u201ccharlie\u201d \u2192 Charly"_s);
    EXPECT_EQ(SettingsEdits::fixesSummary({}), QString());
}

TEST(ServerAddress, KeysTravelOnlyEncryptedOrToThisComputer)
{
    for (const auto& [address, allowed] : std::vector<std::pair<QString, bool>> {
             {u"https://llm.example.org/v1"_s, true},
             {u"HTTPS://llm.example.org"_s, true},
             {u"http://localhost:11434/v1"_s, true},
             {u"http://127.0.0.1:1234/v1"_s, true},
             {u"http://127.8.9.1/v1"_s, true},
             {u"http://[::1]:8080/v1"_s, true},
             {u"http://llm.example.org/v1"_s, false},
             {u"http://192.168.1.20:11434/v1"_s, false},
             {u"http://localhost.example.org/v1"_s, false},
             {u"ftp://localhost/v1"_s, false},
             {u"localhost:11434"_s, false},
             {QString(), false},
         }) {
        EXPECT_EQ(ServerAddress::keepsKeysPrivate(address), allowed) << address.toStdString();
    }
}

} // namespace
