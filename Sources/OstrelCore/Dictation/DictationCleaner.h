#pragma once

#include <QString>

namespace ostrel {

// Turns what the recogniser heard into text fit to type, by fixed rules: fillers go, spoken
// self-corrections and retractions are carried out, stutters collapse, commas are tidied, sentences
// get capitals and a closing mark, and spoken clock times get a colon ("at 530" → "at 5:30").
struct DictationCleaner {
    static QString clean(const QString& heard);

    // Whether a language model's rewrite of `cleaned` may replace it: the rewrite may fix spellings
    // and small words but must neither add words nor lose more than a few.
    static bool keepsWords(const QString& cleaned, const QString& rewrite);
};

} // namespace ostrel
