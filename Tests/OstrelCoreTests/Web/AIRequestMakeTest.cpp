#include "OstrelCore/Web/AIRequest.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

using namespace ostrel;

namespace {

QJsonObject json(const QByteArray& text)
{
    return QJsonDocument::fromJson(text).object();
}

QString address(const HTTPRequest& request)
{
    return request.request.url().toString(QUrl::FullyEncoded);
}

HTTPRequest make(AIProvider provider, const QString& key = QStringLiteral("k-123"), const QString& model = {},
    const QString& baseURL = {})
{
    return AIRequest::make(provider, key, model, baseURL, QStringLiteral("Be brief."), QStringLiteral("Hi?"), 500);
}

QString failureOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const AIRequest::Failure& failure) {
        return failure.message();
    }
    return QStringLiteral("(no failure)");
}

struct ShapeCase {
    AIProvider provider;
    const char* baseURL;
    const char* address;
    QList<std::pair<QByteArray, QByteArray>> headers;
    QList<QByteArray> absentHeaders;
    const char* body;
};

const char* const chatBody = R"({"model":"%1","max_tokens":500,"messages":[
    {"role":"system","content":"Be brief."},{"role":"user","content":"Hi?"}]})";

} // namespace

TEST(AIRequestMake, EachProviderBuildsItsShape)
{
    const ShapeCase cases[] = {
        {AIProvider::anthropic, "", "https://api.anthropic.com/v1/messages",
            {{"x-api-key", "k-123"}, {"anthropic-version", "2023-06-01"}}, {"Authorization"},
            R"({"model":"claude-haiku-5-5","max_tokens":500,"system":"Be brief.",
             "messages":[{"role":"user","content":"Hi?"}]})"},
        {AIProvider::gemini, "",
            "https://generativelanguage.googleapis.com/v1beta/models/gemini-2.5-flash:generateContent",
            {{"x-goog-api-key", "k-123"}}, {"Authorization"},
            R"({"systemInstruction":{"parts":[{"text":"Be brief."}]},
             "contents":[{"role":"user","parts":[{"text":"Hi?"}]}],
             "generationConfig":{"maxOutputTokens":500}})"},
        {AIProvider::openAI, "", "https://api.openai.com/v1/chat/completions", {{"Authorization", "Bearer k-123"}},
            {"api-subscription-key"}, "gpt-4.1-mini"},
        {AIProvider::sarvam, "", "https://api.sarvam.ai/v1/chat/completions", {{"api-subscription-key", "k-123"}},
            {"Authorization"}, "sarvam-105b-conversations"},
        {AIProvider::openRouter, "", "https://openrouter.ai/api/v1/chat/completions",
            {{"Authorization", "Bearer k-123"}}, {"api-subscription-key"}, "openai/gpt-4.1-mini"},
        // The base address is read only for a custom server.
        {AIProvider::custom, "http://localhost:11434/v1", "http://localhost:11434/v1/chat/completions",
            {{"Authorization", "Bearer k-123"}}, {"api-subscription-key"}, "llama3.2"},
        {AIProvider::openAI, "http://elsewhere.example/v1", "https://api.openai.com/v1/chat/completions",
            {{"Authorization", "Bearer k-123"}}, {}, "gpt-4.1-mini"},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(toString(c.provider).toStdString() + " " + c.baseURL);
        const HTTPRequest request = make(c.provider, QStringLiteral("k-123"), {}, QString::fromUtf8(c.baseURL));
        EXPECT_EQ(address(request), QString::fromUtf8(c.address));
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.request.transferTimeout(), 30'000);
        EXPECT_EQ(request.request.rawHeader("Content-Type"), "application/json");
        for (const auto& [name, value] : c.headers)
            EXPECT_EQ(request.request.rawHeader(name), value) << name.constData();
        for (const QByteArray& name : c.absentHeaders)
            EXPECT_FALSE(request.request.hasRawHeader(name)) << name.constData();

        const QByteArray expectedBody = QByteArray(c.body).startsWith('{')
            ? QByteArray(c.body)
            : QString::fromUtf8(chatBody).arg(QString::fromUtf8(c.body)).toUtf8();
        EXPECT_EQ(json(request.body), json(expectedBody));
        // Compact serialisation: no line breaks between fields.
        EXPECT_FALSE(request.body.contains('\n'));
    }
}

TEST(AIRequestMake, NoProviderMeansNoRequest)
{
    EXPECT_EQ(failureOf([] { make(AIProvider::none); }), "No AI is connected.");
}

TEST(AIRequestMake, TheModelIsTrimmedOrFallsBackToTheDefault)
{
    const std::pair<const char*, const char*> cases[] = {
        {"", "gpt-4.1-mini"},
        {" \t  ", "gpt-4.1-mini"},
        {"  gpt-5 \t", "gpt-5"},
        {"my model", "my model"},
    };
    for (const auto& [model, sent] : cases) {
        const HTTPRequest request = make(AIProvider::openAI, QStringLiteral("k"), QString::fromUtf8(model));
        EXPECT_EQ(json(request.body).value("model").toString(), QString::fromUtf8(sent)) << model;
    }
}

TEST(AIRequestMake, AGeminiModelIsPercentEncodedInThePath)
{
    const std::pair<const char*, const char*> cases[] = {
        {"gemini 2.5/pro?x#y", "gemini%202.5/pro%3Fx%23y"},
        {"models-ü", "models-%C3%BC"},
        {"a:b@c", "a:b@c"},
    };
    for (const auto& [model, path] : cases) {
        const HTTPRequest request = make(AIProvider::gemini, QStringLiteral("k"), QString::fromUtf8(model));
        EXPECT_EQ(address(request),
            "https://generativelanguage.googleapis.com/v1beta/models/" + QString::fromUtf8(path) + ":generateContent");
        EXPECT_EQ(json(request.body).value("model"), QJsonValue(QJsonValue::Undefined));
    }
}

TEST(AIRequestMake, ACustomServerAddressMustBeAWebAddress)
{
    const QString refused
        = QStringLiteral("Add the server address in Settings (for example http://localhost:11434/v1).");
    const std::pair<const char*, const char*> cases[] = {
        {"http://localhost:11434/v1", "http://localhost:11434/v1/chat/completions"},
        {"http://localhost:11434/v1/", "http://localhost:11434/v1/chat/completions"},
        {"http://localhost:11434/v1//", "http://localhost:11434/v1//chat/completions"},
        {" \thttps://llm.lan:8443/api\t ", "https://llm.lan:8443/api/chat/completions"},
        {"HTTP://LocalHost:8080", "http://localhost:8080/chat/completions"},
        {"", nullptr},
        {"   ", nullptr},
        {"localhost:11434/v1", nullptr},
        {"127.0.0.1:8080/v1", nullptr},
        {"ftp://localhost/v1", nullptr},
        {"file:///tmp/server", nullptr},
        {"httpx://localhost/v1", nullptr},
        {"http:///v1", nullptr},
        {"http://local host/v1", nullptr},
    };
    for (const auto& [base, expected] : cases) {
        SCOPED_TRACE(base);
        if (expected) {
            EXPECT_EQ(address(make(AIProvider::custom, {}, {}, QString::fromUtf8(base))), QString::fromUtf8(expected));
        } else {
            EXPECT_EQ(failureOf([base = base] { make(AIProvider::custom, {}, {}, QString::fromUtf8(base)); }), refused);
        }
    }
}

TEST(AIRequestMake, ACustomServerGetsAKeyOnlyWhenThereIsOne)
{
    const QString base = QStringLiteral("http://localhost:11434/v1");
    EXPECT_FALSE(make(AIProvider::custom, QString(), {}, base).request.hasRawHeader("Authorization"));
    EXPECT_EQ(
        make(AIProvider::custom, QStringLiteral("sk-1"), {}, base).request.rawHeader("Authorization"), "Bearer sk-1");
}
