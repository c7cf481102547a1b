#pragma once

#include "OstrelCore/Capture/ShelfKind.h"
#include "OstrelCore/Database/PersistableRecord.h"

#include <QDateTime>
#include <QString>
#include <QUrl>

#include <optional>

namespace ostrel {

// One item on the shelf: a row of `shelf_items`.
struct ShelfItem {
    QString id;
    ShelfKind kind = ShelfKind::file;
    QString filePath;
    std::optional<QString> originalPath;
    QString name;
    bool ownedCopy = false;
    bool pinned = false;
    QDateTime createdAt;

    QUrl url() const { return QUrl::fromLocalFile(filePath); }

    static QString databaseTableName() { return QStringLiteral("shelf_items"); }
    static QStringList primaryKeyColumns() { return {QStringLiteral("id")}; }
    ColumnValues columnValues() const;
    static ShelfItem fromRow(const Row& row);

    bool operator==(const ShelfItem&) const = default;
};

size_t qHash(const ShelfItem& item, size_t seed = 0);

} // namespace ostrel
