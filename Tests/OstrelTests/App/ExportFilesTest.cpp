// Exported files overwrite nothing and are written whole or not at all.
#include "Ostrel/App/ExportFiles.h"
#include "OstrelCore/Models/OstrelError.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

using ostrel::ExportFiles;

void touch(const QString& path, const QByteArray& bytes = "old")
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(ExportFiles, UniqueNamesSkipEveryTakenNameAndNeverUseOne)
{
    struct Case {
        const char* name;
        QStringList taken;
        QStringList folders;
        QString expected;
    };
    const QString report = QStringLiteral("Tavrin Report 2026-03-10.xlsx");
    const QList<Case> cases = {
        {"free", {}, {}, report},
        {"plain taken", {report}, {}, QStringLiteral("Tavrin Report 2026-03-10 2.xlsx")},
        {"plain and 2 taken", {report, QStringLiteral("Tavrin Report 2026-03-10 2.xlsx")}, {},
            QStringLiteral("Tavrin Report 2026-03-10 3.xlsx")},
        {"a folder of that name", {}, {report}, QStringLiteral("Tavrin Report 2026-03-10 2.xlsx")},
        {"gap after 2", {report, QStringLiteral("Tavrin Report 2026-03-10 3.xlsx")}, {},
            QStringLiteral("Tavrin Report 2026-03-10 2.xlsx")},
        {"no extension", {QStringLiteral("Notes")}, {}, QStringLiteral("Notes 2")},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        for (const QString& name : c.taken)
            touch(dir.filePath(name));
        for (const QString& name : c.folders)
            ASSERT_TRUE(QDir(dir.path()).mkdir(name));
        const QString asked = c.expected == QStringLiteral("Notes 2") ? QStringLiteral("Notes") : report;
        EXPECT_EQ(ExportFiles::uniqueURL(dir.filePath(asked)), dir.filePath(c.expected)) << c.name;
    }
}

TEST(ExportFiles, WritesReplaceWholeFilesAndFailuresAreThrownWithTheirCause)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("export.json"));
    touch(path, "an older, longer export");
    ExportFiles::write(path, "new");
    EXPECT_EQ(contents(path), "new");

    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("taken.json")));
    for (const QString& name : {QStringLiteral("missing/export.json"), QStringLiteral("taken.json")}) {
        try {
            ExportFiles::write(dir.filePath(name), "bytes");
            ADD_FAILURE() << "writing " << name.toStdString() << " did not fail";
        } catch (const ostrel::OstrelError& error) {
            const QString expected = QStringLiteral("Couldn't save %1: ").arg(QFileInfo(name).fileName());
            EXPECT_TRUE(error.text().startsWith(expected)) << error.what();
            EXPECT_GT(error.text().size(), expected.size()) << "no cause given";
        }
    }
}

TEST(ExportFiles, AWriterThatFailsHalfwayLeavesTheEarlierFileAsItWas)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("export.json"));
    touch(path, "the last export");
    EXPECT_THROW(ExportFiles::write(path,
                     [](QIODevice& out) {
                         out.write("half of a new one");
                         throw ostrel::OstrelError::invalid(QStringLiteral("The export was cancelled."));
                     }),
        ostrel::OstrelError);
    EXPECT_EQ(contents(path), "the last export");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList {QStringLiteral("export.json")});

    ExportFiles::write(path, [](QIODevice& out) {
        out.write("streamed ");
        out.write("in parts");
    });
    EXPECT_EQ(contents(path), "streamed in parts");
}

} // namespace
