#pragma once

#include <QString>

// Speech synthesised with flite's 16 kHz voice into a WAV file; empty when it failed.
// (flite's voices are made from recorded speech, which the recogniser's acoustic model hears as
// speech; espeak-ng's formant voice it does not.)
QString synthesise(const QString& text, const QString& folder);

// The share of the words of `said` found in `heard`, 0…1, ignoring case.
double wordsHeard(const QString& said, const QString& heard);
