// The Notch page's sections on the AI service and the targets of spoken actions.
#include "Ostrel/Features/Settings/NotchSettingsPage.h"

#include "Ostrel/App/AppModel.h"
#include "Ostrel/DesignSystem/Components/SettingRow.h"
#include "Ostrel/DesignSystem/Components/ToggleRow.h"
#include "Ostrel/DesignSystem/Palette.h"
#include "Ostrel/DesignSystem/Typography.h"
#include "Ostrel/Features/Settings/AIKeyRow.h"
#include "Ostrel/Features/Settings/AITestRow.h"
#include "Ostrel/Features/Settings/SettingsBinding.h"
#include "OstrelCore/Web/ServerAddress.h"
#include "Platform/ContactsLookup.h"
#include "Platform/PlatformServices.h"
#include "ViewKit/Image.h"
#include "ViewKit/Picker.h"
#include "ViewKit/TextField.h"

namespace ostrel {

using namespace viewkit;

namespace {

// Local servers that answer like OpenAI: the first is the field's placeholder.
const QString ollamaAddress = QStringLiteral("http://localhost:11434/v1");
const QString lmStudioAddress = QStringLiteral("http://localhost:1234/v1");

View stateIcon(bool ready)
{
    return Image::system(ready ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("minus.circle"))
        .foregroundColor(ready ? Palette::success : Palette::secondary)
        .accessibilityLabel(ready ? QStringLiteral("Ready") : QStringLiteral("Not available"));
}

} // namespace

View NotchSettingsPage::aiSection() const
{
    AppModel* m = model;
    const AppSettings& settings = m->settings();
    std::vector<PickerOption<AIProvider>> providers;
    for (const AIProvider provider : allCases<AIProvider>)
        providers.push_back({label(provider), provider});

    ViewList rows {
        // Linux has no on-device language model; the row keeps the user from looking for one.
        SettingRow {QStringLiteral("apple.logo"), QStringLiteral("On-device model"),
            QStringLiteral("Linux has none built in. Connect an AI below, or run a local server as \u201cOther "
                           "(OpenAI-compatible)\u201d."),
            stateIcon(false)},
        SettingRow {QStringLiteral("sparkles"), QStringLiteral("Your AI"),
            QStringLiteral("Connect an AI with your own API key for any question, emails and rewrites. Your key stays "
                           "on this computer; only what you ask is sent."),
            Picker(providers, bind(m, &AppSettings::aiProvider), PickerStyle::popUp)
                .fixedSize()
                .accessibilityLabel(QStringLiteral("Your AI"))},
    };
    if (settings.aiProvider != AIProvider::none) {
        rows.push_back(AIKeyRow {m, settings.aiProvider});
        if (settings.aiProvider == AIProvider::custom) {
            const QString address = settings.aiBaseURL.trimmed();
            const bool exposed = !address.isEmpty() && !ServerAddress::keepsKeysPrivate(address);
            rows.push_back(SettingRow {QStringLiteral("server.rack"), QStringLiteral("Server address"),
                exposed ? QStringLiteral("Use an https:// address. Plain http is only for a server on this computer, "
                                         "so your key never crosses the network unencrypted.")
                        : QStringLiteral("Ollama: ") + ollamaAddress + QStringLiteral(" \u00b7 LM Studio: ")
                        + lmStudioAddress,
                TextField(ollamaAddress, bind(m, &AppSettings::aiBaseURL))
                    .frame(240, std::nullopt)
                    .accessibilityLabel(QStringLiteral("Server address"))});
        }
        const QString fallback = defaultModel(settings.aiProvider);
        rows.push_back(SettingRow {QStringLiteral("cpu"), QStringLiteral("Model"),
            QStringLiteral("Leave empty for ") + fallback + QStringLiteral("."),
            TextField(fallback, bind(m, &AppSettings::aiModel))
                .frame(240, std::nullopt)
                .accessibilityLabel(QStringLiteral("Model"))});
        rows.push_back(AITestRow {m});
    }
    return card(rows);
}

View NotchSettingsPage::actionsSection() const
{
    AppModel* m = model;
    std::vector<PickerOption<EmailApp>> targets;
    for (const EmailApp app : allCases<EmailApp>)
        targets.push_back({label(app), app});
    // The desktop's address book (evolution-data-server) asks nobody for access: it answers or it
    // is missing. The row shows its last answer and asks again, in the background, as it appears.
    platform::ContactsLookup& book = m->platform().contacts();
    const std::optional<bool> answers = book.bookAnswers()();
    return card({
        SettingRow {QStringLiteral("envelope"), QStringLiteral("Emails open in"),
            QStringLiteral(
                "\u201cDraft an email to Mirta about\u2026\u201d opens a draft here. You always press Send."),
            Picker(targets, bind(m, &AppSettings::emailApp), PickerStyle::popUp)
                .fixedSize()
                .accessibilityLabel(QStringLiteral("Emails open in"))},
        View(SettingRow {QStringLiteral("person.crop.circle"), QStringLiteral("Contacts"),
                 !answers ? QStringLiteral("Looking for your address book\u2026")
                     : *answers
                     ? QStringLiteral("Finds people by name for messages and emails.")
                     : QStringLiteral("No address book answers. Add your contacts in Evolution or GNOME Contacts to "
                                      "let \u201cmessage Lenno\u2026\u201d find Lenno's number."),
                 answers ? stateIcon(*answers) : EmptyView()})
            .onAppear([&book] { book.refresh(); }),
        ToggleRow {QStringLiteral("cloud.sun"), QStringLiteral("Online lookups"),
            QStringLiteral("Live weather from Open-Meteo (free, no account). Only the city name is sent. Also fetches "
                           "a song's artwork from the address its player gives."),
            bind(m, &AppSettings::onlineAnswers)},
    });
}

} // namespace ostrel
