// The backlight read from a sysfs tree and written through logind's session interface.
#include "Platform/Linux/SysfsBacklight.h"

#include "Support/EventLoop.h"
#include "Support/SessionBus.h"

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <optional>

namespace {

struct FakeDevice {
    const char* name;
    const char* type;
    const char* brightness;
    const char* maximum;
};

void writeFile(const QString& path, const QByteArray& contents)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(contents);
}

void addDevice(const QTemporaryDir& root, const FakeDevice& device)
{
    const QString dir = root.filePath(QLatin1String(device.name));
    QDir().mkpath(dir);
    writeFile(dir + QStringLiteral("/type"), QByteArray(device.type) + '\n');
    writeFile(dir + QStringLiteral("/brightness"), QByteArray(device.brightness) + '\n');
    writeFile(dir + QStringLiteral("/max_brightness"), QByteArray(device.maximum) + '\n');
}

struct TreeCase {
    const char* name;
    std::vector<FakeDevice> devices;
    std::optional<float> level;
};

// The level once the worker's first reading is in; none when it has none by then.
std::optional<float> settledLevel(platform::SysfsBacklight& backlight)
{
    std::optional<float> level;
    waitUntil([&] { return (level = backlight.level()).has_value(); }, 500);
    return level;
}

class SysfsBacklightTree : public testing::TestWithParam<TreeCase> { };

TEST_P(SysfsBacklightTree, GivesTheBuiltInPanelsLevel)
{
    QTemporaryDir root;
    for (const FakeDevice& device : GetParam().devices)
        addDevice(root, device);
    platform::SysfsBacklight backlight(root.path());
    const auto level = settledLevel(backlight);
    ASSERT_EQ(level.has_value(), GetParam().level.has_value());
    if (level) {
        EXPECT_NEAR(*level, *GetParam().level, 0.0001);
    }
}

INSTANTIATE_TEST_SUITE_P(Trees, SysfsBacklightTree,
    testing::Values(TreeCase {"NoBacklightAsInAVirtualMachine", {}, std::nullopt},
        TreeCase {"OneRawPanel", {{"intel_backlight", "raw", "9600", "19200"}}, 0.5f},
        TreeCase {"FirmwareBeforeRaw",
            {{"intel_backlight", "raw", "100", "1000"}, {"acpi_video0", "firmware", "3", "4"}}, 0.75f},
        TreeCase {
            "PlatformBeforeRaw", {{"amdgpu_bl0", "raw", "10", "100"}, {"thinkpad_screen", "platform", "7", "7"}}, 1.0f},
        TreeCase {
            "ZeroMaximumIsSkipped", {{"broken", "firmware", "0", "0"}, {"intel_backlight", "raw", "25", "100"}}, 0.25f},
        TreeCase {"UnreadableValuesAreSkipped", {{"broken", "firmware", "n/a", "10"}}, std::nullopt},
        TreeCase {"AboveMaximumReadsAsFull", {{"odd", "raw", "120", "100"}}, 1.0f}),
    [](const testing::TestParamInfo<TreeCase>& info) { return std::string(info.param.name); });

// Stands in for logind on a private bus: takes SetBrightness calls and writes the value to the
// device's file, as logind does.
class FakeLogindSession : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Session")
public:
    explicit FakeLogindSession(QString root)
        : m_root(std::move(root))
    {
    }

public slots:
    Q_SCRIPTABLE void SetBrightness(const QString& subsystem, const QString& name, uint brightness)
    {
        calls.append(subsystem + QLatin1Char('/') + name);
        QFile file(m_root + QLatin1Char('/') + name + QStringLiteral("/brightness"));
        if (file.open(QIODevice::WriteOnly))
            file.write(QByteArray::number(brightness));
    }

public:
    QStringList calls;

private:
    QString m_root;
};

class SysfsBacklightWrite : public testing::Test {
protected:
    void SetUp() override
    {
        addDevice(root, {"intel_backlight", "raw", "100", "1000"});
        // The fake answers from its own thread while the caller waits on the main one.
        logindThread.start();
        logind.moveToThread(&logindThread);
        ASSERT_TRUE(logindBus.registerService(QStringLiteral("org.freedesktop.login1")));
        ASSERT_TRUE(logindBus.registerObject(
            QStringLiteral("/org/freedesktop/login1/session/auto"), &logind, QDBusConnection::ExportScriptableSlots));
    }

    void TearDown() override
    {
        logindBus.unregisterObject(QStringLiteral("/org/freedesktop/login1/session/auto"));
        logindThread.quit();
        logindThread.wait();
        // Named connections outlive the test; the next one gets a bus of its own.
        QDBusConnection::disconnectFromBus(QStringLiteral("logind"));
        QDBusConnection::disconnectFromBus(QStringLiteral("client"));
    }

    testsupport::SessionBus bus;
    QTemporaryDir root;
    QDBusConnection logindBus = QDBusConnection::connectToBus(bus.address(), QStringLiteral("logind"));
    QDBusConnection clientBus = QDBusConnection::connectToBus(bus.address(), QStringLiteral("client"));
    FakeLogindSession logind {root.path()};
    QThread logindThread;
};

// Each level set is kept at once, so that the next step starts from it, and reaches the panel
// through logind on the device's scale.
TEST_F(SysfsBacklightWrite, GoesThroughLogindWithTheDevicesScale)
{
    platform::SysfsBacklight backlight(root.path(), clientBus);
    ASSERT_TRUE(settledLevel(backlight));
    const auto brightness = [&] {
        QFile file(root.filePath("intel_backlight/brightness"));
        return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray();
    };
    const struct {
        float asked;
        float kept;
        const char* written;
    } steps[] = {{0.5f, 0.5f, "500"}, {7.0f, 1.0f, "1000"}, {-1.0f, 0.0f, "0"}};
    for (const auto& step : steps) {
        ASSERT_TRUE(backlight.setLevel(step.asked)) << step.asked;
        EXPECT_NEAR(*backlight.level(), step.kept, 0.0001) << step.asked;
        EXPECT_TRUE(waitUntil([&] { return brightness() == step.written; })) << step.asked;
    }
    EXPECT_EQ(logind.calls, QStringList(3, QStringLiteral("backlight/intel_backlight")));
}

// A change logind refuses leaves the panel where it is, as the next reading says; without a panel
// nothing is sent.
TEST_F(SysfsBacklightWrite, ARefusedChangeLeavesThePanelsLevelAndWithoutAPanelNothingIsSent)
{
    logindBus.unregisterObject(QStringLiteral("/org/freedesktop/login1/session/auto"));
    platform::SysfsBacklight backlight(root.path(), clientBus);
    ASSERT_TRUE(settledLevel(backlight));
    EXPECT_TRUE(backlight.setLevel(0.5f));
    EXPECT_TRUE(waitUntil([&] { return std::abs(*backlight.level() - 0.1f) < 0.0001f; }));

    QTemporaryDir empty;
    platform::SysfsBacklight none(empty.path(), clientBus);
    EXPECT_FALSE(settledLevel(none));
    EXPECT_FALSE(none.setLevel(0.5f));
}

// Takes every call and never answers, as a hung logind does.
class HungLogind final : public QDBusVirtualObject {
public:
    bool handleMessage(const QDBusMessage&, const QDBusConnection&) override { return true; }
    QString introspect(const QString&) const override { return {}; }
};

// A change is sent without waiting for logind's answer: with logind hung, the level asked for is
// kept at once.
TEST_F(SysfsBacklightWrite, AChangeIsSentWithoutWaitingForLogind)
{
    logindBus.unregisterObject(QStringLiteral("/org/freedesktop/login1/session/auto"));
    HungLogind hung;
    ASSERT_TRUE(logindBus.registerVirtualObject(QStringLiteral("/org/freedesktop/login1/session/auto"), &hung));
    platform::SysfsBacklight backlight(root.path(), clientBus);
    ASSERT_TRUE(settledLevel(backlight));
    EXPECT_TRUE(backlight.setLevel(0.5f));
    EXPECT_NEAR(*backlight.level(), 0.5, 0.0001);
}

} // namespace

#include "SysfsBacklightTest.moc"
