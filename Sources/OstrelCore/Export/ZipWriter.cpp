#include "OstrelCore/Export/ZipWriter.h"

#include "OstrelCore/Export/CRC32.h"
#include "OstrelCore/Models/OstrelError.h"

#include <QtEndian>

#include <cstdint>
#include <limits>

namespace ostrel {

namespace {

constexpr std::uint16_t version = 20;
constexpr std::uint16_t utf8NameFlag = 0x0800;
constexpr std::uint16_t stored = 0;
constexpr std::uint16_t midnight = 0;
constexpr std::uint16_t january1st1980 = 0x0021;

void put16(QByteArray& out, std::uint16_t value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, sizeof bytes);
}

void put32(QByteArray& out, std::uint32_t value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, sizeof bytes);
}

std::uint32_t field32(qint64 value, const char* what)
{
    if (value < 0 || value > qint64(std::numeric_limits<std::uint32_t>::max()))
        throw OstrelError::invalid(QStringLiteral("The archive's %1 is too large for a ZIP file.").arg(QLatin1String(what)));
    return std::uint32_t(value);
}

std::uint16_t field16(qint64 value, const char* what)
{
    if (value < 0 || value > qint64(std::numeric_limits<std::uint16_t>::max()))
        throw OstrelError::invalid(QStringLiteral("The archive's %1 is too large for a ZIP file.").arg(QLatin1String(what)));
    return std::uint16_t(value);
}

// The fields that the local header and the central directory header share, from "version
// needed" through "extra field length".
void putCommonFields(QByteArray& out, std::uint32_t crc, std::uint32_t size, std::uint16_t nameLength)
{
    put16(out, version);
    put16(out, utf8NameFlag);
    put16(out, stored);
    put16(out, midnight);
    put16(out, january1st1980);
    put32(out, crc);
    put32(out, size);
    put32(out, size);
    put16(out, nameLength);
    put16(out, 0);
}

} // namespace

QByteArray ZipWriter::archive(const QList<Entry>& entries)
{
    const std::uint16_t count = field16(entries.size(), "entry count");
    // One allocation for the whole archive: the data is copied in once and never moved again.
    qsizetype total = 22;
    for (const Entry& entry : entries)
        total += 30 + 46 + 2 * entry.name.size() * 3 + entry.data.size();
    QByteArray archive;
    archive.reserve(total);
    QByteArray directory;
    for (const Entry& entry : entries) {
        const QByteArray name = entry.name.toUtf8();
        const std::uint16_t nameLength = field16(name.size(), "entry name");
        const std::uint32_t size = field32(entry.data.size(), "entry size");
        const std::uint32_t crc = CRC32::checksum(entry.data);
        const std::uint32_t offset = field32(archive.size(), "entry offset");

        put32(archive, 0x04034B50);
        putCommonFields(archive, crc, size, nameLength);
        archive.append(name);
        archive.append(entry.data);

        put32(directory, 0x02014B50);
        put16(directory, version);
        putCommonFields(directory, crc, size, nameLength);
        put16(directory, 0); // comment length
        put16(directory, 0); // disk number start
        put16(directory, 0); // internal attributes
        put32(directory, 0); // external attributes
        put32(directory, offset);
        directory.append(name);
    }
    const std::uint32_t directoryOffset = field32(archive.size(), "central directory offset");
    const std::uint32_t directorySize = field32(directory.size(), "central directory size");
    archive.append(directory);

    put32(archive, 0x06054B50);
    put16(archive, 0); // this disk
    put16(archive, 0); // disk of the central directory
    put16(archive, count);
    put16(archive, count);
    put32(archive, directorySize);
    put32(archive, directoryOffset);
    put16(archive, 0); // comment length
    return archive;
}

} // namespace ostrel
