#include "OstrelCore/Assistant/AssistantBrain.h"

#include "OstrelCore/Assistant/AnswerSource.h"
#include "OstrelCore/Assistant/OnDeviceModel.h"
#include "OstrelCore/Assistant/UtteranceRules.h"
#include "OstrelCore/Dictation/DictationCleaner.h"
#include "OstrelCore/Persistence/SettingsStore.h"
#include "OstrelCore/Support/Calendar.h"
#include "OstrelCore/Voice/QuickAnswers.h"
#include "OstrelCore/Voice/WeatherQuery.h"
#include "OstrelCore/Web/HTTPClient.h"
#include "OstrelCore/Web/ServerAddress.h"

#include <QLocale>
#include <QMetaObject>
#include <QTimer>

#include <memory>

namespace ostrel {

namespace {

const QString polishInstructions = QStringLiteral(
    "You fix dictated text. Correct grammar, punctuation and obvious speech-to-text mistakes. If the speaker "
    "corrected themselves, keep only the correction. Keep their words, tone and language. Reply with the fixed "
    "text only, nothing else.");

// The part of a provider's label before " (": "Claude (Anthropic)" answers as "Claude".
QString sourceName(AIProvider provider)
{
    const QString full = label(provider);
    const qsizetype bracket = full.indexOf(QStringLiteral(" ("));
    return bracket < 0 ? full : full.left(bracket);
}

// A key travels in clear over plain http; only a server on this computer may get it that way.
bool carriesKeySafely(const HTTPRequest& request, const QString& key)
{
    return key.isEmpty() || ServerAddress::keepsKeysPrivate(request.request.url().toString());
}

} // namespace

const QString AssistantBrain::sharedKeyName = QStringLiteral("ai_api_key");
const QString AssistantBrain::legacyKeyName = QStringLiteral("sarvam_api_key");
const QString AssistantBrain::speechKeyName = QStringLiteral("sarvam_speech_key");

QString AssistantBrain::keyName(AIProvider provider)
{
    return sharedKeyName + u'.' + toString(provider);
}

AssistantBrain::AssistantBrain(Environment environment, QObject* parent)
    : QObject(parent)
    , m_env(std::move(environment))
{
}

void AssistantBrain::later(std::function<void()> call)
{
    QMetaObject::invokeMethod(this, std::move(call), Qt::QueuedConnection);
}

std::optional<QString> AssistantBrain::storedKey(const QString& name) const
{
    migrateKeys();
    try {
        const std::optional<QString> value = m_env.store.string(name);
        const QString trimmed = value ? value->trimmed() : QString();
        return trimmed.isEmpty() ? std::nullopt : std::optional(trimmed);
    } catch (const std::exception&) {
        return std::nullopt; // an unreadable store or keyring counts as no key
    }
}

void AssistantBrain::migrateKeys() const
{
    if (m_keysMigrated)
        return;
    // Set first: the reads below come back through storedKey.
    m_keysMigrated = true;
    // The old name goes only once the keyring kept the key under the new one (none: only the old
    // name goes); a key the keyring refused is left for the next brain to move.
    SettingsStore& store = m_env.store;
    const auto move = [&store](const QString& from, const std::optional<QString>& value, const QString& to) {
        if (!value) {
            store.setServiceKey(from, std::nullopt, {});
            return;
        }
        store.setServiceKey(to, value, [&store, from](const std::optional<QString>& problem) {
            if (!problem)
                store.setServiceKey(from, std::nullopt, {});
        });
    };
    const AIProvider provider = m_env.settings().aiProvider;

    // The one key of earlier builds belongs to the service that was chosen when it was saved.
    // Without one, nobody knows its service: kept, it would go to whichever came next.
    if (const std::optional<QString> shared = storedKey(sharedKeyName)) {
        const bool keep = provider != AIProvider::none && !storedKey(keyName(provider));
        move(sharedKeyName, keep ? shared : std::nullopt, keyName(provider));
    }

    std::optional<QString> legacy;
    try {
        legacy = m_env.store.string(legacyKeyName);
    } catch (const std::exception&) {
        return;
    }
    if (!legacy || legacy->isEmpty())
        return;
    if (provider == AIProvider::none && !storedKey(keyName(AIProvider::sarvam))) {
        move(legacyKeyName, legacy, keyName(AIProvider::sarvam));
        m_env.updateSettings([](AppSettings& settings) { settings.aiProvider = AIProvider::sarvam; });
    } else {
        move(legacyKeyName, std::nullopt, QString());
    }
}

std::optional<std::pair<AIProvider, QString>> AssistantBrain::cloud() const
{
    const AIProvider provider = m_env.settings().aiProvider;
    if (provider == AIProvider::none)
        return std::nullopt;
    const std::optional<QString> key = storedKey(keyName(provider));
    if (!key && needsKey(provider))
        return std::nullopt;
    return std::pair(provider, key.value_or(QString()));
}

bool AssistantBrain::onDeviceUsable() const
{
    return m_env.onDevice && m_env.onDevice->availability() == OnDeviceModel::Availability::available;
}

std::optional<QString> AssistantBrain::speechKey() const
{
    if (std::optional<QString> own = storedKey(speechKeyName))
        return own;
    const AIProvider provider = m_env.settings().aiProvider;
    return provider == AIProvider::sarvam ? storedKey(keyName(provider)) : std::nullopt;
}

void AssistantBrain::complete(
    const QString& system, const QString& user, int maxTokens, std::function<void(const Completed&)> done)
{
    if (const auto chosen = cloud()) {
        const auto [provider, key] = *chosen;
        const AppSettings settings = m_env.settings();
        HTTPRequest request;
        try {
            request = AIRequest::make(provider, key, settings.aiModel, settings.aiBaseURL, system, user, maxTokens);
        } catch (const AIRequest::Failure& failure) {
            return later([done, failure] { done(failure); });
        }
        if (!carriesKeySafely(request, key)) {
            const AIRequest::Failure refused(QStringLiteral("Your API key is only sent over https, or to a server on "
                                                            "this computer. Use an https address in Settings."));
            return later([done, refused] { done(refused); });
        }
        QPointer<AssistantBrain> self(this);
        m_env.http.send(request, [self, provider, done](const HTTPClient::Result& result) {
            if (!self)
                return;
            if (result.outcome != HTTPClient::Result::Outcome::answered)
                return done(AIRequest::Failure(
                    QStringLiteral("Couldn't reach ") + label(provider) + QStringLiteral(": ") + result.description));
            try {
                done(Completion {AIRequest::parse(provider, result.status, result.body), sourceName(provider)});
            } catch (const AIRequest::Failure& failure) {
                done(failure);
            }
        });
        return;
    }
    if (!onDeviceUsable())
        return later([done] { done(std::monostate {}); });
    QPointer<AssistantBrain> self(this);
    m_env.onDevice->respond(system, user, [self, done](const std::optional<QString>& response) {
        if (!self)
            return;
        const QString text = response ? AIRequest::clean(*response) : QString();
        if (text.isEmpty())
            return done(std::monostate {});
        done(Completion {text, AnswerSource::onDeviceModel});
    });
}

void AssistantBrain::reply(const QString& question, std::function<void(const Reply&)> done)
{
    const Calendar calendar = m_env.calendar();
    if (const std::optional<QuickAnswer> quick
        = QuickAnswers::answer(question, m_env.context(), calendar, calendar.locale())) {
        const Reply answer = quick->kind == QuickAnswer::Kind::startTimer
            ? Reply::timer(quick->minutes)
            : Reply::answer(quick->text, AnswerSource::thisComputer);
        return later([done, answer] { done(answer); });
    }
    if (WeatherQuery::isWeather(question))
        return weather(question, std::move(done));

    const OnDeviceModel* onDevice = m_env.onDevice;
    complete(answerPrompt(), question, 500, [onDevice, done](const Completed& completed) {
        if (const auto* failure = std::get_if<AIRequest::Failure>(&completed))
            return done(Reply::unavailable(failure->message()));
        if (const auto* answer = std::get_if<Completion>(&completed))
            return done(Reply::answer(answer->text, answer->source));
        if (onDevice && onDevice->availability() == OnDeviceModel::Availability::modelNotReady)
            return done(Reply::unavailable(
                QStringLiteral("The on-device model is still downloading. Ask me again in a few minutes.")));
        done(Reply::unavailable(QStringLiteral("I can do timers, GST, sums, weather and your day on my own. For other "
                                               "questions, connect your AI in Settings › Notch.")));
    });
}

void AssistantBrain::weather(const QString& question, std::function<void(const Reply&)> done)
{
    if (!m_env.settings().onlineAnswers)
        return later([done] {
            done(Reply::unavailable(QStringLiteral(
                "Live weather needs the internet. Turn on Online lookups in Settings › Notch, then ask again.")));
        });
    const std::optional<QString> city = WeatherQuery::city(question);
    if (!city)
        return later(
            [done] { done(Reply::unavailable(QStringLiteral("Which city? Say “weather in Delhi”, for example."))); });
    QPointer<AssistantBrain> self(this);
    WeatherLookup(m_env.http, m_env.weather).lookUp(*city, [self, done](const WeatherLookup::Result& result) {
        if (!self)
            return;
        if (const auto* failure = std::get_if<WeatherLookup::Failure>(&result))
            return done(Reply::unavailable(failure->message()));
        done(Reply::answer(std::get<QString>(result), QStringLiteral("Open-Meteo")));
    });
}

QString AssistantBrain::answerPrompt() const
{
    const QLocale locale = m_env.calendar().locale();
    const QString region = locale.territory() == QLocale::AnyTerritory ? QString() : locale.nativeTerritoryName();
    const QString country = region.isEmpty() ? QStringLiteral("India") : region;
    QString prompt
        = QStringLiteral("You are Bexo, a friendly, knowledgeable assistant. Answer the user's question directly "
                         "and correctly in at most three short sentences or a short list. Plain text, no "
                         "markdown. The user is in ")
        + country + u'.';
    const QString firstName = m_env.settings().firstName();
    if (!firstName.isEmpty())
        prompt += QStringLiteral(" Their name is ") + firstName + u'.';
    return prompt;
}

void AssistantBrain::polish(const QString& dictated, std::function<void(const QString&)> done)
{
    const QString cleaned = DictationCleaner::clean(dictated);
    if (!onDeviceUsable() || UtteranceRules::wordCount(cleaned) < 4)
        return later([done, cleaned] { done(cleaned); });

    // Dictation never waits long on the model: whichever of the answer and the time limit comes
    // first decides, and the other is ignored.
    auto settled = std::make_shared<bool>(false);
    QPointer<AssistantBrain> self(this);
    QTimer::singleShot(polishMilliseconds, Qt::PreciseTimer, this, [settled, done, cleaned] {
        if (std::exchange(*settled, true))
            return;
        done(cleaned);
    });
    m_env.onDevice->respond(
        polishInstructions, cleaned, [self, settled, done, cleaned](const std::optional<QString>& response) {
            if (!self || std::exchange(*settled, true))
                return;
            const QString fixed = response ? AIRequest::clean(*response) : QString();
            done(!fixed.isEmpty() && DictationCleaner::keepsWords(cleaned, fixed) ? fixed : cleaned);
        });
}

void AssistantBrain::testConnection(std::function<void(const QString&)> done)
{
    if (!cloud()) {
        const QString why = needsKey(m_env.settings().aiProvider) ? QStringLiteral("Add your API key first.")
                                                                  : QStringLiteral("Choose a service first.");
        return later([done, why] { done(why); });
    }
    // Named as the settings name the service that was asked.
    const QString provider = label(m_env.settings().aiProvider);
    complete(QStringLiteral("Reply with the single word: Connected"), QStringLiteral("Test"), 20,
        [done, provider](const Completed& completed) {
            if (const auto* failure = std::get_if<AIRequest::Failure>(&completed))
                return done(failure->message());
            if (const auto* answer = std::get_if<Completion>(&completed))
                return done(provider + QStringLiteral(" answered: ") + answer->text.left(40));
            done(QStringLiteral("No answer."));
        });
}

QString AssistantBrain::onDeviceStatus() const
{
    if (!m_env.onDevice)
        return QStringLiteral("No on-device model on Linux");
    switch (m_env.onDevice->availability()) {
    case OnDeviceModel::Availability::available: return QStringLiteral("Ready on this computer");
    case OnDeviceModel::Availability::deviceNotEligible: return QStringLiteral("This computer doesn't support it");
    case OnDeviceModel::Availability::notEnabled: return QStringLiteral("Turned off in the system settings");
    case OnDeviceModel::Availability::modelNotReady: return QStringLiteral("Downloading…");
    case OnDeviceModel::Availability::unavailable: break;
    }
    return QStringLiteral("Not available");
}

} // namespace ostrel
