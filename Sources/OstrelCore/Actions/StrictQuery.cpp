#include "OstrelCore/Actions/StrictQuery.h"

#include <QStringList>

namespace ostrel {

QString StrictQuery::encode(const Items& items)
{
    QStringList pieces;
    for (const auto& [name, value] : items) {
        // The default set left alone is exactly RFC 3986's unreserved characters.
        pieces << name + QLatin1Char('=') + QString::fromLatin1(value.toUtf8().toPercentEncoding());
    }
    return pieces.join(QLatin1Char('&'));
}

QUrl StrictQuery::apply(QUrl base, const Items& items)
{
    if (!items.isEmpty())
        base.setQuery(encode(items), QUrl::StrictMode);
    return base;
}

} // namespace ostrel
