#pragma once

#include <QString>

namespace ostrel {

struct VoicePhase;

// What the voice panel shows, as an identity: symbols, flags and the source never enter it, so a
// change of only those keeps the content in place.
QString phaseKey(const VoicePhase& phase);

// The panel's height below the notch for a phase, before its content has been measured.
double estimatedContentHeight(const VoicePhase& phase, const QString& transcript);

} // namespace ostrel
