#include "OstrelCore/Capture/ClipboardItem.h"

#include "OstrelCore/Support/HashOptional.h"

namespace ostrel {

QList<QUrl> ClipboardItem::fileURLs() const
{
    QList<QUrl> urls;
    if (kind != ClipboardKind::file || !text)
        return urls;
    for (const QString& path : text->split(u'\n', Qt::SkipEmptyParts))
        urls.append(QUrl::fromLocalFile(path));
    return urls;
}

ColumnValues ClipboardItem::columnValues() const
{
    return {{QStringLiteral("id"), id}, {QStringLiteral("kind"), toString(kind)}, {QStringLiteral("text"), text},
        {QStringLiteral("file_path"), filePath}, {QStringLiteral("content_hash"), contentHash},
        {QStringLiteral("source_app"), sourceApp}, {QStringLiteral("byte_size"), byteSize},
        {QStringLiteral("pinned"), pinned}, {QStringLiteral("created_at"), createdAt}};
}

ClipboardItem ClipboardItem::fromRow(const Row& row)
{
    const std::optional<ClipboardKind> kind = fromString<ClipboardKind>(row.text(QStringLiteral("kind")));
    if (!kind)
        row.undecodable(QStringLiteral("kind"), "holds an unknown clipboard kind");
    return {row.text(QStringLiteral("id")), *kind, row.optionalText(QStringLiteral("text")),
        row.optionalText(QStringLiteral("file_path")), row.text(QStringLiteral("content_hash")),
        row.optionalText(QStringLiteral("source_app")), row.integer(QStringLiteral("byte_size")),
        row.boolean(QStringLiteral("pinned")), row.instant(QStringLiteral("created_at"))};
}

size_t qHash(const ClipboardItem& i, size_t seed)
{
    return qHashMulti(seed, i.id, toString(i.kind), hashOptional(i.text), hashOptional(i.filePath), i.contentHash,
        hashOptional(i.sourceApp), i.byteSize, i.pinned, i.createdAt);
}

} // namespace ostrel
