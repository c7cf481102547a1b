#include "OstrelCore/Support/Punctuation.h"

#include <QList>

namespace ostrel {

QString Punctuation::trimmed(QStringView text, QStringView kept)
{
    const QList<uint> codePoints = text.toUcs4();
    const QList<uint> keptPoints = kept.toUcs4();
    const auto strips = [&keptPoints](uint codePoint) {
        return QChar::isPunct(char32_t(codePoint)) && !keptPoints.contains(codePoint);
    };
    qsizetype start = 0;
    qsizetype end = codePoints.size();
    while (start < end && strips(codePoints[start]))
        ++start;
    while (end > start && strips(codePoints[end - 1]))
        --end;
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(codePoints.constData()) + start, end - start);
}

} // namespace ostrel
