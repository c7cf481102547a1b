#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace ostrel {

// How the now-playing helper process is started: the system Perl interpreter runs a short
// loader script that loads libtunewire and calls its export, so the application never loads
// the library into its own process.
struct NowPlayingHelper {
    static QString program();
    static QString loaderScript();
    // "-e", the loader script and the library's path, in that order.
    static QStringList arguments(const QString& libraryPath);

    // The library beside the installed program, else the one this build produced. Never looked up
    // in the working directory: that would let any folder the app is started from inject code.
    static std::optional<QString> locateLibrary(const QString& programDirectory);
    // Where this build wrote the library.
    static QString buildTreeLibrary();
};

} // namespace ostrel
