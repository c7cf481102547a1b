#include "OstrelCore/Speech/WAV.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>

using namespace ostrel;

namespace {

QByteArray samples(int count)
{
    QByteArray pcm;
    for (int i = 0; i < count; ++i) {
        char bytes[2];
        qToLittleEndian<qint16>(static_cast<qint16>((i * 977) % 65536 - 32768), bytes);
        pcm.append(bytes, 2);
    }
    return pcm;
}

QString writeFile(const QTemporaryDir& dir, const QByteArray& bytes)
{
    const QString path = dir.filePath(QStringLiteral("speech.wav"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(10'000)) << program.toStdString();
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

} // namespace

TEST(WAV, NoSamplesGiveTheBareHeader)
{
    const QByteArray expected = QByteArray("RIFF\x24\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0"
                                           "\x80\x3e\0\0\0\x7d\0\0\x02\0\x10\0data\0\0\0\0",
        44);
    EXPECT_EQ(WAV::encode(QByteArray(), 16'000), expected);
}

TEST(WAV, SizesAndRateAreWrittenAndSamplesFollowUnchanged)
{
    const QByteArray pcm = samples(4001); // 8,002 bytes
    const QByteArray wav = WAV::encode(pcm, 44'100);
    ASSERT_EQ(wav.size(), 8046);
    EXPECT_EQ(qFromLittleEndian<quint32>(wav.constData() + 4), 8002u + 36u);
    EXPECT_EQ(qFromLittleEndian<quint32>(wav.constData() + 24), 44'100u);
    EXPECT_EQ(qFromLittleEndian<quint32>(wav.constData() + 28), 88'200u);
    EXPECT_EQ(qFromLittleEndian<quint32>(wav.constData() + 40), 8002u);
    EXPECT_EQ(wav.mid(44), pcm);
}

// Debian's sox reads the header as a 16-bit mono PCM file of the given rate and length.
TEST(WAV, SoxReadsTheHeader)
{
    const QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const int rate : {16'000, 48'000}) {
        const QString path = writeFile(dir, WAV::encode(samples(rate / 4), rate));
        EXPECT_EQ(run(QStringLiteral("soxi"), {QStringLiteral("-r"), path}), QString::number(rate));
        EXPECT_EQ(run(QStringLiteral("soxi"), {QStringLiteral("-c"), path}), "1");
        EXPECT_EQ(run(QStringLiteral("soxi"), {QStringLiteral("-b"), path}), "16");
        EXPECT_EQ(run(QStringLiteral("soxi"), {QStringLiteral("-s"), path}), QString::number(rate / 4));
        EXPECT_EQ(run(QStringLiteral("soxi"), {QStringLiteral("-e"), path}), "Signed Integer PCM");
    }
}

// Python's wave module reads back the very samples that went in.
TEST(WAV, PythonReadsTheSamplesBack)
{
    const QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray pcm = samples(1234);
    const QString path = writeFile(dir, WAV::encode(pcm, 16'000));
    const QString script = QStringLiteral("import sys, wave\n"
                                          "w = wave.open(sys.argv[1], 'rb')\n"
                                          "print(w.getnchannels(), w.getsampwidth(), w.getframerate(), w.getnframes(), "
                                          "w.readframes(w.getnframes()).hex())\n");
    const QString expected = QStringLiteral("1 2 16000 1234 ") + QString::fromLatin1(pcm.toHex());
    EXPECT_EQ(run(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, path}), expected);
}
