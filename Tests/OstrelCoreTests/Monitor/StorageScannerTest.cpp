#include "Platform/Linux/ProcSystemMonitor.h"
#include "Platform/Linux/StorageScanner.h"
#include "Platform/Testing/FakeWorkspace.h"

#include "OstrelCore/Monitor/ScanPace.h"

#include "Unprivileged.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTimeZone>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sched.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <sys/mount.h>
#include <sys/stat.h>

using platform::StorageScanner;
namespace fs = std::filesystem;

namespace {

const QDateTime scanTime = QDateTime::fromSecsSinceEpoch(1800000000, QTimeZone::utc());

void writeFile(const fs::path& path, std::size_t size)
{
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << std::string(size, 'x');
}

qint64 allocated(const fs::path& path)
{
    struct stat status { };
    EXPECT_EQ(lstat(path.c_str(), &status), 0) << path;
    return static_cast<qint64>(status.st_blocks) * 512;
}

fs::path pathOf(const QString& path)
{
    return fs::path(path.toStdString());
}

// The bytes `du -s` gives for the tree less what it gives for its folders and links themselves,
// which the scanner does not count: the allocated size of its files, hard links once.
qint64 duFileBytes(const QString& root)
{
    QProcess du;
    du.start(
        QStringLiteral("du"), {QStringLiteral("-s"), QStringLiteral("-x"), QStringLiteral("--block-size=1"), root});
    du.waitForFinished();
    const qint64 all = du.readAllStandardOutput().split('\t').value(0).toLongLong();

    QProcess find;
    find.start(QStringLiteral("find"),
        {root, QStringLiteral("-xdev"), QStringLiteral("!"), QStringLiteral("-type"), QStringLiteral("f"),
            QStringLiteral("-printf"), QStringLiteral("%b\\n")});
    find.waitForFinished();
    qint64 others = 0;
    for (const QByteArray& line : find.readAllStandardOutput().split('\n'))
        others += line.toLongLong() * 512;
    return all - others;
}

const ostrel::FolderUsage* child(const ostrel::FolderUsage& folder, const QString& name)
{
    for (const auto& entry : folder.children) {
        if (entry.name == name)
            return &entry;
    }
    return nullptr;
}

const StorageScanner::CancelTest never = [] { return false; };

} // namespace

TEST(StorageScanner, TreeOfNestedFoldersLinksAndHardLinksMatchesDu)
{
    QTemporaryDir home;
    const fs::path root = pathOf(home.filePath(QStringLiteral("Projects")));
    writeFile(root / "notes.txt", 5000);
    writeFile(root / "code/main.cpp", 20000);
    writeFile(root / "code/deep/er/still/data.bin", 300000);
    fs::create_hard_link(root / "code/deep/er/still/data.bin", root / "code/data-again.bin");
    fs::create_hard_link(root / "code/deep/er/still/data.bin", root / "notes-link.bin");
    writeFile(root / "empties/zero.txt", 0);
    fs::create_directories(root / "nothing/inside");
    fs::create_directories(root / "loop");
    fs::create_directory_symlink("..", root / "loop/up");
    fs::create_symlink("self", root / "loop/self");
    fs::create_directory_symlink(root / "code", root / "code-link");
    fs::create_symlink(root / "notes.txt", root / "notes-alias");

    QStringList skipped;
    const auto usage = StorageScanner::measure(QString::fromStdString(root), home.path(), false, skipped, never);
    ASSERT_TRUE(usage);
    EXPECT_TRUE(skipped.isEmpty());

    EXPECT_EQ(usage->path, QString::fromStdString(root));
    EXPECT_EQ(usage->name, QStringLiteral("Projects"));
    EXPECT_EQ(usage->bytes, duFileBytes(usage->path));

    const qint64 data = allocated(root / "code/deep/er/still/data.bin");
    const qint64 loose = allocated(root / "notes.txt");
    const qint64 code = allocated(root / "code/main.cpp") + data;
    EXPECT_EQ(usage->bytes, loose + code) << "every hard link of data.bin counted once";

    // Two hard links lie in different children; whichever is met first carries the blocks.
    const auto* codeEntry = child(*usage, QStringLiteral("code"));
    const auto* filesEntry = child(*usage, QStringLiteral("Files in Projects"));
    ASSERT_TRUE(codeEntry && filesEntry);
    EXPECT_EQ(codeEntry->path, QString::fromStdString(root / "code"));
    EXPECT_EQ(filesEntry->path, usage->path);
    EXPECT_EQ(codeEntry->bytes + filesEntry->bytes, usage->bytes);

    const auto* empties = child(*usage, QStringLiteral("empties"));
    ASSERT_TRUE(empties) << "a subfolder holding an empty file is listed";
    EXPECT_EQ(empties->bytes, 0);
    EXPECT_FALSE(child(*usage, QStringLiteral("nothing"))) << "a subfolder without files is not listed";
    EXPECT_FALSE(child(*usage, QStringLiteral("loop"))) << "a subfolder holding only links is not listed";
    EXPECT_FALSE(child(*usage, QStringLiteral("code-link")));

    for (std::size_t i = 0; i < usage->children.size(); ++i) {
        EXPECT_TRUE(usage->children[i].children.empty());
        if (i > 0) {
            EXPECT_GE(usage->children[i - 1].bytes, usage->children[i].bytes);
        }
    }
}

// A tree deeper than the descriptors the process may hold is counted to its last file.
TEST(StorageScanner, ATreeDeeperThanTheOpenFileLimitIsCountedWhole)
{
    QTemporaryDir home;
    const fs::path root = pathOf(home.filePath(QStringLiteral("Deep")));
    fs::path folder = root;
    for (int level = 0; level < 150; ++level) {
        folder /= "d";
        if (level % 50 == 49)
            writeFile(folder / "f.bin", 3000);
    }
    fs::create_directories(folder);
    writeFile(folder / "bottom.bin", 70000);

    rlimit before {};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &before), 0);
    // Room for what the process holds already and a hundred more: fewer than the tree's levels.
    rlimit lowered = before;
    for (int fd = 0; fd < 1024; ++fd) {
        if (fcntl(fd, F_GETFD) != -1)
            lowered.rlim_cur = std::min(before.rlim_max, rlim_t(fd) + 101);
    }
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &lowered), 0);
    QStringList skipped;
    const auto usage = StorageScanner::measure(QString::fromStdString(root), home.path(), false, skipped, never);
    setrlimit(RLIMIT_NOFILE, &before);

    ASSERT_TRUE(usage);
    EXPECT_EQ(usage->bytes, duFileBytes(usage->path));
    EXPECT_GE(usage->bytes, allocated(folder / "bottom.bin")) << "the deepest file is counted";
}

TEST(StorageScanner, RootShapes)
{
    QTemporaryDir home;
    const fs::path onlyFiles = pathOf(home.filePath(QStringLiteral("OnlyFiles")));
    writeFile(onlyFiles / "a", 100);
    writeFile(onlyFiles / "b", 9000);
    const fs::path onlyFolders = pathOf(home.filePath(QStringLiteral("OnlyFolders")));
    writeFile(onlyFolders / "x/a", 100);
    const fs::path empty = pathOf(home.filePath(QStringLiteral("Empty")));
    fs::create_directories(empty);

    QStringList skipped;
    const auto files = StorageScanner::measure(QString::fromStdString(onlyFiles), home.path(), false, skipped, never);
    ASSERT_TRUE(files);
    ASSERT_EQ(files->children.size(), 1u);
    EXPECT_EQ(files->children[0],
        (ostrel::FolderUsage {files->path, QStringLiteral("Files in OnlyFiles"), files->bytes, {}}));

    const auto folders
        = StorageScanner::measure(QString::fromStdString(onlyFolders), home.path(), false, skipped, never);
    ASSERT_TRUE(folders);
    ASSERT_EQ(folders->children.size(), 1u);
    EXPECT_EQ(folders->children[0].name, QStringLiteral("x"));

    const auto nothing = StorageScanner::measure(QString::fromStdString(empty), home.path(), false, skipped, never);
    ASSERT_TRUE(nothing);
    EXPECT_EQ(*nothing, (ostrel::FolderUsage {QString::fromStdString(empty), QStringLiteral("Empty"), 0, {}}));
    EXPECT_TRUE(skipped.isEmpty());
}

TEST(StorageScanner, UnreadableFoldersAreSkippedOrLeftUncounted)
{
    QTemporaryDir home;
    const fs::path homePath = pathOf(home.path());
    const fs::path root = homePath / "Mixed";
    writeFile(root / "open/a", 4000);
    writeFile(root / "closed/secret", 40000);
    const fs::path lockedRoot = homePath / "Locked";
    writeFile(lockedRoot / "b", 10);
    // Everything readable by everyone but the two folders under test.
    for (const auto& entry : fs::recursive_directory_iterator(homePath))
        fs::permissions(
            entry.path(), entry.is_directory() ? fs::perms::all : fs::perms::owner_all | fs::perms::others_read);
    fs::permissions(homePath, fs::perms::all);
    fs::permissions(root / "closed", fs::perms::none);
    fs::permissions(lockedRoot, fs::perms::none);

    const QStringList roots {QString::fromStdString(root), QString::fromStdString(lockedRoot)};
    QStringList answer = QString::fromUtf8(monitortest::runUnprivileged([&] {
        const auto report = StorageScanner::scan(roots, home.path(), scanTime, false, never);
        QStringList lines {QString::number(report.folders.size() == 1 ? report.folders[0].bytes : -1)};
        return (lines + report.skipped).join(QLatin1Char('\n')).toUtf8();
    })).split(QLatin1Char('\n'));
    const qint64 bytes = answer.takeFirst().toLongLong();
    const QStringList skipped = answer;
    fs::permissions(root / "closed", fs::perms::owner_all);
    fs::permissions(lockedRoot, fs::perms::owner_all);

    EXPECT_EQ(bytes, allocated(root / "open/a")) << "only the readable subfolder counts";
    EXPECT_EQ(skipped, QStringList {QStringLiteral("Locked")}) << "an unreadable subfolder is not reported";
}

TEST(StorageScanner, WalkStaysOnTheFolderFileSystem)
{
    QTemporaryDir home;
    const fs::path root = pathOf(home.filePath(QStringLiteral("Disk")));
    writeFile(root / "here/file", 8000);
    fs::create_directories(root / "here/mounted");
    const QString mountPoint = QString::fromStdString(root / "here/mounted");

    // A file system of its own is mounted in a private mount namespace of a child process, so
    // nothing outside the child ever sees it.
    const QByteArray answer = monitortest::runInChild([&] {
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
            || mount("none", mountPoint.toLocal8Bit().constData(), "tmpfs", 0, nullptr) != 0)
            return QByteArray("unsupported");
        writeFile(root / "here/mounted/elsewhere", 200000);
        QStringList skipped;
        const auto usage = StorageScanner::measure(QString::fromStdString(root), home.path(), false, skipped, never);
        return QByteArray::number(usage ? usage->bytes : -1);
    });
    if (answer == "unsupported")
        GTEST_SKIP() << "no private mount namespace here";
    EXPECT_EQ(answer.toLongLong(), allocated(root / "here/file"));
}

TEST(StorageScanner, ProtectedFoldersAreSkippedOnlyInsideTheHome)
{
    QTemporaryDir home;
    const fs::path homePath = pathOf(home.path());
    writeFile(homePath / ".local/share/Tavrin/tavrin.sqlite", 50000);
    writeFile(homePath / ".local/share/other/kept", 3000);
    writeFile(homePath / ".mozilla/profile/places.sqlite", 50000);
    writeFile(homePath / ".local/share/Trash/files/old", 50000);
    writeFile(homePath / "Documents/letter.txt", 2000);

    const auto report = StorageScanner::scan({home.path()}, home.path(), scanTime, false, never);
    ASSERT_EQ(report.folders.size(), 1u);
    QStringList skipped = report.skipped;
    skipped.sort();
    EXPECT_EQ(skipped,
        (QStringList {
            QStringLiteral(".local/share/Tavrin"), QStringLiteral(".local/share/Trash"), QStringLiteral(".mozilla")}));
    EXPECT_EQ(report.folders[0].bytes,
        allocated(homePath / ".local/share/other/kept") + allocated(homePath / "Documents/letter.txt"));
    EXPECT_FALSE(child(report.folders[0], QStringLiteral(".mozilla")));

    // The same names below a folder outside the home are ordinary folders.
    QTemporaryDir elsewhere;
    const fs::path outside = pathOf(elsewhere.path());
    writeFile(outside / ".mozilla/profile/places.sqlite", 50000);
    const auto other = StorageScanner::scan({elsewhere.path()}, home.path(), scanTime, false, never);
    EXPECT_TRUE(other.skipped.isEmpty());
    ASSERT_EQ(other.folders.size(), 1u);
    EXPECT_EQ(other.folders[0].bytes, allocated(outside / ".mozilla/profile/places.sqlite"));
}

TEST(StorageScanner, DefaultRootsAreVisibleFoldersThenTheApplicationsFolder)
{
    QTemporaryDir home;
    const fs::path homePath = pathOf(home.path());
    fs::create_directories(homePath / ".config");
    fs::create_directories(homePath / "Documents");
    writeFile(homePath / "notes.txt", 10);
    // Links count only while they stay among the home's own folders.
    fs::create_directories(homePath / ".local/share/Projects");
    fs::create_directories(homePath / ".mozilla/firefox");
    QTemporaryDir outside;
    fs::create_directory_symlink(homePath / ".local/share/Projects", homePath / "Link");
    fs::create_directory_symlink(pathOf(outside.path()), homePath / "Outside");
    fs::create_directory_symlink(homePath / ".mozilla/firefox", homePath / "Profiles");
    fs::create_directory_symlink(homePath / ".mozilla", homePath / "Mozilla");
    fs::create_directory_symlink("/", homePath / "Root");
    fs::create_symlink(homePath / "gone", homePath / "Broken");

    EXPECT_EQ(StorageScanner::defaultRoots(home.path()),
        (QStringList {home.filePath(QStringLiteral("Documents")), home.filePath(QStringLiteral("Link")),
            StorageScanner::applicationsRoot()}));
    EXPECT_EQ(StorageScanner::defaultRoots(home.filePath(QStringLiteral("missing"))),
        QStringList {StorageScanner::applicationsRoot()});
}

TEST(StorageScanner, FoldersOfEqualSizeKeepTheOrderOfTheRoots)
{
    QTemporaryDir home;
    QStringList roots;
    for (const char* name : {"B", "A", "C"}) {
        writeFile(pathOf(home.filePath(QString::fromLatin1(name))) / "file", 100);
        roots.append(home.filePath(QString::fromLatin1(name)));
    }
    writeFile(pathOf(home.filePath(QStringLiteral("C"))) / "more", 100000);
    const auto report = StorageScanner::scan(roots, home.path(), scanTime, false, never);
    QStringList names;
    for (const auto& folder : report.folders)
        names.append(folder.name);
    EXPECT_EQ(names, (QStringList {QStringLiteral("C"), QStringLiteral("B"), QStringLiteral("A")}));
    EXPECT_EQ(report.scannedAt, scanTime);
    EXPECT_GT(report.volumeTotal, 0);
}

TEST(StorageScanner, CancellationIsNoticedAtTheNextCheckOfTheWalk)
{
    QTemporaryDir home;
    const fs::path big = pathOf(home.filePath(QStringLiteral("Big")));
    constexpr int files = 2500;
    for (int i = 0; i < files; ++i)
        writeFile(big / ("f" + std::to_string(i)), 10);
    writeFile(pathOf(home.filePath(QStringLiteral("Next"))) / "file", 10);
    const qint64 perFile = allocated(big / "f0");

    int asked = 0;
    const auto report
        = StorageScanner::scan({home.filePath(QStringLiteral("Big")), home.filePath(QStringLiteral("Next"))},
            home.path(), scanTime, false, [&] { return ++asked > 1; });
    EXPECT_EQ(asked, 3) << "asked before each root and at entry 2000 of the walk";
    ASSERT_EQ(report.folders.size(), 1u) << "no root is measured after the cancellation";
    EXPECT_EQ(report.folders[0].name, QStringLiteral("Big"));
    EXPECT_EQ(report.folders[0].bytes, (ostrel::ScanPace::cancelCheckInterval - 1) * perFile);

    const auto none = StorageScanner::scan(
        {home.filePath(QStringLiteral("Big"))}, home.path(), scanTime, false, [] { return true; });
    EXPECT_TRUE(none.folders.empty());
    EXPECT_TRUE(none.skipped.isEmpty());
    EXPECT_EQ(none.scannedAt, scanTime);
    EXPECT_GT(none.volumeTotal, 0);
}

TEST(ScanPace, GentleWalksPauseEvery200EntriesAndAskEvery2000)
{
    for (const bool gentle : {true, false}) {
        std::vector<long long> pausesAt;
        std::vector<long long> askedAt;
        long long entry = 0;
        ostrel::ScanPace pace(
            gentle,
            [&] {
                askedAt.push_back(entry);
                return false;
            },
            [&](std::chrono::microseconds pause) {
                EXPECT_EQ(pause, std::chrono::microseconds(45000));
                pausesAt.push_back(entry);
            });
        for (entry = 1; entry <= 4100; ++entry)
            ASSERT_TRUE(pace.step());
        EXPECT_EQ(askedAt, (std::vector<long long> {2000, 4000}));
        EXPECT_EQ(pausesAt.size(), gentle ? 20u : 0u) << "gentle " << gentle;
        if (gentle) {
            EXPECT_EQ(pausesAt.front(), 200);
        }
    }
}

TEST(StorageScanner, GentleScanSleepsOnTheScanningThread)
{
    QTemporaryDir home;
    const fs::path folder = pathOf(home.filePath(QStringLiteral("Many")));
    for (int i = 0; i < 400; ++i)
        writeFile(folder / ("f" + std::to_string(i)), 1);
    QElapsedTimer timer;
    timer.start();
    StorageScanner::scan({home.filePath(QStringLiteral("Many"))}, home.path(), scanTime, true, never);
    EXPECT_GE(timer.elapsed(), 90) << "two pauses of 45 ms for 400 entries";
}

// A background scan walks at the lowest CPU and I/O priority, on a thread that ends with it, so
// the worker that asked keeps its own; a scan the user asked for walks at the worker's.
TEST(StorageScanner, ABackgroundScanWalksAtBackgroundPriorityAndTheCallerKeepsItsOwn)
{
    QTemporaryDir home;
    writeFile(pathOf(home.filePath(QStringLiteral("Documents/a.txt"))), 10);
    platform::FakeWorkspace workspace;
    const platform::ProcSystemMonitor monitor(workspace);
    const auto current = [] {
        const auto thread = id_t(syscall(SYS_gettid));
        errno = 0;
        return std::pair {getpriority(PRIO_PROCESS, thread), int(syscall(SYS_ioprio_get, 1, thread)) >> 13};
    };
    const auto before = current();
    for (const bool gentle : {true, false}) {
        std::pair<int, int> walking {-1, -1};
        monitor.scanStorage(home.path(), scanTime, gentle, [&] {
            walking = current();
            return false;
        });
        if (gentle)
            EXPECT_EQ(walking, (std::pair {19, 3})) << "nice 19, the idle I/O class";
        else
            EXPECT_EQ(walking, before);
        EXPECT_EQ(current(), before);
    }
}

TEST(StorageScanner, VolumeOfAMissingPathIsZero)
{
    const auto missing = StorageScanner::volume(QStringLiteral("/no/such/place"));
    EXPECT_EQ(missing.total, 0);
    EXPECT_EQ(missing.available, 0);

    struct Case {
        qint64 total, available, used;
    };
    for (const Case& c : {Case {100, 30, 70}, Case {100, 100, 0}, Case {100, 130, 0}, Case {0, 0, 0}}) {
        ostrel::StorageReport report;
        report.volumeTotal = c.total;
        report.volumeAvailable = c.available;
        EXPECT_EQ(report.volumeUsed(), c.used) << c.total << " " << c.available;
    }
}
