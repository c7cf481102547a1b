#pragma once

#include "OstrelCore/Capture/ClipboardKind.h"
#include "OstrelCore/Database/PersistableRecord.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

namespace ostrel {

// One entry of the clipboard history: a row of `clipboard_items`.
struct ClipboardItem {
    QString id;
    ClipboardKind kind = ClipboardKind::text;
    // The text, the link, or a file entry's paths joined by "\n"; absent for an image.
    std::optional<QString> text;
    // The stored image file of an image entry.
    std::optional<QString> filePath;
    QString contentHash;
    std::optional<QString> sourceApp;
    qint64 byteSize = 0;
    bool pinned = false;
    QDateTime createdAt;

    // The files of a file entry, in the order of its text; empty for every other kind.
    QList<QUrl> fileURLs() const;

    static QString databaseTableName() { return QStringLiteral("clipboard_items"); }
    static QStringList primaryKeyColumns() { return {QStringLiteral("id")}; }
    ColumnValues columnValues() const;
    static ClipboardItem fromRow(const Row& row);

    bool operator==(const ClipboardItem&) const = default;
};

size_t qHash(const ClipboardItem& item, size_t seed = 0);

} // namespace ostrel
