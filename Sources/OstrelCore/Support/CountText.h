#pragma once

#include <QString>

namespace ostrel {

// "1 copy", "0 copies", "3 copies": the count in decimal and the word, singular only for one.
QString countText(qint64 count, const QString& singular, const QString& plural);

} // namespace ostrel
