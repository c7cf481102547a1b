#pragma once

#include "OstrelCore/Dictation/CorrectionLearner.h"
#include "OstrelCore/Models/AppKind.h"

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace ostrel {

struct AppSettings;

// The fixed rules by which the assistant reads one heard utterance and types dictation. Pure
// functions that never fail.
namespace UtteranceRules {

// Removes a spoken wake phrase ("hey bexo", …, "bexo") from the front of `text`; a misheard name
// counts only when a comma follows it and the rest is a command. Answers whether one was removed.
bool stripWakeWord(QString& text);

// Whether an utterance starts with a word that starts spoken commands ("open", "play", …).
bool startsWithCommandVerb(const QString& question);
// The card shown for such an utterance when no command came of it.
QString couldNotDo(const QString& question);
// The card shown for one word that nothing answers.
QString onlyHeard(const QString& word);
qsizetype wordCount(const QString& text);
// How long an answer card stays: 0.45 s per word, between 6 and 30 s.
double answerSeconds(const QString& answer);

// `text` with a space added where the characters around the caret need one.
QString spaced(const QString& text, std::optional<QChar> before, std::optional<QChar> after);

// The rules applied to dictation after it was cleaned or polished: the personal dictionary, the
// learned fixes, the tone of the application kind and the snippets.
QString styled(const QString& polished, AppKind kind, const AppSettings& settings);

// Takes the user's corrections of typed dictation into the settings: a meant word joins the
// dictionary the first time, and the fix is applied from the second time on. Answers the words
// added to the dictionary.
QStringList learn(const QList<CorrectionLearner::Fix>& fixes, AppSettings& settings);

} // namespace UtteranceRules

} // namespace ostrel
