#include "OstrelCore/Reports/ZipWriter.h"

#include "OstrelCore/Models/OstrelError.h"
#include "OstrelCore/Reports/CRC32.h"

#include <QtEndian>

#include <cstdint>
#include <limits>
#include <utility>

#include <sys/mman.h>
#include <unistd.h>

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
        throw OstrelError::invalid(
            QStringLiteral("The archive's %1 is too large for a ZIP file.").arg(QLatin1String(what)));
    return std::uint32_t(value);
}

std::uint16_t field16(qint64 value, const char* what)
{
    if (value < 0 || value > qint64(std::numeric_limits<std::uint16_t>::max()))
        throw OstrelError::invalid(
            QStringLiteral("The archive's %1 is too large for a ZIP file.").arg(QLatin1String(what)));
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

// Asks for large (2-MB) pages in the reserved block. A page is zeroed and mapped on its first
// touch, and on a virtual machine that fault costs tens of microseconds: with 4-KB pages the
// faults of a month's 20-MB archive took longer than writing it.
void adviseLargePages(char* data, qsizetype size)
{
#ifdef MADV_HUGEPAGE
    const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const std::uintptr_t start = (std::uintptr_t(data) + page - 1) & ~(page - 1);
    const std::uintptr_t end = (std::uintptr_t(data) + std::uintptr_t(size)) & ~(page - 1);
    if (end > start)
        madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
#else
    Q_UNUSED(data);
    Q_UNUSED(size);
#endif
}

} // namespace

QByteArray ZipWriter::archive(const QList<Entry>& entries)
{
    ZipWriter zip;
    // One allocation for the whole archive: the data is copied in once and never moved again.
    qsizetype total = 22;
    for (const Entry& entry : entries)
        total += 30 + 46 + 2 * entry.name.size() * 3 + entry.data.size();
    zip.m_archive.reserve(total);
    for (const Entry& entry : entries)
        zip.add(entry.name, QByteArrayView(entry.data));
    return zip.finish();
}

void ZipWriter::add(const QString& name, QByteArrayView data)
{
    add(name, [&](QByteArray& out) { out.append(data); });
}

qsizetype ZipWriter::beginEntry(const QString& name)
{
    field16(m_count + 1, "entry count");
    if (m_archive.capacity() == 0) {
        m_archive.reserve(reservedBytes);
        adviseLargePages(m_archive.data(), m_archive.capacity());
    }
    m_name = name.toUtf8();
    const std::uint16_t nameLength = field16(m_name.size(), "entry name");
    const qsizetype header = m_archive.size();
    field32(header, "entry offset");
    put32(m_archive, 0x04034B50);
    putCommonFields(m_archive, 0, 0, nameLength);
    m_archive.append(m_name);
    return header;
}

void ZipWriter::endEntry(qsizetype header)
{
    const qsizetype dataStart = header + 30 + m_name.size();
    const QByteArrayView data(m_archive.constData() + dataStart, m_archive.size() - dataStart);
    const std::uint32_t size = field32(data.size(), "entry size");
    const std::uint32_t crc = CRC32::checksum(data);
    // Checksum and both sizes sit at bytes 14, 18 and 22 of the local header.
    char* fields = m_archive.data() + header;
    qToLittleEndian(crc, fields + 14);
    qToLittleEndian(size, fields + 18);
    qToLittleEndian(size, fields + 22);

    put32(m_directory, 0x02014B50);
    put16(m_directory, version);
    putCommonFields(m_directory, crc, size, std::uint16_t(m_name.size()));
    put16(m_directory, 0); // comment length
    put16(m_directory, 0); // disk number start
    put16(m_directory, 0); // internal attributes
    put32(m_directory, 0); // external attributes
    put32(m_directory, std::uint32_t(header));
    m_directory.append(m_name);
    ++m_count;
}

QByteArray ZipWriter::finish()
{
    const std::uint32_t directoryOffset = field32(m_archive.size(), "central directory offset");
    const std::uint32_t directorySize = field32(m_directory.size(), "central directory size");
    m_archive.append(m_directory);

    put32(m_archive, 0x06054B50);
    put16(m_archive, 0); // this disk
    put16(m_archive, 0); // disk of the central directory
    put16(m_archive, std::uint16_t(m_count));
    put16(m_archive, std::uint16_t(m_count));
    put32(m_archive, directorySize);
    put32(m_archive, directoryOffset);
    put16(m_archive, 0); // comment length
    m_directory.clear();
    m_count = 0;
    // Gives back the address space not used; the bytes stay where they are.
    m_archive.squeeze();
    return std::exchange(m_archive, QByteArray());
}

} // namespace ostrel
