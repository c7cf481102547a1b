#pragma once

#include <QString>
#include <QStringView>

namespace ostrel {

// Characters of the Unicode punctuation categories, as text rules strip them from words.
struct Punctuation {
    // `text` without its leading and trailing punctuation; characters listed in `kept` stay.
    static QString trimmed(QStringView text, QStringView kept = {});
};

} // namespace ostrel
