#include "Ostrel/Features/Settings/DictionaryRow.h"

#include "Ostrel/App/AppModel.h"
#include "Ostrel/DesignSystem/Components/SettingRow.h"
#include "Ostrel/Features/MainWindow/PageButton.h"
#include "Ostrel/Features/Settings/FlowChips.h"
#include "OstrelCore/Models/SettingsEdits.h"
#include "OstrelCore/Support/Trim.h"
#include "ViewKit/State.h"
#include "ViewKit/TextField.h"

namespace ostrel {

using namespace viewkit;

View DictionaryRow::body() const
{
    AppModel* m = model;
    const State<QString> draft = state(QString());
    const auto add = [m, draft] {
        const std::optional<QStringList> words
            = SettingsEdits::addingWords(m->settings.untracked().dictionaryWords, draft.get());
        if (!words)
            return;
        m->updateSettings([&](AppSettings& s) { s.dictionaryWords = *words; });
        draft.set(QString());
    };
    const QStringList words = m->settings().dictionaryWords;

    ViewList rows {SettingRow {QStringLiteral("character.book.closed"), QStringLiteral("Personal dictionary"),
        QStringLiteral("Names and words to get right, like \u201cMirta Kovan\u201d, \u201cGSTIN\u201d or your company. "
                       "Used when listening and spelling."),
        HStack(8,
            {
                TextField(QStringLiteral("Add a word"), draft.binding(), add)
                    .frame(170, std::nullopt)
                    .accessibilityLabel(QStringLiteral("Add a word")),
                View(PageButton {QStringLiteral("Add"), QStringLiteral("plus"), add, true})
                    .disabled(Trim::spacesAndTabs(draft.get()).isEmpty()),
            })}};
    if (!words.isEmpty()) {
        const auto remove = [m](const QString& word) {
            m->updateSettings(
                [&](AppSettings& s) { s.dictionaryWords = SettingsEdits::removingWord(s.dictionaryWords, word); });
        };
        // Under the row's title, inside the row's own margins.
        rows.push_back(View(FlowChips {words, remove})
                           .padding(Edge::horizontal, 16)
                           .padding(Edge::leading, 36)
                           .padding(Edge::bottom, 11));
    }
    return VStack(10, HorizontalAlignment::leading, rows);
}

} // namespace ostrel
