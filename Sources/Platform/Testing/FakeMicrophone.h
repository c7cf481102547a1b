#pragma once

#include "Platform/AudioInput.h"
#include "Platform/Microphone.h"

#include <vector>

namespace platform {

// An input whose buffers the test pushes; `format` none means no microphone, `startError` a
// refusal to start.
class FakeAudioInput final : public AudioInput {
public:
    std::optional<ostrel::AudioFormat> format() override { return currentFormat; }
    std::optional<QString> start(const ostrel::AudioFormat& format, Tap tap, Lost lost) override;
    void stop() override { m_tap = nullptr; }

    bool isStarted() const { return m_tap != nullptr; }
    // Delivers one buffer as the input's thread would, on the caller's thread.
    void push(const ostrel::AudioBuffer& buffer);

    std::optional<ostrel::AudioFormat> currentFormat = ostrel::AudioFormat {48'000, 1};
    std::optional<QString> startError;
    int starts = 0;

private:
    Tap m_tap;
};

// Hands out fake inputs and keeps them, so a test can reach the input of the capture it made.
class FakeMicrophone final : public Microphone {
public:
    std::unique_ptr<AudioInput> makeInput() override;
    bool requestAccess() override { return granted; }

    // The most recently made input; valid while its capture lives.
    FakeAudioInput* lastInput = nullptr;
    bool granted = true;
};

} // namespace platform
