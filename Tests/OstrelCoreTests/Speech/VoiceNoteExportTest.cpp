#include "OstrelCore/Services/Speech/VoiceNoteExport.h"
#include "Support/QStringPrinter.h"
#include "Support/TemporaryHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

using ostrel::VoiceNoteExport;

namespace {

QString writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    return path;
}

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(VoiceNoteExportTest, CopiesUnderFreshNumberedNamesIntoACreatedFolder)
{
    QTemporaryDir dir;
    const QString note = writeFile(dir.filePath(QStringLiteral("Take one.m4a")), "audio");
    const QString plain = writeFile(dir.filePath(QStringLiteral("notes")), "text");
    const QString target = dir.filePath(QStringLiteral("Videos/Tavrin"));

    const QStringList copies = {VoiceNoteExport::copy(note, target), VoiceNoteExport::copy(note, target),
                                VoiceNoteExport::copy(note, target), VoiceNoteExport::copy(plain, target),
                                VoiceNoteExport::copy(plain, target)};
    const QStringList names = {QStringLiteral("Take one.m4a"), QStringLiteral("Take one 2.m4a"),
                               QStringLiteral("Take one 3.m4a"), QStringLiteral("notes"), QStringLiteral("notes 2")};
    for (qsizetype i = 0; i < names.size(); ++i) {
        EXPECT_EQ(copies[i], QDir(target).filePath(names[i]));
        EXPECT_EQ(contentOf(copies[i]), i < 3 ? "audio" : "text");
    }
}

TEST(VoiceNoteExportTest, ReportsWhatTheFileSystemRefused)
{
    QTemporaryDir dir;
    const QString blocker = writeFile(dir.filePath(QStringLiteral("file")), "x");
    EXPECT_THROW(VoiceNoteExport::copy(blocker, dir.filePath(QStringLiteral("file/inside"))), std::runtime_error);
    EXPECT_THROW(VoiceNoteExport::copy(dir.filePath(QStringLiteral("missing.m4a")), dir.filePath(QStringLiteral("out"))),
                 std::runtime_error);
}

TEST(VoiceNoteExportTest, DefaultsToTavrinInTheVideosFolder)
{
    testsupport::TemporaryHome home;
    const QString folder = VoiceNoteExport::defaultFolder(home.path());
    EXPECT_EQ(QFileInfo(folder).fileName(), QStringLiteral("Tavrin"));
    EXPECT_EQ(folder, QDir(home.path()).filePath(QStringLiteral("Videos/Tavrin")));
}
