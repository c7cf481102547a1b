#pragma once

#include "OstrelCore/Actions/EmailDraft.h"
#include "OstrelCore/Meetings/MeetingNotes.h"
#include "OstrelCore/Models/AIProvider.h"
#include "OstrelCore/Models/AppSettings.h"
#include "OstrelCore/Speech/SarvamSpeech.h"
#include "OstrelCore/Voice/AssistantContext.h"
#include "OstrelCore/Voice/VoiceCommand.h"
#include "OstrelCore/Voice/WeatherLookup.h"
#include "OstrelCore/Web/AIRequest.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>
#include <variant>

namespace ostrel {

class Calendar;
class HTTPClient;
class OnDeviceModel;
class SettingsStore;

// The one place that talks to a language model: spoken questions, one-prompt completions, the
// tasks built on them (interpretation, rewrites, message polish, email drafts, meeting summaries),
// the Hinglish transcription and the connection test. It keeps no state of its own: every call
// reads the settings and the keys afresh. Main thread only; every completion runs once, from the
// event loop, unless the brain is destroyed first.
class AssistantBrain : public QObject {
    Q_OBJECT

public:
    // What a spoken question gave.
    struct Reply {
        enum class Kind { answer, startTimer, unavailable };
        Kind kind = Kind::unavailable;
        QString text; // the answer, or why there is none
        QString source; // for an answer: who gave it
        qint64 minutes = 0; // for a timer

        static Reply answer(QString text, QString source)
        {
            return {Kind::answer, std::move(text), std::move(source), 0};
        }
        static Reply timer(qint64 minutes) { return {Kind::startTimer, {}, {}, minutes}; }
        static Reply unavailable(QString text) { return {Kind::unavailable, std::move(text), {}, 0}; }
        bool operator==(const Reply&) const = default;
    };

    // A model's reply and who gave it.
    struct Completion {
        QString text;
        QString source;
        bool operator==(const Completion&) const = default;
    };
    // No model at all, a reply, or a cloud failure whose message is shown as is.
    using Completed = std::variant<std::monostate, Completion, AIRequest::Failure>;

    struct Environment {
        SettingsStore& store;
        std::function<AppSettings()> settings;
        std::function<void(const std::function<void(AppSettings&)>&)> updateSettings;
        // The day's facts for offline answers.
        std::function<AssistantContext()> context;
        std::function<Calendar()> calendar;
        HTTPClient& http;
        // None: this computer has no on-device model.
        OnDeviceModel* onDevice = nullptr;
        WeatherLookup::Endpoints weather = {};
        QUrl speech = SarvamSpeech::endpoint();
    };

    // Keys the settings store keeps in the keyring, one per AI service ("ai_api_key.anthropic"), so
    // that a key saved for one vendor is never sent to another.
    static QString keyName(AIProvider provider);
    static const QString sharedKeyName;
    static const QString legacyKeyName;
    static const QString speechKeyName;

    // Reads no key yet: the keyring's first answer takes tens of milliseconds, and brains are made
    // during the start.
    explicit AssistantBrain(Environment environment, QObject* parent = nullptr);

    // Moves the older shared and legacy keys to their service, once per brain. Done before the
    // brain first reads a key, or earlier when called.
    void migrateKeys() const;

    void reply(const QString& question, std::function<void(const Reply&)> done);
    // One prompt against the chosen model; `maxTokens` bounds cloud replies only.
    void complete(
        const QString& system, const QString& user, int maxTokens, std::function<void(const Completed&)> done);
    // The dictation to type: rule-cleaned, and corrected by the on-device model when it answers
    // within polishSeconds and keeps the words.
    void polish(const QString& dictated, std::function<void(const QString&)> done);
    void testConnection(std::function<void(const QString&)> done);
    // The state of the on-device model, for the settings page.
    QString onDeviceStatus() const;
    // The key of the remote speech service: its own, or the AI key when the AI service is the same vendor.
    std::optional<QString> speechKey() const;

    void interpret(const QString& utterance, std::function<void(const std::optional<VoiceCommand>&)> done);
    void rewrite(const QString& text, const QString& how, std::function<void(const std::optional<QString>&)> done);
    void polishMessage(const QString& message, std::function<void(const QString&)> done);
    void draftEmail(
        const std::optional<QString>& to, const QString& about, std::function<void(const EmailDraft&)> done);
    static std::optional<EmailDraft> parseEmail(const QString& reply);
    void summarizeMeeting(
        const QString& transcript, std::function<void(const std::optional<MeetingNotes::Summary>&)> done);
    using Transcribed = std::variant<QString, SarvamSpeech::Failure>;
    void transcribeHinglish(const QByteArray& wav, const QString& mode, std::function<void(const Transcribed&)> done);

    // The system text of spoken questions, for the user's locale.
    QString answerPrompt() const;
    // The command an interpretation reply describes, if any.
    static std::optional<VoiceCommand> parseInterpretation(const QString& reply);

    static constexpr int polishMilliseconds = 2500;
    // A cloud summary request carries at most this much transcript; longer ones go in pieces.
    static constexpr qsizetype cloudSummaryLimit = 60'000;
    static constexpr qsizetype onDeviceSummaryLimit = 6'000;

private:
    struct SummaryLimits {
        int single;
        int piece;
        int merge;
    };

    std::optional<QString> storedKey(const QString& name) const;
    std::optional<std::pair<AIProvider, QString>> cloud() const;
    bool onDeviceUsable() const;
    void weather(const QString& question, std::function<void(const Reply&)> done);
    void summarizeInPieces(const QString& transcript, qsizetype pieceSize, SummaryLimits limits,
        std::function<void(const std::optional<MeetingNotes::Summary>&)> done);
    // Runs `call` from the event loop while this brain lives.
    void later(std::function<void()> call);

    Environment m_env;
    mutable bool m_keysMigrated = false;
};

} // namespace ostrel
