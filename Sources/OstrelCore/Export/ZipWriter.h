#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace ostrel {

// An uncompressed ("stored") ZIP archive built in memory: each entry's name is written as UTF-8
// (general-purpose flag bit 11) with the fixed date 1980-01-01 00:00, and no ZIP64 records.
struct ZipWriter {
    struct Entry {
        QString name;
        QByteArray data;
    };

    // The whole archive, entries in the given order. Input beyond the format's 16- and 32-bit
    // fields (a name over 65,535 bytes, more than 65,535 entries, sizes or offsets over 4 GiB)
    // throws OstrelError::invalid rather than writing a truncated field.
    static QByteArray archive(const QList<Entry>& entries);
};

} // namespace ostrel
