#include "Platform/Testing/FakeMicrophone.h"

namespace platform {

std::optional<QString> FakeAudioInput::start(const ostrel::AudioFormat&, Tap tap, Lost)
{
    ++starts;
    if (startError)
        return startError;
    m_tap = std::move(tap);
    return std::nullopt;
}

void FakeAudioInput::push(const ostrel::AudioBuffer& buffer)
{
    if (m_tap)
        m_tap(buffer);
}

std::unique_ptr<AudioInput> FakeMicrophone::makeInput()
{
    auto input = std::make_unique<FakeAudioInput>();
    lastInput = input.get();
    return input;
}

} // namespace platform
