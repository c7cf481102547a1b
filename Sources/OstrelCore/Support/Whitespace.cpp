#include "OstrelCore/Support/Whitespace.h"

#include <QRegularExpression>

namespace ostrel {

QStringList Whitespace::split(const QString& text)
{
    // Compiled once; a compiled pattern may be shared between threads.
    static const QRegularExpression whitespace(QStringLiteral("\\s+"), QRegularExpression::UseUnicodePropertiesOption);
    return text.split(whitespace, Qt::SkipEmptyParts);
}

} // namespace ostrel
