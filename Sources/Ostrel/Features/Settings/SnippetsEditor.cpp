#include "Ostrel/Features/Settings/SnippetsEditor.h"

#include "Ostrel/App/AppModel.h"
#include "Ostrel/DesignSystem/Components/SettingRow.h"
#include "Ostrel/DesignSystem/PaletteKey.h"
#include "Ostrel/Features/MainWindow/PageButton.h"
#include "Ostrel/Features/Settings/OccurrenceIds.h"
#include "OstrelCore/Models/SettingsEdits.h"
#include "OstrelCore/Support/Trim.h"
#include "ViewKit/BodyContext.h"
#include "ViewKit/Button.h"
#include "ViewKit/Image.h"
#include "ViewKit/State.h"
#include "ViewKit/Text.h"
#include "ViewKit/TextField.h"

namespace ostrel {

using namespace viewkit;

View SnippetsEditor::body() const
{
    AppModel* m = model;
    const ThemePalette p = environmentValue<PaletteKey>();
    const State<QString> trigger = state(QString());
    const State<QString> text = state(QString());
    const bool incomplete = Trim::spacesAndTabs(trigger.get()).isEmpty() || Trim::spacesAndTabs(text.get()).isEmpty();
    const auto add = [m, trigger, text] {
        m->updateSettings(
            [&](AppSettings& s) { s.snippets = SettingsEdits::puttingSnippet(s.snippets, trigger.get(), text.get()); });
        trigger.set(QString());
        text.set(QString());
    };

    ViewList rows {
        SettingRow {QStringLiteral("text.badge.plus"), QStringLiteral("Snippets"),
            QStringLiteral("Say the phrase, get the text. \u201cmy address\u201d \u2192 your full address, \u201cmy "
                           "email\u201d, a sign-off\u2026")},
        HStack(8,
            {
                TextField(QStringLiteral("When I say\u2026"), trigger.binding())
                    .frame(150, std::nullopt)
                    .accessibilityLabel(QStringLiteral("When I say\u2026")),
                TextField(QStringLiteral("\u2026type this"), text.binding())
                    .accessibilityLabel(QStringLiteral("\u2026type this")),
                View(PageButton {QStringLiteral("Add"), QStringLiteral("plus"), add, true})
                    .disabled(incomplete)
                    .accessibilityLabel(QStringLiteral("Add snippet")),
            })
            .padding(Edge::horizontal, 16)
            .padding(Edge::leading, 36),
    };
    const auto plain = [](const ButtonStyleConfiguration& c) { return c.label; };
    OccurrenceIds ids;
    for (const Snippet& snippet : m->settings().snippets) {
        const QString shown = snippet.trigger;
        const View remove = Button(Image::system(QStringLiteral("xmark"))
                                       .font(Font::system(9, Font::Weight::bold))
                                       .foregroundColor(p.secondary),
            [m, shown] {
                m->updateSettings(
                    [&](AppSettings& s) { s.snippets = SettingsEdits::removingSnippet(s.snippets, shown); });
            })
                                .buttonStyle(plain)
                                .accessibilityLabel(QStringLiteral("Remove ") + shown);
        rows.push_back(HStack(8,
            {
                Text(QStringLiteral("\u201c") + snippet.trigger + QStringLiteral("\u201d"))
                    .font(Font::system(12, Font::Weight::medium))
                    .foregroundColor(p.ink)
                    .frame(150, std::nullopt, Alignment::leading),
                Image::system(QStringLiteral("arrow.right")).font(Font::system(9)).foregroundColor(p.secondary),
                Text(snippet.text)
                    .font(Font::system(12))
                    .foregroundColor(p.secondary)
                    .lineLimit(1)
                    .truncationMode(TruncationMode::tail),
                Spacer(0),
                remove,
            })
                           .padding(Edge::horizontal, 16)
                           .padding(Edge::leading, 36)
                           .id(ids.next(snippet.id())));
    }
    // The lines under the row keep the row's margins.
    return VStack(10, HorizontalAlignment::leading, rows).padding(Edge::bottom, 11);
}

} // namespace ostrel
