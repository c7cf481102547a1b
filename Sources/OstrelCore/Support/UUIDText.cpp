#include "OstrelCore/Support/UUIDText.h"

#include <QUuid>

namespace ostrel {

QString newUUIDText()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

} // namespace ostrel
