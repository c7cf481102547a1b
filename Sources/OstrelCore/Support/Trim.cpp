#include "OstrelCore/Support/Trim.h"

#include <QList>

namespace ostrel {

QString Trim::where(QStringView text, const std::function<bool(char32_t)>& strips)
{
    const QList<uint> codePoints = text.toUcs4();
    qsizetype start = 0;
    qsizetype end = codePoints.size();
    while (start < end && strips(char32_t(codePoints[start])))
        ++start;
    while (end > start && strips(char32_t(codePoints[end - 1])))
        --end;
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(codePoints.constData()) + start, end - start);
}

QString Trim::characters(QStringView text, QStringView characters)
{
    const QList<uint> listed = characters.toUcs4();
    return where(text, [&listed](char32_t c) { return listed.contains(uint(c)); });
}

QString Trim::punctuation(QStringView text, QStringView kept)
{
    const QList<uint> keptPoints = kept.toUcs4();
    return where(text, [&keptPoints](char32_t c) { return QChar::isPunct(c) && !keptPoints.contains(uint(c)); });
}

QString Trim::spacesAndTabs(QStringView text)
{
    return where(text, [](char32_t c) { return c == U'\t' || QChar::category(c) == QChar::Separator_Space; });
}

QString Trim::whitespace(QStringView text)
{
    return where(text, [](char32_t c) { return QChar::isSpace(c); });
}

} // namespace ostrel
