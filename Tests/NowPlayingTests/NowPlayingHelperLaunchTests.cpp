// How the helper process is started: the loader script and where the library is looked up.
#include "OstrelCore/NowPlaying/NowPlayingHelper.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using ostrel::NowPlayingHelper;

namespace {

void createFile(const QString& path)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

// Runs a test body inside `folder` as the working directory and restores the previous one.
class WorkingDirectory {
public:
    explicit WorkingDirectory(const QString& folder)
        : m_previous(QDir::currentPath())
    {
        QDir::setCurrent(folder);
    }
    ~WorkingDirectory() { QDir::setCurrent(m_previous); }

private:
    QString m_previous;
};

} // namespace

TEST(NowPlayingHelperLaunch, perlRunsTheFiveLineLoaderWithTheLibraryPath)
{
    EXPECT_EQ(NowPlayingHelper::program(), QStringLiteral("/usr/bin/perl"));
    const QString script = NowPlayingHelper::loaderScript();
    EXPECT_EQ(script.size(), 243);
    EXPECT_EQ(script.split(u'\n'),
        QStringList({QStringLiteral("use DynaLoader;"),
            QStringLiteral("my $lib = DynaLoader::dl_load_file($ARGV[0], 0) or die DynaLoader::dl_error();"),
            QStringLiteral(
                "my $run = DynaLoader::dl_find_symbol($lib, \"nowplaying_run\") or die \"nowplaying_run missing\";"),
            QStringLiteral("DynaLoader::dl_install_xsub(\"main::run\", $run);"), QStringLiteral("run();")}));
    EXPECT_EQ(NowPlayingHelper::arguments(QStringLiteral("/opt/x/libtunewire.so")),
        QStringList({QStringLiteral("-e"), script, QStringLiteral("/opt/x/libtunewire.so")}));
}

TEST(NowPlayingHelperLaunch, libraryIsFoundBesideTheProgramOrInTheBuildTreeNeverInTheWorkingDirectory)
{
    EXPECT_EQ(NowPlayingHelper::buildTreeLibrary(), QStringLiteral(TUNEWIRE_LIBRARY_PATH));

    QTemporaryDir root;
    const QString installedProgram = root.filePath(QStringLiteral("installed/bin"));
    const QString installedLibrary = root.filePath(QStringLiteral("installed/lib/tavrin/libtunewire.so"));
    createFile(installedLibrary);
    ASSERT_TRUE(QDir().mkpath(installedProgram));
    // A library planted where a relative lookup from the working directory would find it.
    createFile(root.filePath(QStringLiteral("build/NowPlaying/libtunewire.so")));
    createFile(root.filePath(QStringLiteral("lib/tavrin/libtunewire.so")));
    ASSERT_TRUE(QDir().mkpath(root.filePath(QStringLiteral("bin"))));
    // A folder of the library's name is no library.
    ASSERT_TRUE(QDir().mkpath(root.filePath(QStringLiteral("folder/lib/tavrin/libtunewire.so"))));
    ASSERT_TRUE(QDir().mkpath(root.filePath(QStringLiteral("folder/bin"))));

    const WorkingDirectory inRoot(root.path());
    const struct {
        const char* name;
        QString programDirectory;
        QString expected;
    } cases[] = {
        {"installed", installedProgram, QDir::cleanPath(installedLibrary)},
        {"build tree", root.filePath(QStringLiteral("elsewhere")), NowPlayingHelper::buildTreeLibrary()},
        {"relative program folder", QStringLiteral("bin"), NowPlayingHelper::buildTreeLibrary()},
        {"no program folder", QString(), NowPlayingHelper::buildTreeLibrary()},
        {"a folder, not a file", root.filePath(QStringLiteral("folder/bin")), NowPlayingHelper::buildTreeLibrary()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NowPlayingHelper::locateLibrary(c.programDirectory), c.expected) << c.name;
}
