#include "Support/QStringPrinter.h"
#include "Peers.h"

#include "OstrelCore/Models/OstrelError.h"
#include "OstrelCore/Reports/CRC32.h"
#include "OstrelCore/Reports/ZipWriter.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

using namespace ostrel;
using namespace Qt::StringLiterals;

namespace {

quint16 u16(const QByteArray& bytes, qsizetype at)
{
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

quint32 u32(const QByteArray& bytes, qsizetype at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

} // namespace

TEST(CRC32Test, KnownVectors)
{
    const std::pair<QByteArray, quint32> vectors[] = {
        {"", 0x00000000},
        {"a", 0xE8B7BE43},
        {"abc", 0x352441C2},
        {"123456789", 0xCBF43926},
        {"The quick brown fox jumps over the lazy dog", 0x414FA339},
        {QByteArray(32, '\0'), 0x190A55AD},
        {QByteArray(32, '\xFF'), 0xFF6CAB0B},
    };
    for (const auto& [data, crc] : vectors)
        EXPECT_EQ(CRC32::checksum(data), crc) << data.toHex().toStdString();
    EXPECT_EQ(CRC32::tables()[0][1], 0x77073096u);
    EXPECT_EQ(CRC32::tables()[0][255], 0x2D02EF8Du);
}

TEST(CRC32Test, FoldedAndSlicedMatchOneAtATimeAtEveryLengthAndAlignment)
{
    // Past four 64-byte blocks, so that every path meets every length of the tail it leaves.
    QByteArray data;
    for (int i = 0; i < 300; ++i)
        data.append(char(i * 37 + 11 + (i >> 3)));
    const auto byteAtATime = [](QByteArrayView bytes) {
        std::uint32_t c = 0xFFFFFFFFu;
        for (const char byte : bytes)
            c = CRC32::tables()[0][(c ^ std::uint8_t(byte)) & 0xFFu] ^ (c >> 8);
        return c ^ 0xFFFFFFFFu;
    };
    for (qsizetype offset = 0; offset < 16; ++offset) {
        for (qsizetype length = 0; offset + length <= data.size(); ++length) {
            const QByteArrayView slice(data.constData() + offset, length);
            ASSERT_EQ(CRC32::checksum(slice), byteAtATime(slice)) << "offset " << offset << ", length " << length;
        }
    }
}

TEST(ZipWriterTest, AnEmptyArchiveIsTheEndRecordAlone)
{
    const QByteArray archive = ZipWriter::archive({});
    ASSERT_EQ(archive.size(), 22);
    EXPECT_EQ(u32(archive, 0), 0x06054B50u);
    EXPECT_EQ(u16(archive, 8), 0);
    EXPECT_EQ(u16(archive, 10), 0);
    EXPECT_EQ(u32(archive, 12), 0u);
    EXPECT_EQ(u32(archive, 16), 0u);
    EXPECT_EQ(u16(archive, 20), 0);
}

TEST(ZipWriterTest, HeadersCarryTheFixedFieldsAndByteCountedNames)
{
    const QString accented = u"données/é.xml"_s;
    const QByteArray name = accented.toUtf8();
    const QByteArray data = "<x/>";
    const QByteArray archive = ZipWriter::archive({{u"empty"_s, {}}, {accented, data}});

    // First entry: empty data, CRC 0, and the next local header right after its name.
    EXPECT_EQ(u32(archive, 0), 0x04034B50u);
    EXPECT_EQ(u16(archive, 4), 20);
    EXPECT_EQ(u16(archive, 6), 0x0800);
    EXPECT_EQ(u16(archive, 8), 0);
    EXPECT_EQ(u16(archive, 10), 0);
    EXPECT_EQ(u16(archive, 12), 0x0021);
    EXPECT_EQ(u32(archive, 14), 0u);
    EXPECT_EQ(u32(archive, 18), 0u);
    EXPECT_EQ(u32(archive, 22), 0u);
    EXPECT_EQ(u16(archive, 26), 5);
    EXPECT_EQ(u16(archive, 28), 0);
    EXPECT_EQ(archive.mid(30, 5), "empty");

    const qsizetype second = 30 + 5;
    EXPECT_EQ(u32(archive, second), 0x04034B50u);
    EXPECT_EQ(u32(archive, second + 14), CRC32::checksum(data));
    EXPECT_EQ(u32(archive, second + 18), quint32(data.size()));
    EXPECT_EQ(u16(archive, second + 26), name.size()); // bytes, not letters
    EXPECT_GT(name.size(), accented.size());
    EXPECT_EQ(archive.mid(second + 30, name.size()), name);
    EXPECT_EQ(archive.mid(second + 30 + name.size(), data.size()), data);

    const qsizetype directory = second + 30 + name.size() + data.size();
    const qsizetype end = archive.size() - 22;
    EXPECT_EQ(u32(archive, end), 0x06054B50u);
    EXPECT_EQ(u16(archive, end + 8), 2);
    EXPECT_EQ(u16(archive, end + 10), 2);
    EXPECT_EQ(u32(archive, end + 12), quint32(end - directory));
    EXPECT_EQ(u32(archive, end + 16), quint32(directory));

    // Central directory: the two headers with their local offsets 0 and 35.
    EXPECT_EQ(u32(archive, directory), 0x02014B50u);
    EXPECT_EQ(u16(archive, directory + 4), 20);
    EXPECT_EQ(u16(archive, directory + 6), 20);
    EXPECT_EQ(u16(archive, directory + 8), 0x0800);
    EXPECT_EQ(u16(archive, directory + 14), 0x0021);
    EXPECT_EQ(u32(archive, directory + 38), 0u);
    EXPECT_EQ(u32(archive, directory + 42), 0u);
    const qsizetype next = directory + 46 + 5;
    EXPECT_EQ(u32(archive, next), 0x02014B50u);
    EXPECT_EQ(u32(archive, next + 16), CRC32::checksum(data));
    EXPECT_EQ(u32(archive, next + 42), quint32(second));
    EXPECT_EQ(archive.mid(next + 46, name.size()), name);
    EXPECT_EQ(next + 46 + name.size(), end);
}

TEST(ZipWriterTest, UnzipAndPythonReadTheEntriesInOrderUnchanged)
{
    QList<ZipWriter::Entry> entries {
        {u"[Content_Types].xml"_s, "<Types/>"},
        {u"empty.txt"_s, {}},
        {u"ordner/Grüße.txt"_s, QString(u"häufig\n"_s).repeated(1000).toUtf8()},
        {u"binary.bin"_s, QByteArray::fromHex("00ff10e8b7be43") + QByteArray(70000, 'z')},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(u"test.zip"_s);
    peers::writeFile(path, ZipWriter::archive(entries));

    const peers::Result tested = peers::run(u"unzip"_s, {u"-t"_s, path});
    EXPECT_EQ(tested.exitCode, 0) << tested.output.toStdString() << tested.errors.toStdString();
    EXPECT_TRUE(tested.output.contains("No errors detected")) << tested.output.toStdString();

    const QJsonObject listing = peers::python(u"read_zip.py"_s, path).object();
    EXPECT_TRUE(listing[u"bad"_s].isNull());
    const QJsonArray read = listing[u"entries"_s].toArray();
    ASSERT_EQ(read.size(), entries.size());
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QJsonObject entry = read[i].toObject();
        EXPECT_EQ(entry[u"name"_s].toString(), entries[i].name);
        EXPECT_EQ(entry[u"method"_s].toInt(), 0) << "stored, not compressed";
        EXPECT_EQ(entry[u"date"_s].toArray(), (QJsonArray {1980, 1, 1, 0, 0, 0}));
        EXPECT_TRUE(entry[u"utf8"_s].toBool());
        EXPECT_EQ(QByteArray::fromBase64(entry[u"data"_s].toString().toLatin1()), entries[i].data);
    }
}

TEST(ZipWriterTest, InputBeyondTheFormatsFieldsIsRefused)
{
    EXPECT_THROW(ZipWriter::archive({{QString(65536, u'n'), "x"}}), OstrelError);
    // The longest name the field holds is written whole.
    const QByteArray longest = ZipWriter::archive({{QString(65535, u'n'), "x"}});
    EXPECT_EQ(quint8(longest[26]) | quint8(longest[27]) << 8, 65535) << "the local header's name length";
    EXPECT_EQ(longest.mid(30, 65535), QByteArray(65535, 'n'));
    QList<ZipWriter::Entry> many(65536, ZipWriter::Entry {u"e"_s, {}});
    EXPECT_THROW(ZipWriter::archive(many), OstrelError);
}

// An entry written straight into the archive gives the same bytes as one handed over whole.
TEST(ZipWriterTest, EntriesWrittenInPlaceMatchWholeOnes)
{
    const QList<ZipWriter::Entry> entries {
        {u"a.xml"_s, "<a/>"}, {u"big/ü.xml"_s, QByteArray(70000, 'x')}, {u"e"_s, {}}};
    ZipWriter zip;
    zip.add(entries[0].name, QByteArrayView(entries[0].data));
    zip.add(entries[1].name, [](QByteArray& out) {
        for (int i = 0; i < 7; ++i)
            out.append(QByteArray(10000, 'x'));
    });
    zip.add(entries[2].name, [](QByteArray&) {});
    EXPECT_EQ(zip.finish(), ZipWriter::archive(entries));
    EXPECT_EQ(zip.finish(), ZipWriter::archive({})) << "a finished writer starts empty";
}
