#include "OstrelCore/Support/CountText.h"

namespace ostrel {

QString countText(qint64 count, const QString& singular, const QString& plural)
{
    return QString::number(count) + QLatin1Char(' ') + (count == 1 ? singular : plural);
}

} // namespace ostrel
