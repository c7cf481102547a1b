#include "OstrelCore/Actions/ContactMatcher.h"

#include <QSet>

#include <algorithm>

namespace ostrel {

namespace {

QString trimmedBlanks(const QString& text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    const auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    while (start < end && blank(text[start]))
        ++start;
    while (end > start && blank(text[end - 1]))
        --end;
    return text.mid(start, end - start);
}

int score(const ContactCard& card, const QString& spoken)
{
    int total = 0;
    if (trimmedBlanks((card.givenName + QLatin1Char(' ') + card.familyName).toLower()) == spoken)
        total += 4;
    if (card.givenName.toLower() == spoken)
        total += 2;
    if (!card.phones.isEmpty())
        total += 1;
    return total;
}

} // namespace

QString ContactMatcher::fullName(const ContactCard& card)
{
    QStringList parts;
    for (const QString& part : {card.givenName, card.familyName}) {
        if (!part.isEmpty())
            parts << part;
    }
    return parts.join(QLatin1Char(' '));
}

ContactPerson ContactMatcher::person(const ContactCard& card)
{
    QString name = fullName(card);
    if (name.isEmpty())
        name = card.nickname.isEmpty() ? card.organization : card.nickname;
    return {name, card.givenName.isEmpty() ? name : card.givenName, card.phones, card.emails};
}

QString ContactMatcher::firstWord(const QString& spoken)
{
    const QStringList words = spoken.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return words.isEmpty() ? spoken : words.first();
}

bool ContactMatcher::hasNickname(const ContactCard& card, const QString& spoken)
{
    return card.nickname.toLower() == spoken.toLower();
}

std::optional<ContactCard> ContactMatcher::best(const QList<ContactCard>& candidates, const QString& spoken)
{
    if (candidates.isEmpty())
        return std::nullopt;
    const QString wanted = spoken.toLower();
    QList<std::pair<int, qsizetype>> ranked;
    for (qsizetype index = 0; index < candidates.size(); ++index)
        ranked.append({score(candidates[index], wanted), index});
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    return candidates[ranked.first().second];
}

bool ContactMatcher::Hints::add(const ContactCard& card, int limit)
{
    for (const QString& name : {fullName(card), card.givenName, card.nickname}) {
        if (name.size() > 1)
            m_names << name;
    }
    return m_names.size() < limit;
}

QStringList ContactMatcher::Hints::names() const
{
    QStringList unique;
    QSet<QString> seen;
    for (const QString& name : m_names) {
        if (!seen.contains(name.toLower())) {
            seen.insert(name.toLower());
            unique << name;
        }
    }
    return unique;
}

} // namespace ostrel
