#pragma once

#include <QString>
#include <QStringList>

namespace ostrel {

struct Whitespace {
    // The pieces of `text` between runs of Unicode whitespace, line breaks included; never an
    // empty piece.
    static QStringList split(const QString& text);
};

} // namespace ostrel
