#include "Platform/SystemAudioTap.h"

namespace platform {

SystemAudioTap::Failure::Failure(const QString& step, const QString& status)
    : std::runtime_error(QStringLiteral("Couldn't record the call's audio (%1, %2). Check that the sound server "
                                        "is running and plays to an output.")
                             .arg(step, status)
                             .toStdString())
    , m_step(step)
{
}

} // namespace platform
