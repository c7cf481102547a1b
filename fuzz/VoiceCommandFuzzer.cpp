// Utterances as the speech recogniser hears them: any text gives a command or none.
#include "OstrelCore/Voice/VoiceCommands.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString utterance = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    (void)ostrel::VoiceCommands::parse(utterance);
    (void)ostrel::VoiceCommands::cleanName(utterance);
    return 0;
}
