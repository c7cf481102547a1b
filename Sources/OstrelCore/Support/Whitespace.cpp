#include "OstrelCore/Support/Whitespace.h"

#include <QRegularExpression>

namespace ostrel {

QStringList Whitespace::split(const QString& text)
{
    // Built per call: text rules run on any thread.
    const QRegularExpression whitespace(QStringLiteral("\\s+"), QRegularExpression::UseUnicodePropertiesOption);
    return text.split(whitespace, Qt::SkipEmptyParts);
}

} // namespace ostrel
