#include "OstrelCore/Support/UUIDText.h"

#include <QUuid>

namespace ostrel {

QString newUUIDText()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

bool isUUIDText(QStringView text)
{
    return text.size() == 36 && !QUuid::fromString(text).isNull() && text == text.toString().toUpper();
}

} // namespace ostrel
