#include "OstrelCore/Notifications/NotificationRecord.h"

#include "OstrelCore/Notifications/NotificationParsing.h"
#include "OstrelCore/Support/HashOptional.h"

namespace ostrel {

std::optional<QString> NotificationRecord::code() const
{
    QStringList texts;
    for (const auto* text : {&title, &subtitle, &body}) {
        if (*text)
            texts.append(**text);
    }
    return NotificationParsing::verificationCode(texts.join(u' '));
}

ColumnValues NotificationRecord::columnValues() const
{
    return {{QStringLiteral("id"), id}, {QStringLiteral("dedup_key"), dedupKey}, {QStringLiteral("day"), day},
        {QStringLiteral("app_name"), appName}, {QStringLiteral("bundle_path"), bundlePath},
        {QStringLiteral("title"), title}, {QStringLiteral("subtitle"), subtitle}, {QStringLiteral("body"), body},
        {QStringLiteral("received_at"), receivedAt}};
}

NotificationRecord NotificationRecord::fromRow(const Row& row)
{
    return {row.text(QStringLiteral("id")), row.text(QStringLiteral("dedup_key")), row.text(QStringLiteral("day")),
        row.text(QStringLiteral("app_name")), row.optionalText(QStringLiteral("bundle_path")),
        row.optionalText(QStringLiteral("title")), row.optionalText(QStringLiteral("subtitle")),
        row.optionalText(QStringLiteral("body")), row.instant(QStringLiteral("received_at"))};
}

size_t qHash(const NotificationRecord& r, size_t seed)
{
    return qHashMulti(seed, r.id, r.dedupKey, r.day, r.appName, hashOptional(r.bundlePath), hashOptional(r.title),
        hashOptional(r.subtitle), hashOptional(r.body), r.receivedAt);
}

} // namespace ostrel
