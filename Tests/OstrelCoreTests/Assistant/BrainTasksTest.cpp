#include "BrainFixture.h"

#include "Support/QStringPrinter.h"

#include "OstrelCore/Dictation/DictationCleaner.h"
#include "OstrelCore/Speech/WAV.h"

using namespace ostrel;
using namespace Qt::StringLiterals;

namespace {

const QString summaryReply = u"SUMMARY:\nWe agreed on the launch.\nACTION ITEMS:\n- Ship it\nKEY POINTS:\n- Friday"_s;

class BrainTasks : public BrainFixture { };

TEST_F(BrainTasks, InterpretationReadsOnlyTheJSONItAsksFor)
{
    using Message = VoiceCommand::Message;
    using Email = VoiceCommand::Email;
    struct Case {
        const char* reply;
        std::optional<VoiceCommand> command;
    };
    const Case cases[] = {
        {R"(Sure! {"action":"message","app":"whatsapp","to":"Riya","text":"running late"} Hope that helps.)",
            Message {MessageApp::whatsapp, u"Riya"_s, u"running late"_s}},
        {R"({"action":"message","app":"messages","to":"","text":""})", Message {MessageApp::messages, {}, {}}},
        {R"({"action":"message","app":"telegram","to":"Mum"})", Message {MessageApp::whatsapp, u"Mum"_s, {}}},
        {R"({"action":"email","app":"yahoo","to":"Sam","text":"the budget"})", Email {{}, u"Sam"_s, u"the budget"_s}},
        {R"({"action":"email","app":"gmail","to":"","text":" q3 "})", Email {EmailApp::gmail, {}, u" q3 "_s}},
        {R"({"action":"open","app":"","to":"","text":"Spotify"})", VoiceCommand::Open {u"Spotify"_s}},
        {R"({"action":"search","app":"","to":"","text":"flights"})", VoiceCommand::Search {{}, u"flights"_s}},
        {R"({"action":"email","app":"mail","to":"Sam","text":""})", std::nullopt},
        {R"({"action":"open","text":""})", std::nullopt},
        {R"({"action":"none","text":"hello"})", std::nullopt},
        {R"({"action":"Open","text":"Spotify"})", std::nullopt},
        {R"({"action":"message","to":null,"text":"hi"})", std::nullopt},
        {R"(} backwards {"action":"open")", std::nullopt},
        {R"(no json at all)", std::nullopt},
        {R"({"action":"open","text":"Spotify",})", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AssistantBrain::parseInterpretation(QString::fromUtf8(c.reply)), c.command) << c.reply;
}

TEST_F(BrainTasks, InterpretationAsksOnlyAboutActionWords)
{
    LoopbackServer server(chat(uR"({"action":"open","app":"","to":"","text":"Spotify"})"_s));
    useServer(server);
    using Interpreted = std::optional<VoiceCommand>;
    EXPECT_EQ(await<Interpreted>([&](auto done) { brain().interpret(u"how tall is everest"_s, done); }),
        std::make_optional<Interpreted>(std::nullopt));
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_EQ(await<Interpreted>([&](auto done) { brain().interpret(u"Could you LAUNCH Spotify"_s, done); }),
        Interpreted {VoiceCommand::Open {u"Spotify"_s}});
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(userTextOf(server.requests()[0]), u"Could you LAUNCH Spotify"_s);
    EXPECT_EQ(maxTokensOf(server.requests()[0]), 200);
    EXPECT_TRUE(systemTextOf(server.requests()[0]).startsWith(u"Decide if the user's request is an action."_s));

    settings.aiProvider = AIProvider::none;
    EXPECT_EQ(await<Interpreted>([&](auto done) { brain().interpret(u"open spotify"_s, done); }),
        std::make_optional<Interpreted>(std::nullopt));
}

TEST_F(BrainTasks, RewritesFallBackToTheRulesOnlyForGrammar)
{
    const QString text = u"um i think its fine"_s;
    using Rewritten = std::optional<QString>;
    EXPECT_EQ(await<Rewritten>([&](auto done) { brain().rewrite(text, u"Fix grammar and spelling."_s, done); }),
        Rewritten {DictationCleaner::clean(text)});
    EXPECT_EQ(await<Rewritten>([&](auto done) { brain().rewrite(text, u"Make it formal."_s, done); }),
        std::make_optional<Rewritten>(std::nullopt));

    LoopbackServer server(chat(u"I think it is fine."_s));
    useServer(server);
    EXPECT_EQ(await<Rewritten>([&](auto done) { brain().rewrite(text, u"Make it formal."_s, done); }),
        Rewritten {u"I think it is fine."_s});
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(systemTextOf(server.requests()[0]),
        u"You edit text. Make it formal. Reply with the edited text only: no quotes, no explanations."_s);
    EXPECT_EQ(maxTokensOf(server.requests()[0]), 800);
}

TEST_F(BrainTasks, AMessageIsPolishedOnlyWhenTheReplyStaysClose)
{
    const QString message = u"im running abit late sorry"_s; // 26 characters
    LoopbackServer server(
        {chat(u"I'm running a bit late, sorry."_s), chat(QString(47, u'x')), chat(QString(46, u'x'))});
    useServer(server);
    const auto polish
        = [&](const QString& text) { return await<QString>([&](auto done) { brain().polishMessage(text, done); }); };
    EXPECT_EQ(polish(u"on my way"_s), u"on my way"_s);
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_EQ(polish(message), u"I'm running a bit late, sorry."_s);
    EXPECT_EQ(polish(message), message) << "1.8 times as long";
    EXPECT_EQ(polish(message), QString(46, u'x'));
    EXPECT_EQ(maxTokensOf(server.requests()[0]), 300);
}

TEST_F(BrainTasks, EmailDraftsComeFromTheModelOrThePlainForm)
{
    settings.userName = u"Ada Lovelace"_s;
    LoopbackServer server({chat(u"subject: Budget review\nbody:\nHi Sam,\n\nCan we meet?\n\nThanks,\nAda"_s),
        chat(u"Here is your email without markers."_s)});
    useServer(server);
    EXPECT_EQ(await<EmailDraft>([&](auto done) { brain().draftEmail(u"Sam"_s, u"the budget"_s, done); }),
        (EmailDraft {u"Budget review"_s, u"Hi Sam,\n\nCan we meet?\n\nThanks,\nAda"_s}));
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(userTextOf(server.requests()[0]), u"Write an email to Sam about: the budget"_s);
    EXPECT_TRUE(systemTextOf(server.requests()[0]).endsWith(u"<email body with greeting and sign-off, signed Ada>"_s));
    EXPECT_EQ(maxTokensOf(server.requests()[0]), 600);

    EXPECT_EQ(await<EmailDraft>([&](auto done) { brain().draftEmail(std::nullopt, u"the budget"_s, done); }),
        EmailDraft::plain(std::nullopt, u"the budget"_s, u"Ada"_s));
    settings.aiProvider = AIProvider::none;
    settings.userName.clear();
    const std::optional<EmailDraft> plain
        = await<EmailDraft>([&](auto done) { brain().draftEmail(std::nullopt, u"the budget."_s, done); });
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->subject, u"the budget"_s);
    EXPECT_TRUE(plain->body.startsWith(u"Hi,"_s));
    EXPECT_TRUE(plain->body.endsWith(u"\nThanks,"_s));
}

TEST_F(BrainTasks, ParseEmailNeedsBothMarkersInOrder)
{
    struct Case {
        QString reply;
        std::optional<EmailDraft> draft;
    };
    const Case cases[] = {
        {u"SUBJECT: Hi\nBODY:\nText"_s, EmailDraft {u"Hi"_s, u"Text"_s}},
        {u"Sure.\nsubject:  Lunch \n body: \n Let's eat. \n"_s, EmailDraft {u"Lunch"_s, u"Let's eat."_s}},
        {u"BODY: Text\nSUBJECT: Hi"_s, std::nullopt},
        {u"SUBJECT: Hi\nBODY:\n  "_s, std::nullopt},
        {u"SUBJECT:\nBODY: Text"_s, std::nullopt},
        {u"Hi there"_s, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AssistantBrain::parseEmail(c.reply), c.draft) << qPrintable(c.reply);
}

// A long meeting is summarised in pieces and merged, never cut short.
TEST_F(BrainTasks, ALongMeetingIsSummarisedInPiecesThenMerged)
{
    const QString line = u"You (0:01): "_s + QString(88, u'a');
    QStringList lines;
    for (int i = 0; i < 1500; ++i)
        lines.append(line);
    const QString transcript = lines.join(u'\n'); // about 150,000 characters
    LoopbackServer server({chat(u"notes one"_s), chat(u"notes two"_s), chat(u"notes three"_s), chat(summaryReply)});
    useServer(server);
    using Summarised = std::optional<MeetingNotes::Summary>;
    EXPECT_EQ(await<Summarised>([&](auto done) { brain().summarizeMeeting(transcript, done); }),
        MeetingNotes::parseSummary(summaryReply));

    const QList<LoopbackServer::Request>& requests = server.requests();
    ASSERT_EQ(requests.size(), 4);
    qsizetype sent = 0;
    for (int i = 0; i < 3; ++i) {
        const QString user = userTextOf(requests[i]);
        EXPECT_TRUE(user.startsWith(u"Part %1 of 3 of one meeting:\n"_s.arg(i + 1))) << qPrintable(user.left(40));
        EXPECT_LE(user.size(), AssistantBrain::cloudSummaryLimit + 40);
        EXPECT_EQ(maxTokensOf(requests[i]), 1000);
        sent += user.count(line);
    }
    EXPECT_EQ(sent, 1500) << "every line reaches a piece";
    EXPECT_EQ(userTextOf(requests[3]), u"notes one\n\nnotes two\n\nnotes three"_s);
    EXPECT_TRUE(
        systemTextOf(requests[3]).endsWith(u"These are notes from consecutive parts of one meeting; merge them."_s));
}

TEST_F(BrainTasks, ShortMeetingsTakeOneRequestAndNoModelGivesNothing)
{
    using Summarised = std::optional<MeetingNotes::Summary>;
    const QString transcript = u"You (0:01): let's ship on Friday"_s;
    EXPECT_EQ(await<Summarised>([&](auto done) { brain().summarizeMeeting(transcript, done); }),
        std::make_optional<Summarised>(std::nullopt));

    LoopbackServer server(chat(summaryReply));
    useServer(server);
    EXPECT_EQ(await<Summarised>([&](auto done) { brain().summarizeMeeting(transcript, done); }),
        MeetingNotes::parseSummary(summaryReply));
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(userTextOf(server.requests()[0]), transcript);
    EXPECT_EQ(systemTextOf(server.requests()[0]), MeetingNotes::summaryInstructions());

    // On the device: pieces of 6000 characters, a skipped piece, then the merge.
    settings.aiProvider = AIProvider::none;
    ScriptedModel model;
    model.answer = summaryReply;
    const QString longer = QStringList(80, u"Others (1:00): "_s + QString(100, u'b')).join(u'\n');
    EXPECT_EQ(await<Summarised>([&](auto done) { brain(&model).summarizeMeeting(longer, done); }),
        MeetingNotes::parseSummary(summaryReply));
    EXPECT_EQ(model.prompts.size(), MeetingNotes::chunks(longer, AssistantBrain::onDeviceSummaryLimit).size() + 1);
}

TEST_F(BrainTasks, HinglishNeedsASpeechKeyAndSendsTheRecording)
{
    LoopbackServer server(LoopbackServer::response(200, R"({"transcript":" kal milte hain "})"));
    speech = server.url(u"/speech-to-text"_s);
    const QByteArray wav = WAV::encode(QByteArray(3200, '\x01'), 16'000);
    using Transcribed = AssistantBrain::Transcribed;
    const auto transcribe
        = [&] { return await<Transcribed>([&](auto done) { brain().transcribeHinglish(wav, u"translit"_s, done); }); };

    settings.aiProvider = AIProvider::openAI;
    secrets.setSecret(AssistantBrain::keyName(AIProvider::openAI), u"sk-oai"_s);
    EXPECT_EQ(transcribe(),
        Transcribed {SarvamSpeech::Failure(u"Add your Sarvam key in Settings › Notch to use Hinglish."_s)});
    EXPECT_TRUE(server.requests().isEmpty());

    secrets.setSecret(u"sarvam_speech_key"_s, u"sk-speech"_s);
    const std::optional<Transcribed> heard = transcribe();
    ASSERT_TRUE(heard && std::holds_alternative<QString>(*heard));
    EXPECT_EQ(std::get<QString>(*heard), SarvamSpeech::parse(200, R"({"transcript":" kal milte hain "})"));
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests()[0].headers.value("api-subscription-key"), "sk-speech");
    EXPECT_TRUE(server.requests()[0].body.contains(wav));
}

} // namespace
