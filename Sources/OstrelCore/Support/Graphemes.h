#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace ostrel {

// User-perceived characters (extended grapheme clusters). Text rules count, compare and classify
// characters this way, so that an accent written as a combining mark or a Devanagari vowel sign
// stays with the letter it belongs to.
struct Graphemes {
    // The characters of `text`, in order.
    static QStringList split(const QString& text);
    static qsizetype count(const QString& text);
    // The first `count` characters of `text`; all of it when it is shorter.
    static QString prefix(const QString& text, qsizetype count);

    // A character's class is that of its first code point: a letter with its marks is a letter.
    static bool isLetter(QStringView character);
    static bool isNumber(QStringView character);
    static bool isUpper(QStringView character);
    static bool isLetterOrNumber(QStringView character);

    // The runs of letters and numbers in `text`, in order; every other character separates them.
    static QStringList letterAndNumberRuns(const QString& text);
};

} // namespace ostrel
