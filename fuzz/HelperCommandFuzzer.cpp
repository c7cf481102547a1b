// Command lines as the helper reads them from its client, and the seek lines the application
// writes: whatever the helper is sent must not crash it, and every seek the application can
// send must reach the helper as the same target.
#include "Command.h"
#include "OstrelCore/NowPlaying/NowPlayingCommand.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const double target = input.ConsumeFloatingPointInRange<double>(0, 1e9);
    const std::string line = input.ConsumeRemainingBytesAsString();
    (void)tunewire::Command::parse(line);

    const QByteArray sent = ostrel::NowPlayingCommand::seek(target).line().toUtf8();
    const tunewire::Command read = tunewire::Command::parse(std::string_view(sent.constData(), size_t(sent.size())));
    // The line carries two decimals.
    if (read.kind != tunewire::Command::Kind::seek || std::abs(read.seconds - target) > 0.005 + target * 1e-12)
        std::abort();
    return 0;
}
