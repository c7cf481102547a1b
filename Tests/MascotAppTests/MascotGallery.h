#pragma once

#include "Ostrel/Features/Mascot/MascotArt.h"

#include <QDir>
#include <QString>

namespace mascottest {

// The art this build drew, which the application finds beside its executable.
inline void useBuiltArt()
{
    ostrel::MascotArt::resolveFrom({QStringLiteral(TAVRIN_BINARY_DIR "/Resources/Mascot")});
}

inline QString galleryPath(const QString& name)
{
    const QString folder = QStringLiteral(TAVRIN_BINARY_DIR "/gallery");
    QDir().mkpath(folder);
    return folder + QLatin1Char('/') + name;
}

} // namespace mascottest
