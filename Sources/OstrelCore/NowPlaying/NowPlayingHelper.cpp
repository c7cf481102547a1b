#include "OstrelCore/NowPlaying/NowPlayingHelper.h"

#include <QDir>
#include <QFileInfo>

#include <utility>

#ifndef TAVRIN_TUNEWIRE_BUILD_PATH
#error "TAVRIN_TUNEWIRE_BUILD_PATH must name the library the build produces"
#endif

namespace ostrel {

QString NowPlayingHelper::program()
{
    return QStringLiteral("/usr/bin/perl");
}

QString NowPlayingHelper::loaderScript()
{
    return QStringLiteral(
        "use DynaLoader;\n"
        "my $lib = DynaLoader::dl_load_file($ARGV[0], 0) or die DynaLoader::dl_error();\n"
        "my $run = DynaLoader::dl_find_symbol($lib, \"nowplaying_run\") or die \"nowplaying_run missing\";\n"
        "DynaLoader::dl_install_xsub(\"main::run\", $run);\n"
        "run();");
}

QStringList NowPlayingHelper::arguments(const QString& libraryPath)
{
    return {QStringLiteral("-e"), loaderScript(), libraryPath};
}

QString NowPlayingHelper::buildTreeLibrary()
{
    return QStringLiteral(TAVRIN_TUNEWIRE_BUILD_PATH);
}

std::optional<QString> NowPlayingHelper::locateLibrary(const QString& programDirectory)
{
    // An installed program keeps its private libraries in ../lib/tavrin; the build tree keeps the
    // library where CMake wrote it. Only absolute paths count: a relative one would resolve in the
    // working directory, and Perl would read one starting with "-" as a switch.
    QStringList candidates;
    if (QDir::isAbsolutePath(programDirectory))
        candidates << QDir(programDirectory).filePath(QStringLiteral("../lib/tavrin/libtunewire.so"));
    candidates << buildTreeLibrary();
    for (const QString& candidate : std::as_const(candidates)) {
        if (QDir::isAbsolutePath(candidate) && QFileInfo(candidate).isFile())
            return QDir::cleanPath(candidate);
    }
    return std::nullopt;
}

} // namespace ostrel
