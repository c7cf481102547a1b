#include "OstrelCore/Actions/EmailDraft.h"

namespace ostrel {

namespace {

constexpr qsizetype subjectLimit = 60;

QString trimmedOf(const QString& text, const QString& characters)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && characters.contains(text[start]))
        ++start;
    while (end > start && characters.contains(text[end - 1]))
        --end;
    return text.mid(start, end - start);
}

} // namespace

EmailDraft EmailDraft::plain(const std::optional<QString>& to, const QString& about, const QString& firstName)
{
    QString subject = trimmedOf(about, QStringLiteral(" ."));
    if (subject.size() > subjectLimit)
        subject = subject.left(subjectLimit - 3) + QStringLiteral("…");
    const QString greeting = to ? QStringLiteral("Hi ") + *to + QLatin1Char(',') : QStringLiteral("Hi,");
    const QString body = greeting + QStringLiteral("\n\n") + about + QStringLiteral("\n\nThanks,\n") + firstName;
    return {subject, body.trimmed()};
}

} // namespace ostrel
