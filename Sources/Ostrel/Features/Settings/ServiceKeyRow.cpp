#include "Ostrel/Features/Settings/ServiceKeyRow.h"

#include "Ostrel/App/AppModel.h"
#include "Ostrel/DesignSystem/Components/SettingRow.h"
#include "Ostrel/Features/MainWindow/PageButton.h"
#include "OstrelCore/Persistence/SecretStore.h"
#include "OstrelCore/Support/Trim.h"
#include "ViewKit/State.h"
#include "ViewKit/TextField.h"

#include <QCoreApplication>
#include <QTimer>

namespace ostrel {

using namespace viewkit;

namespace {

// The keyring's own words; a database failure is told without its details, which could name
// the key's row.
QString problemOf(const std::exception& error)
{
    if (const auto* keyring = dynamic_cast<const SecretStore::Unavailable*>(&error))
        return keyring->message();
    return QStringLiteral("The key could not be kept: the settings could not be written.");
}

} // namespace

ServiceKeyRow::Outcome ServiceKeyRow::read(AppModel& model, const QString& key)
{
    try {
        const std::optional<QString> stored = model.settingsStore().string(key);
        return {stored && !stored->isEmpty(), std::nullopt};
    } catch (const std::exception& error) {
        return {false, problemOf(error)};
    }
}

void ServiceKeyRow::store(
    AppModel& model, const QString& key, const std::optional<QString>& draft, std::function<void(const Outcome&)> done)
{
    std::optional<QString> value = draft ? std::optional(Trim::whitespace(*draft)) : std::nullopt;
    if (value && value->isEmpty())
        value.reset();
    model.settingsStore().setServiceKey(key, value,
        [&model, key, saved = value.has_value(), done = std::move(done)](const std::optional<QString>& problem) {
            // Nothing was written; what was kept before is unknown, so read it again.
            done(problem ? Outcome {read(model, key).saved, problem} : Outcome {saved, std::nullopt});
        });
}

View ServiceKeyRow::body() const
{
    AppModel* m = model;
    const QString k = key;
    const State<QString> draft = state(QString());
    // None until the keyring was asked, when the row first shows.
    const State<std::optional<Outcome>> outcome = state(std::optional<Outcome>());
    const bool saved = outcome.get() && outcome.get()->saved;
    const std::optional<QString> problem = outcome.get() ? outcome.get()->problem : std::nullopt;

    // The row says what the keyring kept once it answered.
    const auto save = [m, k, draft, outcome](const std::optional<QString>& text) {
        draft.set(QString());
        store(*m, k, text, [outcome](const Outcome& result) { outcome.set(result); });
    };
    View trailing = EmptyView();
    if (saved) {
        trailing = PageButton {QStringLiteral("Remove"), QStringLiteral("trash"), [save] { save(std::nullopt); }};
    } else {
        const bool blank = Trim::spacesAndTabs(draft.get()).isEmpty();
        trailing = HStack(8,
            {
                SecureField(QStringLiteral("Paste key"), draft.binding(), [save, draft] { save(draft.get()); })
                    .frame(200, std::nullopt)
                    .accessibilityLabel(title),
                View(PageButton {QStringLiteral("Save"), QStringLiteral("checkmark"),
                         [save, draft] { save(draft.get()); }, true})
                    .disabled(blank),
            });
    }
    const QString subtitle = problem ? *problem : saved ? QStringLiteral("Saved on this computer.") : unsavedSubtitle;
    // The row's state is set as a step of its own, outside the view's update.
    return View(SettingRow {QStringLiteral("key"), title, subtitle, trailing}).onAppear([m, k, outcome] {
        if (!outcome.get())
            QTimer::singleShot(0, QCoreApplication::instance(), [m, k, outcome] { outcome.set(read(*m, k)); });
    });
}

} // namespace ostrel
