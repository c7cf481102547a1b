#include "Support/QStringPrinter.h"

#include "OstrelCore/Actions/AppMatcher.h"
#include "OstrelCore/Actions/SiteTable.h"

#include <gtest/gtest.h>

using namespace ostrel;

namespace {

TEST(AppMatcher, TriesExactThenWordThenPrefixThenNearNames)
{
    struct Case {
        const char* query;
        QStringList names;
        std::optional<QString> expected;
    };
    const Case cases[] = {
        // A word of a name beats a longer name the query is a prefix of.
        {"code", {"Codex Studio", "Studio Code"}, "Studio Code"},
        {"chrome", {"Firefox ESR", "Google Chrome"}, "Google Chrome"},
        {"notes", {"Notes", "Notion"}, "Notes"},
        {"note", {"Notion", "Notes"}, "Notes"},
        // Of two names with the matching word, the shorter.
        {"terminal", {"GNOME Terminal", "Xfce Terminal"}, "Xfce Terminal"},
        // Three characters never take the prefix step, and 3 edits are too many for "photos".
        {"pho", {"Photos"}, std::nullopt},
        {"libre office writer", {"LibreOffice Writer", "LibreOffice Calc"}, "LibreOffice Writer"},
        // One wrong letter in a long name is near enough; two in a short one are not.
        {"thunderbrid", {"Thunderbird"}, "Thunderbird"},
        {"gimo", {"GIMP"}, "GIMP"},
        {"gxmo", {"GIMP"}, std::nullopt},
        {"?!", {"Notes"}, std::nullopt},
        {"", {"Notes"}, std::nullopt},
        {"you tube", {"gmail", "youtube"}, "youtube"},
        {"café", {"Cafe", "Café"}, "Café"},
    };
    for (const Case& test : cases)
        EXPECT_EQ(AppMatcher::best(QString::fromUtf8(test.query), test.names), test.expected) << test.query;
}

TEST(AppMatcher, EqualCandidatesGoToTheFirstInTheGivenOrder)
{
    EXPECT_EQ(AppMatcher::best("files", {"Files B", "Files A"}), QStringLiteral("Files B"));
    EXPECT_EQ(AppMatcher::best("texx", {"text", "tex"}), QStringLiteral("text"));
}

TEST(AppMatcher, SquashKeepsLettersAndNumbersOfAnyScript)
{
    EXPECT_EQ(AppMatcher::squash("  VS-Code 2! "), QStringLiteral("vscode2"));
    EXPECT_EQ(AppMatcher::squash(QString::fromUtf8("हिन्दी ऐप")), QString::fromUtf8("हिन्दीऐप"));
}

TEST(SiteTable, SpokenSitesResolveExactlyOrByTheMatcher)
{
    EXPECT_EQ(SiteTable::sites().size(), 28u);
    EXPECT_EQ(SiteTable::site("youtube"), QUrl("https://www.youtube.com"));
    EXPECT_EQ(SiteTable::site("linked in"), QUrl("https://www.linkedin.com"));
    EXPECT_EQ(SiteTable::site("githib"), QUrl("https://github.com")); // one edit in six letters
    EXPECT_EQ(SiteTable::site("gthbu"), std::nullopt);
    EXPECT_EQ(SiteTable::site("nothing like a site"), std::nullopt);
    for (const auto& [name, address] : SiteTable::sites()) {
        EXPECT_EQ(address.scheme(), QStringLiteral("https")) << name.toStdString();
        EXPECT_TRUE(address.path().isEmpty()) << name.toStdString();
    }
}

TEST(SiteTable, Labels)
{
    EXPECT_EQ(SiteTable::capitalized("you tube"), QStringLiteral("You Tube"));
    EXPECT_EQ(SiteTable::capitalized("MY  eMail"), QStringLiteral("My  Email"));
}

} // namespace
