#include "Platform/Linux/X11Display.h"
#include "Platform/Linux/XSettingsMotionPreference.h"
#include "PlatformX11Tests/ServerGrab.h"
#include "Support/ChildProcess.h"
#include "Support/EventLoop.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <csignal>

using namespace platform;

namespace {

// Debian's xsettingsd as the desktop's settings manager, serving what its configuration file says;
// told to read the file again, it changes the published settings as a desktop's daemon does.
class XSettingsMotionPreferenceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable(QStringLiteral("xsettingsd")).isEmpty())
            GTEST_SKIP() << "xsettingsd is not installed";
        m_override = qgetenv("TAVRIN_REDUCE_MOTION");
        qunsetenv("TAVRIN_REDUCE_MOTION");
    }
    void TearDown() override
    {
        m_manager.reset();
        if (!m_override.isEmpty())
            qputenv("TAVRIN_REDUCE_MOTION", m_override);
    }

    void configure(int enableAnimations)
    {
        QFile file(m_folder.filePath(QStringLiteral("xsettingsd.conf")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("Net/ThemeName \"Adwaita\"\nGtk/EnableAnimations " + QByteArray::number(enableAnimations) + "\n");
    }
    void startManager(int enableAnimations)
    {
        configure(enableAnimations);
        m_manager = std::make_unique<testsupport::ChildProcess>(std::vector<std::string> {
            "xsettingsd", "-c", m_folder.filePath(QStringLiteral("xsettingsd.conf")).toStdString()});
        ASSERT_TRUE(waitUntil([] {
            const X11Display display;
            return XGetSelectionOwner(display.get(), XInternAtom(display.get(), "_XSETTINGS_S0", False)) != None;
        })) << "xsettingsd did not take the settings selection";
    }
    void changeManager(int enableAnimations)
    {
        configure(enableAnimations);
        ::kill(m_manager->pid(), SIGHUP);
    }

    QTemporaryDir m_folder;
    std::unique_ptr<testsupport::ChildProcess> m_manager;
    QByteArray m_override;
};

TEST_F(XSettingsMotionPreferenceTest, ReadsTheDesktopsSettingAsItStartsAndFollowsItsChanges)
{
    startManager(0);
    XSettingsMotionPreference preference;
    EXPECT_TRUE(waitUntil([&] { return preference.reducesMotion(); }));
    std::vector<bool> changes;
    QObject::connect(&preference, &MotionPreference::changed, [&changes](bool reduce) { changes.push_back(reduce); });

    changeManager(1);
    EXPECT_TRUE(waitUntil([&] { return !preference.reducesMotion(); }));
    changeManager(0);
    EXPECT_TRUE(waitUntil([&] { return preference.reducesMotion(); }));
    EXPECT_EQ(changes, (std::vector<bool> {false, true}));
}

// A settings daemon that starts after Tavrin, or starts again, is followed from then on; while
// there is none, motion stays as it was.
TEST_F(XSettingsMotionPreferenceTest, FollowsAManagerThatComesLaterOrAgain)
{
    XSettingsMotionPreference preference;
    EXPECT_FALSE(preference.reducesMotion());
    startManager(0);
    EXPECT_TRUE(waitUntil([&] { return preference.reducesMotion(); }));

    m_manager.reset();
    runFor(300);
    EXPECT_TRUE(preference.reducesMotion());
    startManager(1);
    EXPECT_TRUE(waitUntil([&] { return !preference.reducesMotion(); }));
}

// Made while another client holds the server, it does not wait for it, and reads the desktop's
// setting once the server answers.
TEST_F(XSettingsMotionPreferenceTest, IsMadeWithoutWaitingForTheServer)
{
    startManager(0);
    std::unique_ptr<XSettingsMotionPreference> preference;
    {
        const ServerGrab grab(std::chrono::milliseconds(800));
        preference = std::make_unique<XSettingsMotionPreference>();
        runFor(200);
        EXPECT_FALSE(grab.released()) << "the main thread waited for the server";
        EXPECT_FALSE(preference->reducesMotion());
    }
    EXPECT_TRUE(waitUntil([&] { return preference->reducesMotion(); }));
}

TEST_F(XSettingsMotionPreferenceTest, TheOverrideWinsOverTheDesktop)
{
    startManager(0);
    for (const auto& [value, reduce] : {std::pair {"1", true}, std::pair {"0", false}}) {
        qputenv("TAVRIN_REDUCE_MOTION", value);
        EXPECT_EQ(XSettingsMotionPreference().reducesMotion(), reduce) << value;
    }
    qunsetenv("TAVRIN_REDUCE_MOTION");
}

// The settings manager's property data as the X settings format lays it out.
struct Setting {
    quint8 type; // 0 integer, 1 string, 2 colour
    QByteArray name;
    qint32 integer = 0;
    QByteArray string;
};

QByteArray settingsData(const std::vector<Setting>& settings, bool bigEndian)
{
    QByteArray data;
    const auto number = [&](quint32 value, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            const int shift = 8 * (bigEndian ? bytes - 1 - i : i);
            data.append(char(value >> shift & 0xff));
        }
    };
    const auto padded = [&](const QByteArray& bytes) {
        data.append(bytes);
        data.append(QByteArray((4 - bytes.size() % 4) % 4, '\0'));
    };
    data.append(char(bigEndian ? 1 : 0));
    data.append(QByteArray(3, '\0'));
    number(7, 4);
    number(quint32(settings.size()), 4);
    for (const Setting& setting : settings) {
        data.append(char(setting.type));
        data.append('\0');
        number(quint32(setting.name.size()), 2);
        padded(setting.name);
        number(3, 4);
        if (setting.type == 0) {
            number(quint32(setting.integer), 4);
        } else if (setting.type == 1) {
            number(quint32(setting.string.size()), 4);
            padded(setting.string);
        } else {
            number(0xffff0000, 4);
            number(0x0000ffff, 4);
        }
    }
    return data;
}

TEST(XSettingsData, FindsTheAnimationSwitchAmongOtherSettingsInEitherByteOrder)
{
    const std::vector<Setting> before {
        {1, "Net/ThemeName", 0, "Adwaita-dark"}, {2, "Gtk/Color", 0, {}}, {0, "Xft/DPI", 98304, {}}};
    for (const bool bigEndian : {false, true}) {
        for (const qint32 value : {0, 1, 2}) {
            std::vector<Setting> settings = before;
            settings.push_back({0, "Gtk/EnableAnimations", value, {}});
            EXPECT_EQ(XSettingsMotionPreference::animationsEnabled(settingsData(settings, bigEndian)), value != 0)
                << "big endian " << bigEndian << ", value " << value;
        }
    }
}

TEST(XSettingsData, DataWithoutTheSwitchOrCutShortSaysNothing)
{
    const QByteArray whole
        = settingsData({{1, "Net/ThemeName", 0, "Adwaita"}, {0, "Gtk/EnableAnimations", 0, {}}}, false);
    const std::pair<const char*, QByteArray> cases[] = {
        {"empty", {}},
        {"no settings", settingsData({}, false)},
        {"other settings only", settingsData({{0, "Xft/Antialias", 1, {}}}, true)},
        {"a string under the name", settingsData({{1, "Gtk/EnableAnimations", 0, "0"}}, false)},
        {"cut inside the value", whole.left(whole.size() - 2)},
        {"cut inside an earlier string", whole.left(30)},
        {"an unknown type first", settingsData({{9, "Odd", 0, {}}, {0, "Gtk/EnableAnimations", 0, {}}}, false)},
    };
    for (const auto& [label, data] : cases)
        EXPECT_EQ(XSettingsMotionPreference::animationsEnabled(data), std::nullopt) << label;
}

} // namespace
