#include "OstrelCore/Support/UniqueFileName.h"

namespace ostrel {

QString UniqueFileName::pick(
    const QString& stem, const QString& extension, const std::function<bool(const QString&)>& taken)
{
    QString name = stem + extension;
    for (qint64 copy = 2; taken(name); ++copy)
        name = stem + u' ' + QString::number(copy) + extension;
    return name;
}

} // namespace ostrel
