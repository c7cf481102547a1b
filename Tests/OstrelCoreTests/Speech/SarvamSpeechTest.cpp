#include "OstrelCore/Speech/SarvamSpeech.h"

#include <gtest/gtest.h>

using namespace ostrel;

TEST(SarvamSpeech, RequestIsTheMultipartFormByteForByte)
{
    // Bytes that would confuse a text-based builder: NUL, CR LF and a lone boundary-like dash run.
    const QByteArray wav("RIFF\0\x01\r\n--x\xff", 12);
    const HTTPRequest request = SarvamSpeech::request(
        wav, QStringLiteral("sk-speech"), QStringLiteral("translit"), QStringLiteral("tavrin-1234"));

    const QByteArray expected = QByteArray("--tavrin-1234\r\n"
                                           "Content-Disposition: form-data; name=\"model\"\r\n\r\n"
                                           "saaras:v3\r\n"
                                           "--tavrin-1234\r\n"
                                           "Content-Disposition: form-data; name=\"mode\"\r\n\r\n"
                                           "translit\r\n"
                                           "--tavrin-1234\r\n"
                                           "Content-Disposition: form-data; name=\"language_code\"\r\n\r\n"
                                           "unknown\r\n"
                                           "--tavrin-1234\r\n"
                                           "Content-Disposition: form-data; name=\"file\"; filename=\"speech.wav\"\r\n"
                                           "Content-Type: audio/wav\r\n\r\n")
        + wav + QByteArray("\r\n--tavrin-1234--\r\n");
    EXPECT_EQ(request.body, expected);

    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.request.url(), SarvamSpeech::endpoint());
    EXPECT_EQ(request.request.url().scheme(), "https");
    EXPECT_EQ(request.request.url().path(), "/speech-to-text");
    EXPECT_EQ(request.request.transferTimeout(), 30'000);
    EXPECT_EQ(request.request.rawHeader("api-subscription-key"), "sk-speech");
    EXPECT_EQ(request.request.rawHeader("Content-Type"), "multipart/form-data; boundary=tavrin-1234");
    EXPECT_FALSE(request.request.hasRawHeader("Authorization"));
    // The key may not follow a redirect to another origin.
    EXPECT_EQ(request.request.attribute(QNetworkRequest::RedirectPolicyAttribute).toInt(),
        QNetworkRequest::SameOriginRedirectPolicy);
}

TEST(SarvamSpeech, ParseReadsTheTranscriptOrTheFailure)
{
    const struct {
        const char* name;
        int status;
        QByteArray body;
        const char* transcript; // nullptr when a failure is expected
        const char* failure;
    } cases[] = {
        {"trimmed transcript", 200, "{\"transcript\":\"  namaste \\n\"}", "namaste", nullptr},
        {"unicode transcript", 200, R"({"transcript":"कल मीटिंग है","language_code":"hi-IN"})", "कल मीटिंग है", nullptr},
        {"success without transcript", 200, R"({"request_id":"r"})", "", nullptr},
        {"success with a non-text transcript", 200, R"({"transcript":5})", "", nullptr},
        {"success with an unreadable body", 200, "not json", "", nullptr},
        {"401", 401, R"({"error":{"message":"Invalid key"}})", nullptr,
            "Sarvam refused the API key. Check it in Settings › Notch."},
        {"403", 403, "", nullptr, "Sarvam refused the API key. Check it in Settings › Notch."},
        {"429", 429, R"({"error":{"message":"quota"}})", nullptr, "Sarvam says too many requests or no credit left."},
        {"500 with message", 500, R"({"error":{"message":"Audio too long","code":"x"}})", nullptr, "Audio too long"},
        {"500 empty body", 500, "", nullptr, "Sarvam answered with error 500."},
        {"400 error as text", 400, R"({"error":"bad"})", nullptr, "Sarvam answered with error 400."},
        {"422 blank message", 422, R"({"error":{"message":""}})", nullptr, "Sarvam answered with error 422."},
        {"no web response", 0, "", nullptr, "Sarvam answered with error 0."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.transcript) {
            EXPECT_EQ(SarvamSpeech::parse(c.status, c.body), QString::fromUtf8(c.transcript));
            continue;
        }
        try {
            SarvamSpeech::parse(c.status, c.body);
            ADD_FAILURE() << "no failure";
        } catch (const SarvamSpeech::Failure& failure) {
            EXPECT_EQ(failure.message(), QString::fromUtf8(c.failure));
        }
    }
}
