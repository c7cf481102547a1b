#pragma once

#include "Support/ChildProcess.h"

#include <QDir>
#include <QString>
#include <QStringList>

#include <memory>

// mpv with its MPRIS plugin, the desktop media player the now-playing tests play against.
namespace mpvplayer {

// Where Debian puts the plugin; empty when mpv-mpris is not installed.
QString mprisPlugin();
// One minute of tone in `folder` tagged with a title, an artist and optionally an album.
QString tone(
    const QDir& folder, const QString& file, const QString& title, const QString& artist, const QString& album = {});
// mpv playing `files` in order on the session bus, without sound or picture.
std::unique_ptr<testsupport::ChildProcess> start(const QStringList& files, bool paused = false);

} // namespace mpvplayer
