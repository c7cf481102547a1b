#include "Ostrel/Features/Assistant/VoicePanelLayout.h"

#include "Ostrel/Features/Assistant/VoicePhase.h"

#include <algorithm>

namespace ostrel {

namespace {

// Lines a text of `perLine` characters a line takes, at least one.
int lines(const QString& text, int perLine)
{
    return std::max(1, int((text.size() + perLine - 1) / perLine));
}

} // namespace

QString phaseKey(const VoicePhase& phase)
{
    switch (phase.kind) {
    case VoicePhase::Kind::idle: return QStringLiteral("idle");
    case VoicePhase::Kind::listening: return QStringLiteral("listening");
    case VoicePhase::Kind::thinking: return QStringLiteral("thinking");
    case VoicePhase::Kind::typed: return QStringLiteral("typed:") + phase.text;
    case VoicePhase::Kind::notice: return QStringLiteral("notice:") + phase.text;
    case VoicePhase::Kind::done:
        return QStringLiteral("done:") + phase.text + QLatin1Char(':') + phase.detail.value_or(QString());
    case VoicePhase::Kind::answer: return QStringLiteral("answer:") + phase.question + QLatin1Char(':') + phase.text;
    }
    return {};
}

double estimatedContentHeight(const VoicePhase& phase, const QString& transcript)
{
    switch (phase.kind) {
    case VoicePhase::Kind::idle:
    case VoicePhase::Kind::listening:
    case VoicePhase::Kind::thinking: return 92;
    case VoicePhase::Kind::typed: return 48;
    case VoicePhase::Kind::answer: return 44 + 21 * std::min(lines(phase.text, 66), 8);
    case VoicePhase::Kind::notice:
        return 40 + 21 * std::min(lines(phase.text, 62), 4) + (phase.settings ? 46 : 0)
            + (transcript.isEmpty() ? 0 : 22);
    case VoicePhase::Kind::done: return phase.detail ? 58 + 19 * std::min(lines(*phase.detail, 62), 3) : 58;
    }
    return 0;
}

} // namespace ostrel
