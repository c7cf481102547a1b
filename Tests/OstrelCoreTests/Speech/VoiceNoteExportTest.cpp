#include "Support/QStringPrinter.h"
#include "Support/TemporaryHome.h"

#include "OstrelCore/Models/OstrelError.h"
#include "OstrelCore/Speech/VoiceNoteExport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace ostrel;

namespace {

QString write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

TEST(VoiceNoteExport, CopiesIntoANewFolderAndNeverOverwrites)
{
    testsupport::TemporaryHome home;
    const QString folder = home.filePath(QStringLiteral("Videos/Tavrin/deeper"));
    const struct {
        QString source;
        QStringList names;
    } cases[] = {
        {write(home.filePath(QStringLiteral("Voice – Pitch.m4a")), "a"),
            {QStringLiteral("Voice – Pitch.m4a"), QStringLiteral("Voice – Pitch 2.m4a"),
                QStringLiteral("Voice – Pitch 3.m4a")}},
        {write(home.filePath(QStringLiteral("memo")), "b"),
            {QStringLiteral("memo"), QStringLiteral("memo 2"), QStringLiteral("memo 3")}},
    };
    for (const auto& c : cases) {
        for (const QString& name : c.names)
            EXPECT_EQ(VoiceNoteExport::copy(c.source, folder), QDir(folder).filePath(name));
    }
    QFile first(QDir(folder).filePath(QStringLiteral("Voice – Pitch.m4a")));
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    EXPECT_EQ(first.readAll(), QByteArray("a"));
}

TEST(VoiceNoteExport, ANameTakenAfterTheCheckGoesToTheNextNumber)
{
    testsupport::TemporaryHome home;
    const QString source = write(home.filePath(QStringLiteral("note.m4a")), "a");
    const QDir folder(home.filePath(QStringLiteral("out")));
    ASSERT_TRUE(folder.mkpath(QStringLiteral(".")));
    // A link to nothing: the name looks free, yet the copy cannot take it.
    ASSERT_TRUE(QFile::link(home.filePath(QStringLiteral("gone")), folder.filePath(QStringLiteral("note.m4a"))));
    EXPECT_EQ(VoiceNoteExport::copy(source, folder.path()), folder.filePath(QStringLiteral("note 2.m4a")));
}

TEST(VoiceNoteExport, FailuresAreThrown)
{
    testsupport::TemporaryHome home;
    const QString blocker = write(home.filePath(QStringLiteral("plain file")), "x");
    const QString source = write(home.filePath(QStringLiteral("note.m4a")), "a");
    EXPECT_THROW(VoiceNoteExport::copy(source, QDir(blocker).filePath(QStringLiteral("sub"))), OstrelError);
    EXPECT_THROW(VoiceNoteExport::copy(home.filePath(QStringLiteral("missing.m4a")), home.path()), OstrelError);
}

TEST(VoiceNoteExport, TheDefaultFolderIsTavrinInsideMovies)
{
    testsupport::TemporaryHome home;
    const QString folder = VoiceNoteExport::defaultFolder(home.path());
    EXPECT_EQ(QFileInfo(folder).fileName(), QStringLiteral("Tavrin"));
    EXPECT_TRUE(folder.startsWith(home.path()));
    EXPECT_FALSE(QFileInfo::exists(folder));
}

} // namespace
