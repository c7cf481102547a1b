#include "OstrelCore/Assistant/AssistantBrain.h"

#include "OstrelCore/Assistant/UtteranceRules.h"
#include "OstrelCore/Dictation/DictationCleaner.h"
#include "OstrelCore/Support/UUIDText.h"
#include "OstrelCore/Web/HTTPClient.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <memory>

namespace ostrel {

namespace {

const QStringList triggerWords = {
    QStringLiteral("message"),
    QStringLiteral("whatsapp"),
    QStringLiteral("mail"),
    QStringLiteral("email"),
    QStringLiteral("open"),
    QStringLiteral("send"),
    QStringLiteral("search"),
    QStringLiteral("draft"),
    QStringLiteral("text"),
    QStringLiteral("launch"),
    QStringLiteral("write"),
};

const QString interpretInstructions = QStringLiteral(
    "Decide if the user's request is an action. Reply with one line of JSON only, no prose:\n"
    R"({"action":"message|email|open|search|none","app":"whatsapp|messages|mail|gmail|outlook|","to":"<person or empty>","text":"<message text, or email topic, or search query, or app name>"})");

const QString messageInstructions = QStringLiteral(
    "Fix the grammar, spelling and punctuation of this chat message. Keep the sender's words, tone and language; "
    "don't add greetings or sign-offs. Reply with the message only.");

std::optional<QString> replyText(const AssistantBrain::Completed& completed)
{
    if (const auto* answer = std::get_if<AssistantBrain::Completion>(&completed))
        return answer->text;
    return std::nullopt;
}

// A summary made piece by piece: one request per piece in order, then one that merges the notes kept.
struct SummaryRun {
    QStringList pieces;
    QStringList notes;
    qsizetype next = 0;
    int pieceLimit = 0;
    int mergeLimit = 0;
    std::function<void(const std::optional<MeetingNotes::Summary>&)> done;
};

void readSummary(const AssistantBrain::Completed& completed,
    const std::function<void(const std::optional<MeetingNotes::Summary>&)>& done)
{
    const std::optional<QString> reply = replyText(completed);
    done(reply ? MeetingNotes::parseSummary(*reply) : std::nullopt);
}

void nextPiece(const QPointer<AssistantBrain>& brain, const std::shared_ptr<SummaryRun>& run)
{
    if (!brain)
        return;
    const QString& system = MeetingNotes::summaryInstructions();
    if (run->next == run->pieces.size()) {
        if (run->notes.isEmpty())
            return run->done(std::nullopt);
        return brain->complete(
            system + QStringLiteral(" These are notes from consecutive parts of one meeting; merge them."),
            run->notes.join(QStringLiteral("\n\n")), run->mergeLimit,
            [done = run->done](const AssistantBrain::Completed& completed) { readSummary(completed, done); });
    }
    const qsizetype index = run->next++;
    const QString user = QStringLiteral("Part %1 of %2 of one meeting:\n").arg(index + 1).arg(run->pieces.size())
        + run->pieces.at(index);
    brain->complete(system, user, run->pieceLimit, [brain, run](const AssistantBrain::Completed& completed) {
        if (const std::optional<QString> reply = replyText(completed))
            run->notes.append(*reply);
        nextPiece(brain, run);
    });
}

} // namespace

std::optional<VoiceCommand> AssistantBrain::parseInterpretation(const QString& reply)
{
    const qsizetype open = reply.indexOf(u'{');
    const qsizetype close = reply.lastIndexOf(u'}');
    if (open < 0 || close < open)
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(reply.mid(open, close - open + 1).toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    for (const QJsonValue& value : object) {
        if (!value.isString())
            return std::nullopt;
    }
    const QString to = object.value(u"to").toString();
    const std::optional<QString> recipient = to.isEmpty() ? std::nullopt : std::optional(to);
    const QString text = object.value(u"text").toString();
    const QString action = object.value(u"action").toString();
    const QString app = object.value(u"app").toString();

    if (action == u"message")
        return VoiceCommand::Message {app == u"messages" ? MessageApp::messages : MessageApp::whatsapp, recipient,
            text.isEmpty() ? std::nullopt : std::optional(text)};
    if (text.isEmpty())
        return std::nullopt;
    if (action == u"email")
        return VoiceCommand::Email {fromString<EmailApp>(app), recipient, text};
    if (action == u"open")
        return VoiceCommand::Open {text};
    if (action == u"search")
        return VoiceCommand::Search {std::nullopt, text};
    return std::nullopt;
}

void AssistantBrain::interpret(const QString& utterance, std::function<void(const std::optional<VoiceCommand>&)> done)
{
    const QString lowered = utterance.toLower();
    const bool triggered = std::any_of(
        triggerWords.begin(), triggerWords.end(), [&](const QString& word) { return lowered.contains(word); });
    if (!triggered || (!cloud() && !onDeviceUsable()))
        return later([done] { done(std::nullopt); });
    complete(interpretInstructions, utterance, 200, [done](const Completed& completed) {
        const std::optional<QString> reply = replyText(completed);
        done(reply ? parseInterpretation(*reply) : std::nullopt);
    });
}

void AssistantBrain::rewrite(
    const QString& text, const QString& how, std::function<void(const std::optional<QString>&)> done)
{
    const QString system = QStringLiteral("You edit text. ") + how
        + QStringLiteral(" Reply with the edited text only: no quotes, no explanations.");
    complete(system, text, 800, [text, how, done](const Completed& completed) {
        if (const std::optional<QString> reply = replyText(completed))
            return done(reply);
        done(how.startsWith(QStringLiteral("Fix grammar")) ? std::optional(DictationCleaner::clean(text))
                                                           : std::nullopt);
    });
}

void AssistantBrain::polishMessage(const QString& message, std::function<void(const QString&)> done)
{
    if (UtteranceRules::wordCount(message) < 4)
        return later([done, message] { done(message); });
    complete(messageInstructions, message, 300, [message, done](const Completed& completed) {
        const std::optional<QString> reply = replyText(completed);
        // A reply much longer than the message added something the sender never said.
        done(reply && reply->size() < 1.8 * message.size() ? *reply : message);
    });
}

std::optional<EmailDraft> AssistantBrain::parseEmail(const QString& reply)
{
    static const QString subjectMark = QStringLiteral("SUBJECT:");
    static const QString bodyMark = QStringLiteral("BODY:");
    const qsizetype subjectAt = reply.indexOf(subjectMark, 0, Qt::CaseInsensitive);
    if (subjectAt < 0)
        return std::nullopt;
    const qsizetype subjectEnd = subjectAt + subjectMark.size();
    const qsizetype bodyAt = reply.indexOf(bodyMark, subjectEnd, Qt::CaseInsensitive);
    if (bodyAt < 0)
        return std::nullopt;
    const QString subject = reply.mid(subjectEnd, bodyAt - subjectEnd).trimmed();
    const QString body = reply.mid(bodyAt + bodyMark.size()).trimmed();
    if (subject.isEmpty() || body.isEmpty())
        return std::nullopt;
    return EmailDraft {subject, body};
}

void AssistantBrain::draftEmail(
    const std::optional<QString>& to, const QString& about, std::function<void(const EmailDraft&)> done)
{
    const QString firstName = m_env.settings().firstName();
    const QString system = QStringLiteral("You write short, clear, friendly professional emails. Reply in exactly this "
                                          "format and nothing else:\nSUBJECT: <subject line>\nBODY:\n<email body with "
                                          "greeting and sign-off")
        + (firstName.isEmpty() ? QString() : QStringLiteral(", signed ") + firstName) + u'>';
    const QString user = QStringLiteral("Write an email") + (to ? QStringLiteral(" to ") + *to : QString())
        + QStringLiteral(" about: ") + about;
    complete(system, user, 600, [to, about, firstName, done](const Completed& completed) {
        const std::optional<QString> reply = replyText(completed);
        const std::optional<EmailDraft> drafted = reply ? parseEmail(*reply) : std::nullopt;
        done(drafted ? *drafted : EmailDraft::plain(to, about, firstName));
    });
}

void AssistantBrain::summarizeMeeting(
    const QString& transcript, std::function<void(const std::optional<MeetingNotes::Summary>&)> done)
{
    // A long meeting goes in pieces that are merged, never cut: its end matters as much as its start.
    if (cloud())
        return summarizeInPieces(transcript, cloudSummaryLimit, {1000, 1000, 1000}, std::move(done));
    if (onDeviceUsable())
        return summarizeInPieces(transcript, onDeviceSummaryLimit, {800, 600, 900}, std::move(done));
    later([done] { done(std::nullopt); });
}

void AssistantBrain::summarizeInPieces(const QString& transcript, qsizetype pieceSize, SummaryLimits limits,
    std::function<void(const std::optional<MeetingNotes::Summary>&)> done)
{
    const QStringList pieces = MeetingNotes::chunks(transcript, pieceSize);
    if (pieces.size() <= 1)
        return complete(MeetingNotes::summaryInstructions(), transcript, limits.single,
            [done](const Completed& completed) { readSummary(completed, done); });

    auto run = std::make_shared<SummaryRun>(SummaryRun {pieces, {}, 0, limits.piece, limits.merge, std::move(done)});
    nextPiece(QPointer<AssistantBrain>(this), run);
}

void AssistantBrain::transcribeHinglish(
    const QByteArray& wav, const QString& mode, std::function<void(const Transcribed&)> done)
{
    const std::optional<QString> key = speechKey();
    if (!key)
        return later([done] {
            done(SarvamSpeech::Failure(QStringLiteral("Add your Sarvam key in Settings › Notch to use Hinglish.")));
        });
    HTTPRequest request = SarvamSpeech::request(wav, *key, mode, QStringLiteral("tavrin-") + newUUIDText());
    request.request.setUrl(m_env.speech);
    QPointer<AssistantBrain> self(this);
    m_env.http.send(request, [self, done](const HTTPClient::Result& result) {
        if (!self)
            return;
        if (result.outcome != HTTPClient::Result::Outcome::answered)
            return done(SarvamSpeech::Failure(result.description));
        try {
            done(SarvamSpeech::parse(result.status, result.body));
        } catch (const SarvamSpeech::Failure& failure) {
            done(failure);
        }
    });
}

} // namespace ostrel
