#include "Support/EventLoop.h"
#include "Platform/Linux/GSettingsMotionPreference.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace platform;

namespace {

// The desktop's real settings tool on a keyfile store of our own, so the user's settings are
// never read or touched and the setting can be changed from outside as a desktop would.
class GSettingsMotionPreferenceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable(QStringLiteral("gsettings")).isEmpty())
            GTEST_SKIP() << "gsettings is not installed";
        m_saved = {{"GSETTINGS_BACKEND", qgetenv("GSETTINGS_BACKEND")}, {"XDG_CONFIG_HOME", qgetenv("XDG_CONFIG_HOME")},
            {"TAVRIN_REDUCE_MOTION", qgetenv("TAVRIN_REDUCE_MOTION")}};
        qputenv("GSETTINGS_BACKEND", "keyfile");
        qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
        qunsetenv("TAVRIN_REDUCE_MOTION");
    }

    void TearDown() override
    {
        for (const auto& [name, value] : m_saved) {
            if (value.isEmpty())
                qunsetenv(name);
            else
                qputenv(name, value);
        }
    }

    static void setAnimations(bool enabled)
    {
        QProcess set;
        set.start(QStringLiteral("gsettings"),
            {QStringLiteral("set"), QStringLiteral("org.gnome.desktop.interface"), QStringLiteral("enable-animations"),
                enabled ? "true" : "false"});
        ASSERT_TRUE(set.waitForFinished(5000));
        ASSERT_EQ(set.exitCode(), 0) << set.readAllStandardError().toStdString();
    }

    QTemporaryDir m_config;
    std::vector<std::pair<const char*, QByteArray>> m_saved;
};

TEST_F(GSettingsMotionPreferenceTest, TakesUpTheDesktopsSettingSoonAfterItStartsAndSaysSo)
{
    setAnimations(false);
    GSettingsMotionPreference preference;
    std::vector<bool> changes;
    QObject::connect(&preference, &MotionPreference::changed, [&changes](bool reduce) { changes.push_back(reduce); });
    // Read without holding up the start: motion stays on until the desktop answers.
    EXPECT_TRUE(waitUntil([&] { return preference.reducesMotion(); }));
    EXPECT_EQ(changes, std::vector<bool> {true});
}

TEST_F(GSettingsMotionPreferenceTest, FollowsTheDesktopWhileItRuns)
{
    GSettingsMotionPreference preference;
    std::vector<bool> changes;
    QObject::connect(&preference, &MotionPreference::changed, [&changes](bool reduce) { changes.push_back(reduce); });
    ASSERT_FALSE(preference.reducesMotion());
    // The monitor may still be starting: switch back and forth until a change reaches it.
    ASSERT_TRUE(waitUntil(
        [&] {
            setAnimations(true);
            setAnimations(false);
            return waitUntil([&] { return preference.reducesMotion(); }, 1000);
        },
        15000));
    ASSERT_FALSE(changes.empty());
    EXPECT_TRUE(changes.back());

    setAnimations(true);
    EXPECT_TRUE(waitUntil([&] { return !preference.reducesMotion(); }));
    EXPECT_FALSE(changes.back());
}

TEST_F(GSettingsMotionPreferenceTest, TheOverrideWinsOverTheDesktop)
{
    setAnimations(false);
    for (const auto& [value, reduce] : {std::pair {"1", true}, std::pair {"0", false}}) {
        qputenv("TAVRIN_REDUCE_MOTION", value);
        EXPECT_EQ(GSettingsMotionPreference().reducesMotion(), reduce) << value;
    }
}

TEST(GSettingsMotionPreferenceLines, ReadsMonitorLinesAndAnswers)
{
    const std::pair<const char*, std::optional<bool>> cases[]
        = {{"enable-animations: false\n", false}, {"enable-animations: true", true}, {"true\n", true}, {"false", false},
            {"other-key: false", std::nullopt}, {"enable-animations: maybe", std::nullopt}, {"", std::nullopt}};
    for (const auto& [line, expected] : cases)
        EXPECT_EQ(GSettingsMotionPreference::animationsEnabled(line), expected) << line;
}

} // namespace
