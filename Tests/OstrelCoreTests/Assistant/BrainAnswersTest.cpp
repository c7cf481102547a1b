#include "BrainFixture.h"

#include "Support/QStringPrinter.h"

#include "OstrelCore/Dictation/DictationCleaner.h"

#include <QElapsedTimer>

using namespace ostrel;
using namespace Qt::StringLiterals;

namespace {

const QByteArray pune = R"({"results":[{"name":"Pune","latitude":18.52,"longitude":73.86}]})";
const QByteArray forecast = R"({"current":{"temperature_2m":27.6,"apparent_temperature":30.1,"relative_humidity_2m":74,
    "weather_code":2},"daily":{"temperature_2m_max":[31.2],"temperature_2m_min":[24.8],"precipitation_probability_max":[40]}})";
const QString capabilities
    = u"I can do timers, GST, sums, weather and your day on my own. For other questions, connect "
      u"your AI in Settings › Notch."_s;

using Reply = AssistantBrain::Reply;

class BrainAnswers : public BrainFixture {
protected:
    std::optional<Reply> ask(const QString& question, OnDeviceModel* onDevice = nullptr)
    {
        AssistantBrain& answering = brain(onDevice);
        return await<Reply>([&](auto done) { answering.reply(question, done); });
    }
};

// Offline answers come first: a configured service is never asked what the device can answer.
TEST_F(BrainAnswers, QuickAnswersNeverReachAModel)
{
    LoopbackServer server(chat(u"from the model"_s));
    useServer(server, u"sk-local"_s);
    EXPECT_EQ(ask(u"set a timer for 5 minutes"_s), Reply::timer(5));
    const std::optional<Reply> sum = ask(u"what is 12 plus 30"_s);
    ASSERT_TRUE(sum);
    EXPECT_EQ(sum->kind, Reply::Kind::answer);
    EXPECT_EQ(sum->source, u"On this computer"_s);
    EXPECT_TRUE(server.requests().isEmpty());

    EXPECT_EQ(ask(u"who wrote hamlet"_s), Reply::answer(u"from the model"_s, u"Other"_s));
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(userTextOf(server.requests()[0]), u"who wrote hamlet"_s);
    EXPECT_EQ(maxTokensOf(server.requests()[0]), 500);
    EXPECT_EQ(systemTextOf(server.requests()[0]), brain().answerPrompt());
}

TEST_F(BrainAnswers, WithoutAModelEachQuestionSaysWhy)
{
    LoopbackServer server(LoopbackServer::response(500, R"({"error":{"message":"model is loading"}})"));
    ScriptedModel downloading;
    downloading.state = OnDeviceModel::Availability::modelNotReady;
    ScriptedModel ready;
    ready.answer = u"**Shakespeare**"_s;

    EXPECT_EQ(ask(u"who wrote hamlet"_s), Reply::unavailable(capabilities));
    EXPECT_EQ(ask(u"who wrote hamlet"_s, &downloading),
        Reply::unavailable(u"The on-device model is still downloading. Ask me again in a few minutes."_s));
    EXPECT_EQ(ask(u"who wrote hamlet"_s, &ready), Reply::answer(u"Shakespeare"_s, u"On-device model"_s));

    settings.aiProvider = AIProvider::anthropic; // no key: the cloud gives nothing, the device answers
    EXPECT_EQ(ask(u"who wrote hamlet"_s, &ready), Reply::answer(u"Shakespeare"_s, u"On-device model"_s));

    useServer(server);
    EXPECT_EQ(ask(u"who wrote hamlet"_s, &ready), Reply::unavailable(u"model is loading"_s));
}

TEST_F(BrainAnswers, WeatherQuestionsTakeTheWeatherChain)
{
    LoopbackServer service({LoopbackServer::response(200, pune), LoopbackServer::response(200, forecast)});
    weather = {service.url(u"/v1/search"_s), service.url(u"/v1/forecast"_s)};

    EXPECT_EQ(ask(u"what's the weather in pune"_s),
        Reply::unavailable(
            u"Live weather needs the internet. Turn on Online lookups in Settings › Notch, then ask again."_s));
    EXPECT_TRUE(service.requests().isEmpty());

    settings.onlineAnswers = true;
    EXPECT_EQ(ask(u"what's the weather"_s), Reply::unavailable(u"Which city? Say “weather in Delhi”, for example."_s));
    EXPECT_EQ(ask(u"what's the weather in pune"_s),
        Reply::answer(u"Pune: partly cloudy, 28°C, feels like 30°C. Today 25–31°C, 40% chance of rain. Humid (74%)."_s,
            u"Open-Meteo"_s));
    EXPECT_EQ(service.requests().size(), 2);
}

TEST_F(BrainAnswers, TheAnswerPromptNamesTheCountryAndTheUser)
{
    struct Case {
        QLocale locale;
        QString name;
        QString ending;
    };
    const Case cases[] = {
        {QLocale(QLocale::English, QLocale::India), u""_s, u"The user is in India."_s},
        {QLocale(QLocale::English, QLocale::UnitedKingdom), u"  Ada Lovelace "_s,
            u"The user is in United Kingdom. Their name is Ada."_s},
        {QLocale::c(), u"Ada"_s, u"The user is in India. Their name is Ada."_s},
    };
    for (const Case& c : cases) {
        calendar = Calendar(QTimeZone::utc(), Qt::Monday, c.locale);
        settings.userName = c.name;
        const QString prompt = brain().answerPrompt();
        EXPECT_TRUE(prompt.startsWith(u"You are Bexo, a friendly, knowledgeable assistant. Answer the user's question "
                                      u"directly and correctly in at most three short sentences or a short list."_s));
        EXPECT_TRUE(prompt.endsWith(u"Plain text, no markdown. "_s + c.ending)) << qPrintable(prompt);
    }
}

TEST_F(BrainAnswers, PolishKeepsTheRuleCleanedTextUnlessTheModelAnswersWellAndInTime)
{
    const QString dictated = u"um so i think we should meet at 530 tomorrow"_s;
    const QString cleaned = DictationCleaner::clean(dictated);
    struct Case {
        const char* why;
        QString heard;
        std::optional<QString> answer;
        bool answers;
        QString typed;
        qsizetype asked;
    };
    const Case cases[] = {
        {"three words are never sent", u"see you soon"_s, u"See you soon then, friend."_s, true,
            DictationCleaner::clean(u"see you soon"_s), 0},
        {"a reply that keeps the words", dictated, u"So I think we should meet at 5:30 tomorrow."_s, true,
            u"So I think we should meet at 5:30 tomorrow."_s, 1},
        {"a reply that adds words", dictated,
            u"I think we should all meet for lunch at the cafe at 5:30 tomorrow, okay?"_s, true, cleaned, 1},
        {"a model that fails", dictated, std::nullopt, true, cleaned, 1},
        {"a model that takes too long", dictated, std::nullopt, false, cleaned, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ScriptedModel model;
        model.answer = c.answer;
        model.answers = c.answers;
        AssistantBrain& polishing = brain(&model);
        QElapsedTimer took;
        took.start();
        EXPECT_EQ(await<QString>([&](auto done) { polishing.polish(c.heard, done); }), c.typed);
        EXPECT_EQ(model.prompts.size(), c.asked);
        if (!c.answers) {
            EXPECT_GE(took.elapsed(), AssistantBrain::polishMilliseconds - 50);
        }
    }
    EXPECT_EQ(await<QString>([&](auto done) { brain().polish(dictated, done); }), cleaned) << "no on-device model";
}

TEST_F(BrainAnswers, TheOnDeviceStatusFollowsTheModel)
{
    EXPECT_EQ(brain().onDeviceStatus(), u"No on-device model on Linux"_s);
    ScriptedModel model;
    model.state = OnDeviceModel::Availability::modelNotReady;
    EXPECT_EQ(brain(&model).onDeviceStatus(), u"Downloading…"_s);
    model.state = OnDeviceModel::Availability::available;
    EXPECT_EQ(brain(&model).onDeviceStatus(), u"Ready on this computer"_s);
}

} // namespace
