#include "Peers.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace peers {

Result run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000))
        return {-1, {}, process.errorString().toUtf8()};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAllStandardOutput(),
        process.readAllStandardError()};
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QJsonDocument python(const QString& script, const QString& path)
{
    const Result result = run(QStringLiteral("/usr/bin/python3"),
        {QStringLiteral(TAVRIN_SOURCE_DIR "/Tests/OstrelCoreTests/Reports/") + script, path});
    EXPECT_EQ(result.exitCode, 0) << result.errors.toStdString();
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(result.output, &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << result.output.left(500).toStdString();
    return document;
}

QString malformedParts(const QString& path)
{
    QTemporaryDir unpacked;
    const Result unzip
        = run(QStringLiteral("unzip"), {QStringLiteral("-q"), path, QStringLiteral("-d"), unpacked.path()});
    if (unzip.exitCode != 0)
        return QString::fromUtf8("unzip failed: " + unzip.errors);
    QString failures;
    QDirIterator it(unpacked.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    int parts = 0;
    while (it.hasNext()) {
        const QString part = it.next();
        ++parts;
        const Result lint = run(QStringLiteral("xmllint"), {QStringLiteral("--noout"), part});
        if (lint.exitCode != 0)
            failures += part + QLatin1Char(':') + QString::fromUtf8(lint.errors);
    }
    return parts == 0 ? QStringLiteral("the archive holds no parts") : failures;
}

} // namespace peers
