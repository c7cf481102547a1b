#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace ostrel {

// An uncompressed ("stored") ZIP archive built in memory: each entry's name is written as UTF-8
// (general-purpose flag bit 11) with the fixed date 1980-01-01 00:00, and no ZIP64 records.
// Entries are appended one by one, and a large one can be written straight into the archive, so
// that no part is ever held twice. Input beyond the format's 16- and 32-bit fields (a name over
// 65,535 bytes, more than 65,535 entries, sizes or offsets over 4 GiB) throws OstrelError::invalid
// rather than writing a truncated field.
class ZipWriter {
public:
    struct Entry {
        QString name;
        QByteArray data;
    };

    // The whole archive, entries in the given order.
    static QByteArray archive(const QList<Entry>& entries);

    void add(const QString& name, QByteArrayView data);
    // An entry whose data `write(QByteArray& archive)` appends to the end of the archive.
    template <typename Write>
    void add(const QString& name, Write&& write)
    {
        const qsizetype header = beginEntry(name);
        write(m_archive);
        endEntry(header);
    }
    // The archive with its central directory; the writer is empty afterwards.
    QByteArray finish();

private:
    // Address space reserved for an archive written entry by entry, whose size is not known ahead.
    // Only the pages written become resident, and a block this large is mapped on its own, so
    // growing past it remaps pages instead of copying the archive (which held two copies at once).
    static constexpr qsizetype reservedBytes = qsizetype(64) << 20;

    // Writes the local header with the checksum and sizes still to come; returns where it starts.
    qsizetype beginEntry(const QString& name);
    // Fills in the local header from the data written after it and records the entry.
    void endEntry(qsizetype header);

    QByteArray m_archive;
    QByteArray m_directory;
    QByteArray m_name;
    qsizetype m_count = 0;
};

} // namespace ostrel
