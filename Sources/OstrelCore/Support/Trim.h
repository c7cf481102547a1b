#pragma once

#include <QString>
#include <QStringView>
#include <functional>

namespace ostrel {

// Trimming a text at both ends by what its rules strip, code point by code point.
struct Trim {
    static QString where(QStringView text, const std::function<bool(char32_t)>& strips);
    // Any of `characters`.
    static QString characters(QStringView text, QStringView characters);
    // Characters of the Unicode punctuation categories, except those listed in `kept`.
    static QString punctuation(QStringView text, QStringView kept = {});
    // Unicode space separators and the tab; line breaks stay.
    static QString spacesAndTabs(QStringView text);
    // Unicode white space, line breaks included.
    static QString whitespace(QStringView text);
};

} // namespace ostrel
