#include "OstrelCore/Web/AIRequest.h"

#include <gtest/gtest.h>

using namespace ostrel;

namespace {

// The reply text, or the failure's message prefixed with "failure: ".
QString outcome(AIProvider provider, int status, const QByteArray& body)
{
    try {
        return AIRequest::parse(provider, status, body);
    } catch (const AIRequest::Failure& failure) {
        return QStringLiteral("failure: ") + failure.message();
    }
}

struct ParseCase {
    const char* name;
    AIProvider provider;
    int status;
    QByteArray body;
    const char* expected;
};

const char* const emptyReply = "failure: The AI service sent an empty reply.";

} // namespace

TEST(AIRequestParse, SuccessRepliesPerShape)
{
    const ParseCase cases[] = {
        {"anthropic blocks joined, blocks without text skipped", AIProvider::anthropic, 200,
            R"({"content":[{"type":"text","text":"Hello "},{"type":"tool_use","id":"x"},{"text":"there."}]})",
            "Hello there."},
        {"gemini parts joined", AIProvider::gemini, 200,
            R"({"candidates":[{"content":{"parts":[{"text":"It is "},{"text":"sunny."}]}},{"content":{"parts":[{"text":"no"}]}}]})",
            "It is sunny."},
        {"chat completions", AIProvider::openAI, 200,
            R"({"choices":[{"message":{"role":"assistant","content":"Yes."}}]})", "Yes."},
        {"sarvam reads like chat completions", AIProvider::sarvam, 201,
            R"({"choices":[{"message":{"content":"  Haan. \n"}}]})", "Haan."},
        {"thinking and emphasis cleaned", AIProvider::custom, 200,
            R"({"choices":[{"message":{"content":"<think>plan it</think>\n## The **answer**\n\nIs __42__."}}]})",
            "The answer\n\nIs 42."},
        {"only a reasoning block", AIProvider::openRouter, 200,
            R"({"choices":[{"message":{"content":"<think>hmm</think>  "}}]})", emptyReply},
        {"empty choices", AIProvider::openAI, 200, R"({"choices":[]})", emptyReply},
        {"content not text", AIProvider::openAI, 200, R"({"choices":[{"message":{"content":7}}]})", emptyReply},
        {"anthropic without content", AIProvider::anthropic, 200, R"({"id":"m"})", emptyReply},
        {"gemini without candidates", AIProvider::gemini, 200, R"({"candidates":[]})", emptyReply},
        {"not JSON", AIProvider::openAI, 200, "<html>ok</html>", emptyReply},
        {"a JSON array", AIProvider::anthropic, 200, R"([{"text":"hi"}])", emptyReply},
        {"empty body", AIProvider::gemini, 204, "", emptyReply},
    };
    for (const ParseCase& c : cases)
        EXPECT_EQ(outcome(c.provider, c.status, c.body), QString::fromUtf8(c.expected)) << c.name;
}

TEST(AIRequestParse, FailuresPerStatus)
{
    const ParseCase cases[] = {
        {"401", AIProvider::anthropic, 401, R"({"error":{"message":"invalid x-api-key"}})",
            "failure: The API key was refused. Check it in Settings › Notch."},
        {"403", AIProvider::gemini, 403, "", "failure: The API key was refused. Check it in Settings › Notch."},
        {"404 with message", AIProvider::openAI, 404, R"({"error":{"message":"The model `gpt-9` does not exist"}})",
            "failure: That model wasn't found: The model `gpt-9` does not exist. Check the model name in Settings."},
        {"404 without message", AIProvider::custom, 404, "404 page not found",
            "failure: That model wasn't found. Check the model name in Settings."},
        {"429", AIProvider::openRouter, 429, R"({"error":{"message":"Rate limit"}})",
            "failure: The AI service says too many requests or no credit left."},
        {"500 error object", AIProvider::anthropic, 500, R"({"error":{"type":"api_error","message":"Overloaded"}})",
            "failure: Overloaded"},
        {"500 error text", AIProvider::custom, 500, R"({"error":"model is loading"})", "failure: model is loading"},
        {"500 top-level message", AIProvider::sarvam, 500, R"({"message":"Internal error"})",
            "failure: Internal error"},
        {"error object wins over top-level message", AIProvider::openAI, 400,
            R"({"message":"outer","error":{"message":"inner"}})", "failure: inner"},
        {"error object without message falls to top-level", AIProvider::openAI, 400,
            R"({"message":"outer","error":{"code":1}})", "failure: outer"},
        {"blank message counts as none", AIProvider::openAI, 500, R"({"error":{"message":"  "}})",
            "failure: The AI service answered with error 500."},
        {"502 empty body", AIProvider::gemini, 502, "", "failure: The AI service answered with error 502."},
        {"status 0 without body", AIProvider::openAI, 0, "", "failure: The AI service answered with error 0."},
        {"non-JSON error body", AIProvider::anthropic, 503, "<html>Service Unavailable</html>",
            "failure: The AI service answered with error 503."},
        {"a 3xx is no success", AIProvider::openAI, 301, R"({"choices":[{"message":{"content":"x"}}]})",
            "failure: The AI service answered with error 301."},
    };
    for (const ParseCase& c : cases)
        EXPECT_EQ(outcome(c.provider, c.status, c.body), QString::fromUtf8(c.expected)) << c.name;
}

TEST(AIRequestParse, FailuresAreErrorsThatCarryTheirSentence)
{
    const AIRequest::Failure failure(QStringLiteral("The AI service says too many requests or no credit left."));
    EXPECT_STREQ(failure.what(), "The AI service says too many requests or no credit left.");
    EXPECT_EQ(failure, AIRequest::Failure(failure.message()));
    EXPECT_FALSE(failure == AIRequest::Failure(QStringLiteral("Other.")));
}

TEST(AIRequestClean, RemovesReasoningMarkupAndHeadingMarks)
{
    const std::pair<const char*, const char*> cases[] = {
        {"<think>step 1</think>The answer.", "The answer."},
        {"Before <think>a</think>middle<think>b</think> after", "Before middle after"},
        {"Kept <think>never closed\nstill thinking", "Kept"},
        {"<THINK>upper case is text</THINK>", "<THINK>upper case is text</THINK>"},
        {"</think>stray close", "</think>stray close"},
        {"<thi<think>x</think>nk>gone</think>rest", "rest"},
        {"**Bold** and __under__ stay words", "Bold and under stay words"},
        {"***", "*"},
        {"# Title\n## Sub heading\n#hashtag\n #not a heading", "Title\nSub heading\nhashtag\n #not a heading"},
        {"###   ", ""},
        {"First paragraph.\n\nSecond paragraph.", "First paragraph.\n\nSecond paragraph."},
        {"\n\n  Padded. \n\n", "Padded."},
        {"a # b", "a # b"},
        {"", ""},
    };
    for (const auto& [input, expected] : cases)
        EXPECT_EQ(AIRequest::clean(QString::fromUtf8(input)), QString::fromUtf8(expected)) << input;
}
