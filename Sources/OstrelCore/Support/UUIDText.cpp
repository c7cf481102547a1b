#include "OstrelCore/Support/UUIDText.h"

#include <QUuid>

namespace ostrel {

QString UUIDText::make()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

bool UUIDText::matches(QStringView text)
{
    return text.size() == 36 && !QUuid::fromString(text).isNull() && text == text.toString().toUpper();
}

} // namespace ostrel
