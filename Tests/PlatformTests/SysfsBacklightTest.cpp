// The backlight read from a sysfs tree and written through logind's session interface.
#include "Platform/Linux/SysfsBacklight.h"

#include "Support/SessionBus.h"

#include <gtest/gtest.h>

#include <QDBusConnection>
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

class SysfsBacklightTree : public testing::TestWithParam<TreeCase> { };

TEST_P(SysfsBacklightTree, GivesTheBuiltInPanelsLevel)
{
    QTemporaryDir root;
    for (const FakeDevice& device : GetParam().devices)
        addDevice(root, device);
    platform::SysfsBacklight backlight(root.path());
    const auto level = backlight.level();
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

TEST_F(SysfsBacklightWrite, GoesThroughLogindWithTheDevicesScale)
{
    platform::SysfsBacklight backlight(root.path(), clientBus);
    ASSERT_TRUE(backlight.setLevel(0.5f));
    EXPECT_NEAR(*backlight.level(), 0.5, 0.0001);
    ASSERT_TRUE(backlight.setLevel(7.0f));
    EXPECT_NEAR(*backlight.level(), 1.0, 0.0001);
    ASSERT_TRUE(backlight.setLevel(-1.0f));
    EXPECT_NEAR(*backlight.level(), 0.0, 0.0001);
    EXPECT_EQ(logind.calls, QStringList(3, QStringLiteral("backlight/intel_backlight")));
}

TEST_F(SysfsBacklightWrite, FailsWhenLogindRefusesOrThereIsNoPanel)
{
    logindBus.unregisterObject(QStringLiteral("/org/freedesktop/login1/session/auto"));
    platform::SysfsBacklight backlight(root.path(), clientBus);
    EXPECT_FALSE(backlight.setLevel(0.5f));
    EXPECT_NEAR(*backlight.level(), 0.1, 0.0001);

    QTemporaryDir empty;
    platform::SysfsBacklight none(empty.path(), clientBus);
    EXPECT_FALSE(none.setLevel(0.5f));
}

} // namespace

#include "SysfsBacklightTest.moc"
