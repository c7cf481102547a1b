// The Notch page's sections on talking to Tavrin and the style of dictated text.
#include "Ostrel/Features/Settings/NotchSettingsPage.h"

#include "Ostrel/App/AppModel.h"
#include "Ostrel/DesignSystem/Components/SettingRow.h"
#include "Ostrel/DesignSystem/Components/ToggleRow.h"
#include "Ostrel/Features/MainWindow/PageButton.h"
#include "Ostrel/Features/Settings/DictionaryRow.h"
#include "Ostrel/Features/Settings/Permissions/Permissions.h"
#include "Ostrel/Features/Settings/SarvamSpeechKeyRow.h"
#include "Ostrel/Features/Settings/SettingsBinding.h"
#include "Ostrel/Features/Settings/SnippetsEditor.h"
#include "OstrelCore/Models/SettingsEdits.h"
#include "Platform/VoiceRecognizer.h"
#include "ViewKit/Picker.h"

namespace ostrel {

using namespace viewkit;

namespace {

template <class Enum>
std::vector<PickerOption<Enum>> labelled()
{
    std::vector<PickerOption<Enum>> options;
    for (const Enum value : allCases<Enum>)
        options.push_back({label(value), value});
    return options;
}

// The tone picker of one kind of application: an entry written for the kind even when it names
// the tone in force by default, so the choice stays when defaults change.
Binding<ToneStyle> toneBinding(AppModel* model, AppKind kind)
{
    return Binding<ToneStyle>([model, kind] { return model->settings().tone(kind); },
        [model, kind](ToneStyle tone) {
            model->updateSettings([&](AppSettings& s) { s.toneByApp[toString(kind)] = toString(tone); });
        });
}

} // namespace

QString NotchSettingsPage::talkDetail(TalkKey key)
{
    switch (key) {
    case TalkKey::off: return QStringLiteral("Off.");
    case TalkKey::fn:
        // The X server never passes the Fn key on to applications.
        return QStringLiteral(
            "This desktop doesn't pass the Fn key to apps. Pick Right Ctrl, Right Alt or Left Ctrl to talk.");
    default:
        return QStringLiteral("Hold ") + label(key)
            + QStringLiteral(" and speak. In a text field your words are typed, tidied up; anywhere else (or starting "
                             "with \u201cBexo\u201d) it answers in the notch.");
    }
}

QString NotchSettingsPage::speechEngineDetail(const AppSettings& settings, const std::optional<QString>& missing)
{
    if (missing)
        return platform::VoiceRecognizer::engineName() + QStringLiteral(". ") + *missing;
    if (settings.speechLanguage == SpeechLanguage::hinglish)
        return platform::VoiceRecognizer::engineName()
            + QStringLiteral(" for commands and questions. Hinglish dictation goes to Sarvam AI online.");
    return platform::VoiceRecognizer::engineName() + QStringLiteral(". On this computer; audio never leaves it.");
}

View NotchSettingsPage::talkSection() const
{
    AppModel* m = model;
    const AppSettings& settings = m->settings();
    const Permissions& permissions = m->permissions();
    const std::map<Permissions::Kind, QString>& missing = permissions.missing()();
    const auto missingFor = [&missing](Permissions::Kind kind) {
        const auto found = missing.find(kind);
        return found == missing.end() ? std::nullopt : std::optional(found->second);
    };

    QString holdDetail = talkDetail(settings.talkKey);
    View holdTrailing = Picker(labelled<TalkKey>(), bind(m, &AppSettings::talkKey), PickerStyle::popUp)
                            .fixedSize()
                            .accessibilityLabel(QStringLiteral("Hold to talk"));
    const Permissions::Status access = permissions.status(Permissions::Kind::accessibility);
    if (settings.talkKey != TalkKey::off && access == Permissions::Status::denied) {
        // Nothing here can allow it: the row names what the desktop lacks.
        const std::optional<QString> lacking = missingFor(Permissions::Kind::accessibility);
        if (lacking && settings.talkKey != TalkKey::fn)
            holdDetail += QStringLiteral(" ") + *lacking;
    } else if (settings.talkKey != TalkKey::off && access != Permissions::Status::allowed) {
        holdTrailing = HStack(8,
            {
                PageButton {QStringLiteral("Allow\u2026"), QStringLiteral("checkmark.shield"),
                    [m] { m->permissions().request(Permissions::Kind::accessibility); }, true},
                holdTrailing,
            });
    }
    const bool hinglish = settings.speechLanguage == SpeechLanguage::hinglish;
    ViewList rows {
        SettingRow {QStringLiteral("mic"), QStringLiteral("Hold to talk"), holdDetail, holdTrailing},
        SettingRow {QStringLiteral("waveform"), QStringLiteral("Speech engine"),
            speechEngineDetail(settings, missingFor(Permissions::Kind::speech))},
        SettingRow {QStringLiteral("character.bubble"), QStringLiteral("Language"),
            hinglish ? QStringLiteral("Hindi and English mixed, understood by Sarvam AI. While this is on, what you "
                                      "say is sent to Sarvam with your key.")
                     : QStringLiteral("Speech is recognised on this computer; nothing is sent."),
            Picker(labelled<SpeechLanguage>(), bind(m, &AppSettings::speechLanguage), PickerStyle::popUp)
                .fixedSize()
                .accessibilityLabel(QStringLiteral("Language"))},
    };
    if (hinglish) {
        rows.push_back(SettingRow {QStringLiteral("textformat"), QStringLiteral("Type Hinglish as"),
            example(settings.hinglishOutput)
                + QStringLiteral(". Commands and questions are always understood in English."),
            Picker(labelled<HinglishOutput>(), bind(m, &AppSettings::hinglishOutput), PickerStyle::popUp)
                .fixedSize()
                .accessibilityLabel(QStringLiteral("Type Hinglish as"))});
        rows.push_back(SarvamSpeechKeyRow {m});
    }
    rows.push_back(DictionaryRow {m});
    const std::vector<PickerOption<double>> holds {{QStringLiteral("Half a second"), 0.5},
        {QStringLiteral("1 second"), 1.0}, {QStringLiteral("2 seconds"), 2.0}, {QStringLiteral("3 seconds"), 3.0}};
    rows.push_back(SettingRow {QStringLiteral("hand.raised"), QStringLiteral("Hold for"),
        QStringLiteral("How long to hold the key before Tavrin listens."),
        Picker(holds, bind(m, &AppSettings::talkHoldSeconds), PickerStyle::popUp)
            .fixedSize()
            .accessibilityLabel(QStringLiteral("Hold for"))});
    // The Globe-key warning has no place here: X11 never shows applications the Fn key.
    return card(rows);
}

View NotchSettingsPage::dictationSection() const
{
    AppModel* m = model;
    const AppSettings& settings = m->settings();
    const std::vector<PickerOption<ToneStyle>> tones = labelled<ToneStyle>();
    ViewList rows;
    for (const AppKind kind : allCases<AppKind>) {
        static constexpr const char* symbols[]
            = {"bubble.left.and.bubble.right", "envelope", "doc.text", "square.grid.2x2"};
        rows.push_back(SettingRow {QString::fromLatin1(symbols[std::size_t(kind)]), label(kind),
            examples(kind) + QStringLiteral(" \u00b7 \u201c") + example(settings.tone(kind)) + QStringLiteral("\u201d"),
            Picker(tones, toneBinding(m, kind), PickerStyle::popUp).fixedSize().accessibilityLabel(label(kind))});
    }
    rows.push_back(SnippetsEditor {m});
    rows.push_back(ToggleRow {QStringLiteral("brain"), QStringLiteral("Learn from my corrections"),
        QStringLiteral("Fix a word right after dictating (\u201cKorea\u201d \u2192 \u201cMirta\u201d) and Tavrin adds "
                       "it to your dictionary; fix it twice and "
                       "it's corrected for you. Only the field you dictated into is checked, for 30 seconds."),
        bind(m, &AppSettings::learnFromCorrections)});
    if (!settings.learnedFixes.isEmpty()) {
        rows.push_back(SettingRow {QStringLiteral("arrow.uturn.backward"), QStringLiteral("Learned fixes"),
            SettingsEdits::fixesSummary(settings.learnedFixes),
            PageButton {QStringLiteral("Forget"), QStringLiteral("trash"), [m] {
                            m->updateSettings([](AppSettings& s) {
                                s.learnedFixes.clear();
                                s.fixCounts.clear();
                            });
                        }}});
    }
    return card(rows);
}

} // namespace ostrel
