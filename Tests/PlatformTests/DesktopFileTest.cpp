#include "Platform/Linux/DesktopFile.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

TEST(DesktopFileTest, ReadsOnlyTheDesktopEntryGroupWithItsEscapes)
{
    const DesktopFile file = DesktopFile::parse(
        QStringLiteral("# comment\n[Desktop Entry]\nName=Files\nName[de]=Dateien\nName[pt_BR]=Arquivos\n"
                       "Comment=One\\stwo\\nthree\\\\\nNoDisplay=true\n[Desktop Action new]\nName=New Window\n"));
    EXPECT_EQ(file.value("Name"), QStringLiteral("Files"));
    EXPECT_EQ(file.value("Comment"), QStringLiteral("One two\nthree\\"));
    EXPECT_TRUE(file.boolean("NoDisplay"));
    EXPECT_FALSE(file.value("Exec").has_value());

    const struct {
        const char* locale;
        const char* name;
    } cases[] = {{"de_DE", "Dateien"}, {"pt_BR", "Arquivos"}, {"pt_PT", "Files"}, {"C", "Files"}};
    for (const auto& c : cases)
        EXPECT_EQ(file.localized("Name", QLocale(QString::fromLatin1(c.locale))), QString::fromUtf8(c.name))
            << c.locale;
}

// A program path written as an Exec value comes back as the same first argument, whatever it holds.
TEST(DesktopFileTest, ExecQuotingRoundTripsAnyPath)
{
    const QString paths[] = {
        QStringLiteral("/usr/bin/tavrin"),
        QStringLiteral("/home/me/My Apps/Tavrin"),
        QStringLiteral("/opt/a \"quoted\" dir/tavrin"),
        QStringLiteral("/opt/$HOME/`id`/tavrin"),
        QStringLiteral("/opt/back\\slash/tavrin"),
        QStringLiteral("/opt/100%/tavrin %f"),
        QStringLiteral("/opt/new\nline/tavrin"),
        QStringLiteral("/opt/ünïcødé/tavrin"),
    };
    for (const QString& path : paths) {
        const QString line
            = "[Desktop Entry]\nExec=" + DesktopFile::escapeValue(DesktopFile::quoteExecArgument(path)) + "\n";
        EXPECT_FALSE(DesktopFile::escapeValue(DesktopFile::quoteExecArgument(path)).contains('\n'));
        const QStringList arguments = DesktopFile::execArguments(DesktopFile::parse(line).value("Exec").value_or(""));
        ASSERT_EQ(arguments.size(), 1) << path.toStdString();
        EXPECT_EQ(arguments.first(), path);
    }
}

TEST(DesktopFileTest, ExecArgumentsSplitUnquotedWordsAndKeepFieldCodes)
{
    EXPECT_EQ(DesktopFile::execArguments(QStringLiteral("firefox-esr %u")), (QStringList {"firefox-esr", "%u"}));
    EXPECT_EQ(DesktopFile::execArguments(QStringLiteral("  \"/a b/c\"  --x  ")), (QStringList {"/a b/c", "--x"}));
    EXPECT_TRUE(DesktopFile::execArguments(QString()).isEmpty());
}

TEST(DesktopFileTest, LaunchArgumentsLeaveFieldCodesOut)
{
    const struct {
        const char* exec;
        QStringList arguments;
    } cases[] = {
        {"firefox-esr %u", {"firefox-esr"}},
        {"code --new-window %F", {"code", "--new-window"}},
        {"app --icon %i --name=%c --file=%f", {"app", "--icon", "--name=", "--file="}},
        {"\"/opt/My App/run\" --progress=100%%", {"/opt/My App/run", "--progress=100%"}},
        {"\"\" %k", {""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DesktopFile::launchArguments(QString::fromUtf8(c.exec)), c.arguments) << c.exec;
}

} // namespace
