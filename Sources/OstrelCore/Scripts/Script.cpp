#include "OstrelCore/Scripts/Script.h"

#include "OstrelCore/Scripts/ScriptText.h"
#include "OstrelCore/Support/Trim.h"

#include <algorithm>

namespace ostrel {

Script::Script(QString id, QString title, QString body, QDateTime createdAt, std::optional<QDateTime> updatedAt)
    : id(std::move(id))
    , title(std::move(title))
    , body(std::move(body))
    , createdAt(createdAt)
    , updatedAt(updatedAt.value_or(createdAt))
{
}

qsizetype Script::wordCount() const
{
    return ScriptText::words(body).size();
}

double Script::estimatedSeconds() const
{
    return double(wordCount()) / 150.0 * 60.0;
}

QString Script::titleFrom(const QString& body)
{
    const QStringList lines = ScriptText::lines(body);
    const auto first = std::find_if(lines.begin(), lines.end(), [](const QString& line) { return !line.isEmpty(); });
    const QString line = Trim::spacesAndTabs(first == lines.end() ? QString() : *first);
    if (line.isEmpty())
        return QStringLiteral("Untitled script");
    const QStringList pieces = line.split(u' ', Qt::SkipEmptyParts);
    if (pieces.size() < 8)
        return line;
    return pieces.first(7).join(u' ') + u'…';
}

ColumnValues Script::columnValues() const
{
    return {{QStringLiteral("id"), id}, {QStringLiteral("title"), title}, {QStringLiteral("body"), body},
        {QStringLiteral("created_at"), createdAt}, {QStringLiteral("updated_at"), updatedAt}};
}

Script Script::fromRow(const Row& row)
{
    return {row.text(QStringLiteral("id")), row.text(QStringLiteral("title")), row.text(QStringLiteral("body")),
        row.instant(QStringLiteral("created_at")), row.instant(QStringLiteral("updated_at"))};
}

size_t qHash(const Script& s, size_t seed)
{
    return qHashMulti(seed, s.id, s.title, s.body, s.createdAt, s.updatedAt);
}

} // namespace ostrel
