#include "Platform/Linux/SettingsUserDefaults.h"
#include "Platform/Testing/FakeUserDefaults.h"

#include "Support/EventLoop.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include <sys/inotify.h>
#include <unistd.h>

using namespace platform;

namespace {

// Both kinds of user defaults keep the same promises; each test runs on both.
template <typename Defaults>
class UserDefaultsTest : public ::testing::Test {
protected:
    std::unique_ptr<UserDefaults> make()
    {
        if constexpr (std::is_same_v<Defaults, SettingsUserDefaults>)
            return std::make_unique<SettingsUserDefaults>(QStringLiteral("app.tavrin.mac"), m_folder.path());
        else
            return std::make_unique<FakeUserDefaults>();
    }

    QTemporaryDir m_folder;
};

using Kinds = ::testing::Types<SettingsUserDefaults, FakeUserDefaults>;
TYPED_TEST_SUITE(UserDefaultsTest, Kinds);

TYPED_TEST(UserDefaultsTest, TypedValuesReadBackAsStored)
{
    auto defaults = this->make();
    defaults->setValue("migratedFromOstrel", true);
    defaults->setValue("appTheme", QStringLiteral("graphite"));
    defaults->setValue("count", 42);
    defaults->setValue("ratio", 0.25);
    defaults->setValue("permissions.askedFolders", QStringList {"/home/a b", "/srv/ü"});

    EXPECT_TRUE(defaults->boolean("migratedFromOstrel"));
    EXPECT_EQ(defaults->string("appTheme"), QStringLiteral("graphite"));
    EXPECT_EQ(defaults->integer("count"), 42);
    EXPECT_DOUBLE_EQ(defaults->number("ratio"), 0.25);
    EXPECT_EQ(defaults->stringList("permissions.askedFolders"), (QStringList {"/home/a b", "/srv/ü"}));
}

TYPED_TEST(UserDefaultsTest, AbsentOrUnconvertibleValuesReadAsEmpty)
{
    auto defaults = this->make();
    defaults->setValue("appTheme", QStringLiteral("graphite"));
    EXPECT_FALSE(defaults->contains("accentColor"));
    EXPECT_FALSE(defaults->string("accentColor").has_value());
    EXPECT_FALSE(defaults->boolean("accentColor"));
    EXPECT_EQ(defaults->integer("appTheme"), 0);
    EXPECT_FALSE(defaults->boolean("appTheme"));

    defaults->remove("appTheme");
    EXPECT_FALSE(defaults->contains("appTheme"));
}

TYPED_TEST(UserDefaultsTest, SuitesAreSeparateDomainsThatKeepTheirValues)
{
    auto defaults = this->make();
    auto old = defaults->suite("app.ostrel.mac");
    ASSERT_TRUE(old);
    old->setValue("appTheme", QStringLiteral("midnight"));
    EXPECT_FALSE(defaults->contains("appTheme"));

    // Opening the suite again sees what was written through the first handle.
    auto again = defaults->suite("app.ostrel.mac");
    EXPECT_EQ(again->string("appTheme"), QStringLiteral("midnight"));
}

TYPED_TEST(UserDefaultsTest, SuiteNamesThatAreNotDomainsDoNotOpen)
{
    auto defaults = this->make();
    for (const QString& name : {QString(), QStringLiteral("app.tavrin.mac"), QStringLiteral("../escape"),
             QStringLiteral("a/b"), QStringLiteral(".hidden"), QStringLiteral("a b")})
        EXPECT_FALSE(defaults->suite(name)) << name.toStdString();
}

// The standard domain's file in `folder`, as a program that never opened it reads it.
QVariant readAfresh(const QString& folder, const QString& key)
{
    // QSettings keeps what it read of a file for the whole process: a copy under a new name is read anew.
    static int copies = 0;
    const QString copy = QDir(folder).filePath(QStringLiteral("copy-%1.conf").arg(++copies));
    QFile::copy(QDir(folder).filePath(QStringLiteral("app.tavrin.mac.conf")), copy);
    return QSettings(copy, QSettings::IniFormat).value(key);
}

QString confIn(const QTemporaryDir& folder)
{
    return folder.filePath(QStringLiteral("app.tavrin.mac.conf"));
}

SettingsUserDefaults standardIn(const QTemporaryDir& folder)
{
    return SettingsUserDefaults(QStringLiteral("app.tavrin.mac"), folder.path());
}

// Holds the file's lock, as another writer of it would, so that no save of it can end; lets go by
// itself after a while, so that a main thread that saves fails the test rather than hangs it.
class HeldFile {
public:
    explicit HeldFile(const QString& file)
        : m_lock(file + QStringLiteral(".lock"))
    {
        m_lock.lock();
        m_releaser = std::thread([this] {
            std::unique_lock lock(m_mutex);
            m_wake.wait_for(lock, std::chrono::seconds(5), [this] { return m_asked; });
            m_timedOut = !m_asked;
            m_lock.unlock();
        });
    }
    ~HeldFile() { release(); }

    // Lets go; answers whether it was still held until now.
    bool release()
    {
        if (m_releaser.joinable()) {
            {
                const std::lock_guard lock(m_mutex);
                m_asked = true;
            }
            m_wake.notify_one();
            m_releaser.join();
        }
        return !m_timedOut;
    }

private:
    QLockFile m_lock;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_asked = false;
    bool m_timedOut = false;
    std::thread m_releaser;
};

// Counts the times a file was put in place, made or renamed over, which is how each save ends.
class Saves {
public:
    explicit Saves(const QString& file)
        : m_name(QFileInfo(file).fileName().toLocal8Bit())
        , m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        inotify_add_watch(m_fd, QFile::encodeName(QFileInfo(file).path()).constData(), IN_CREATE | IN_MOVED_TO);
    }
    ~Saves() { ::close(m_fd); }

    int count()
    {
        alignas(inotify_event) char buffer[4096];
        for (ssize_t length; (length = ::read(m_fd, buffer, sizeof buffer)) > 0;) {
            for (char* at = buffer; at < buffer + length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                if (event->len > 0 && m_name == event->name)
                    ++m_count;
                at += sizeof(inotify_event) + event->len;
            }
        }
        return m_count;
    }

private:
    QByteArray m_name;
    int m_fd;
    int m_count = 0;
};

// Files written before, by QSettings itself, read the same, each type as it did.
TEST(SettingsUserDefaultsTest, AFileWrittenBeforeReadsAsQSettingsReadsIt)
{
    const QVariantMap stored {
        {"migratedFromOstrel", true},
        {"count", 42},
        {"ratio", 0.25},
        {"appTheme", QStringLiteral("graphite")},
        {"looksTrue", QStringLiteral("true")},
        {"withComma", QStringLiteral("a, b")},
        {"permissions.askedFolders", QStringList {"/home/a b", "/srv/ü"}},
        {"oneFolder", QStringList {"/home/a"}},
        {"noFolders", QStringList {}},
        {"frame", QByteArray("\x01\x00\xffgeometry", 12)},
        {"lastShown", QDateTime(QDate(2024, 5, 1), QTime(11, 0, 30), Qt::UTC)},
        {"group/nested", QStringLiteral("inside")},
    };
    QTemporaryDir before;
    {
        QSettings writer(QDir(before.path()).filePath("written.conf"), QSettings::IniFormat);
        for (auto value = stored.cbegin(); value != stored.cend(); ++value)
            writer.setValue(value.key(), value.value());
    }
    QTemporaryDir folder;
    ASSERT_TRUE(QFile::copy(QDir(before.path()).filePath("written.conf"), confIn(folder)));

    const SettingsUserDefaults defaults = standardIn(folder);
    for (const QString& key : stored.keys()) {
        const QVariant expected = readAfresh(folder.path(), key);
        const std::optional<QVariant> read = defaults.value(key);
        ASSERT_TRUE(read) << key.toStdString();
        EXPECT_EQ(read->typeId(), expected.typeId()) << key.toStdString();
        EXPECT_EQ(*read, expected) << key.toStdString();
    }
}

// What it writes is the file QSettings writes for the same values.
TEST(SettingsUserDefaultsTest, TheFileSavedIsTheFileQSettingsWrites)
{
    const QVariantMap values {{"appTheme", QStringLiteral("graphite")}, {"count", 7},
        {"permissions.askedFolders", QStringList {"/a", "/b"}}, {"frame", QByteArray("\x00\x01", 2)},
        {"group/nested", 0.5}};
    QTemporaryDir saved;
    {
        SettingsUserDefaults defaults = standardIn(saved);
        defaults.setValue("removed", 1);
        for (auto value = values.cbegin(); value != values.cend(); ++value)
            defaults.setValue(value.key(), value.value());
        defaults.remove("removed");
    }
    QTemporaryDir written;
    {
        QSettings writer(confIn(written), QSettings::IniFormat);
        for (auto value = values.cbegin(); value != values.cend(); ++value)
            writer.setValue(value.key(), value.value());
    }
    QFile ours(confIn(saved));
    QFile theirs(confIn(written));
    ASSERT_TRUE(ours.open(QIODevice::ReadOnly));
    ASSERT_TRUE(theirs.open(QIODevice::ReadOnly));
    EXPECT_EQ(ours.readAll(), theirs.readAll());
}

// Everything set is on the disk once the last object naming the file is gone, as when the
// application quits right after a change: a program reading the file then finds it.
TEST(SettingsUserDefaultsTest, WhatWasSetIsSavedByTheTimeTheLastHolderIsGone)
{
    QTemporaryDir folder;
    {
        SettingsUserDefaults defaults = standardIn(folder);
        const std::unique_ptr<UserDefaults> old = defaults.suite("app.ostrel.mac");
        for (int step = 0; step < 20; ++step)
            defaults.setValue("accentColor", QStringLiteral("ember-%1").arg(step));
        old->setValue("appTheme", QStringLiteral("midnight"));
    }
    EXPECT_EQ(readAfresh(folder.path(), "accentColor"), QStringLiteral("ember-19"));
    EXPECT_EQ(QSettings(QDir(folder.path()).filePath("app.ostrel.mac.conf"), QSettings::IniFormat).value("appTheme"),
        QStringLiteral("midnight"));

    const SettingsUserDefaults reopened = standardIn(folder);
    EXPECT_EQ(reopened.string("accentColor"), QStringLiteral("ember-19"));
    EXPECT_TRUE(reopened.fileName().startsWith(folder.path()));
}

// Objects naming one file, at once or one after another, read what any of them wrote, without
// waiting for the disk.
TEST(SettingsUserDefaultsTest, ObjectsNamingOneFileShareItsValues)
{
    QTemporaryDir folder;
    SettingsUserDefaults first = standardIn(folder);
    SettingsUserDefaults second = standardIn(folder);
    const HeldFile held(confIn(folder));

    first.setValue("appTheme", QStringLiteral("cream"));
    EXPECT_EQ(second.string("appTheme"), QStringLiteral("cream"));
    second.remove("appTheme");
    EXPECT_FALSE(first.contains("appTheme"));

    // A suite opened while its last change is still owed to the disk starts from that change.
    first.suite("app.ostrel.mac")->setValue("appTheme", QStringLiteral("midnight"));
    EXPECT_EQ(first.suite("app.ostrel.mac")->string("appTheme"), QStringLiteral("midnight"));
}

// Reads come from memory and writes return before the disk is written: a file changed behind the
// store's back is not read again, and a file whose lock another writer holds holds nothing up.
TEST(SettingsUserDefaultsTest, ReadsAndWritesLeaveTheDiskToTheSaver)
{
    QTemporaryDir folder;
    standardIn(folder).setValue("appTheme", QStringLiteral("graphite"));
    SettingsUserDefaults defaults = standardIn(folder);
    {
        QSettings behind(confIn(folder), QSettings::IniFormat);
        behind.setValue("appTheme", QStringLiteral("neon"));
    }
    EXPECT_EQ(defaults.string("appTheme"), QStringLiteral("graphite"));

    HeldFile held(confIn(folder));
    int changes = 0;
    QObject::connect(&defaults, &UserDefaults::changed, [&](const QString& key) { changes += key == "accentColor"; });
    defaults.setValue("accentColor", QStringLiteral("ember"));
    defaults.remove("appTheme");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(defaults.string("accentColor"), QStringLiteral("ember"));
    EXPECT_FALSE(defaults.contains("appTheme"));
    EXPECT_FALSE(readAfresh(folder.path(), "accentColor").isValid()) << "saved before the lock was let go";
    EXPECT_TRUE(held.release()) << "a write waited for the file's lock";
}

// A burst of changes while a save waits is saved once more, with the last of them.
TEST(SettingsUserDefaultsTest, ABurstOfChangesIsSavedOnceWithTheLastState)
{
    QTemporaryDir folder;
    Saves saves(confIn(folder));
    {
        SettingsUserDefaults defaults = standardIn(folder);
        HeldFile held(confIn(folder));
        for (int step = 0; step < 50; ++step) {
            defaults.setValue("count", step);
            defaults.setValue(QStringLiteral("step-%1").arg(step), true);
            defaults.remove(QStringLiteral("step-%1").arg(step - 1));
        }
        ASSERT_TRUE(held.release());
    }
    EXPECT_GE(saves.count(), 1);
    EXPECT_LE(saves.count(), 2) << "one save under way and one of the last state";
    EXPECT_EQ(readAfresh(folder.path(), "count"), 49);
    QSettings saved(confIn(folder), QSettings::IniFormat);
    EXPECT_EQ(saved.allKeys(), (QStringList {"count", "step-49"}));
}

// A file that cannot be written is told on the log, with its name and why; what was set stays.
TEST(SettingsUserDefaultsTest, ASaveThatFailsIsLoggedAndTheValueStays)
{
    static std::mutex mutex;
    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler previous
        = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) {
              const std::lock_guard lock(mutex);
              warnings << m;
          });
    const auto logged = [] {
        const std::lock_guard lock(mutex);
        return warnings;
    };
    QTemporaryDir home;
    // A folder that is a file cannot be made, whoever asks.
    const QString notAFolder = home.filePath("Tavrin");
    QFile file(notAFolder);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    {
        SettingsUserDefaults defaults(QStringLiteral("app.tavrin.mac"), notAFolder);
        defaults.setValue("appTheme", QStringLiteral("cream"));
        EXPECT_TRUE(waitUntil([&] { return !logged().isEmpty(); }));
        EXPECT_EQ(defaults.string("appTheme"), QStringLiteral("cream"));
    }
    qInstallMessageHandler(previous);
    ASSERT_EQ(logged().size(), 1) << logged().join(" | ").toStdString();
    EXPECT_TRUE(logged().first().contains(QDir(notAFolder).filePath("app.tavrin.mac.conf")))
        << logged().first().toStdString();
    EXPECT_TRUE(logged().first().contains(QStringLiteral("Not a directory"), Qt::CaseInsensitive))
        << logged().first().toStdString();
}

} // namespace
