#include "OstrelCore/Capture/ShelfItem.h"

#include "OstrelCore/Support/HashOptional.h"

namespace ostrel {

ColumnValues ShelfItem::columnValues() const
{
    return {{QStringLiteral("id"), id}, {QStringLiteral("kind"), toString(kind)},
        {QStringLiteral("file_path"), filePath}, {QStringLiteral("original_path"), originalPath},
        {QStringLiteral("name"), name}, {QStringLiteral("owned_copy"), ownedCopy}, {QStringLiteral("pinned"), pinned},
        {QStringLiteral("created_at"), createdAt}};
}

ShelfItem ShelfItem::fromRow(const Row& row)
{
    const std::optional<ShelfKind> kind = fromString<ShelfKind>(row.text(QStringLiteral("kind")));
    if (!kind)
        row.undecodable(QStringLiteral("kind"), "holds an unknown shelf kind");
    return {row.text(QStringLiteral("id")), *kind, row.text(QStringLiteral("file_path")),
        row.optionalText(QStringLiteral("original_path")), row.text(QStringLiteral("name")),
        row.boolean(QStringLiteral("owned_copy")), row.boolean(QStringLiteral("pinned")),
        row.instant(QStringLiteral("created_at"))};
}

size_t qHash(const ShelfItem& i, size_t seed)
{
    return qHashMulti(seed, i.id, toString(i.kind), i.filePath, hashOptional(i.originalPath), i.name, i.ownedCopy,
        i.pinned, i.createdAt);
}

} // namespace ostrel
