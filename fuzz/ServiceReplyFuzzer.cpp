// Replies of the language-model and speech services, read as any server may send them: a reply
// is its text or a failure with a sentence for the user, never anything else.
#include "OstrelCore/Speech/SarvamSpeech.h"
#include "OstrelCore/Web/AIRequest.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>

namespace {

void expectSentence(const ostrel::ServiceFailure& failure)
{
    if (failure.message().trimmed().isEmpty())
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const auto provider = ostrel::AIProvider(input.ConsumeIntegralInRange<int>(0, int(ostrel::AIProvider::custom)));
    const int status = input.PickValueInArray({0, 200, 201, 204, 400, 401, 403, 404, 429, 500, 503});
    const std::string body = input.ConsumeRemainingBytesAsString();
    const QByteArray reply(body.data(), qsizetype(body.size()));

    try {
        if (ostrel::AIRequest::parse(provider, status, reply).isEmpty())
            std::abort();
    } catch (const ostrel::AIRequest::Failure& failure) {
        expectSentence(failure);
    }
    try {
        (void)ostrel::SarvamSpeech::parse(status, reply);
    } catch (const ostrel::SarvamSpeech::Failure& failure) {
        // A successful status always gives a transcript, empty or not.
        if (status >= 200 && status < 300)
            std::abort();
        expectSentence(failure);
    }
    return 0;
}
