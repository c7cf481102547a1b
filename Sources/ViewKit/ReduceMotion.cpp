#include "ViewKit/ReduceMotion.h"

#include <QProcess>
#include <QStandardPaths>
#include <optional>

namespace viewkit {

namespace {

std::optional<bool> gnomeAnimationsEnabled() {
    const QString gsettings = QStandardPaths::findExecutable(QStringLiteral("gsettings"));
    if (gsettings.isEmpty()) {
        return std::nullopt;
    }
    QProcess process;
    process.start(gsettings, {QStringLiteral("get"), QStringLiteral("org.gnome.desktop.interface"), QStringLiteral("enable-animations")});
    if (!process.waitForFinished(1000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        process.kill();
        process.waitForFinished(100);
        return std::nullopt;
    }
    const QByteArray answer = process.readAllStandardOutput().trimmed();
    if (answer == "false") {
        return false;
    }
    if (answer == "true") {
        return true;
    }
    return std::nullopt;
}

}  // namespace

bool desktopReducesMotion() {
    const QByteArray override = qgetenv("TAVRIN_REDUCE_MOTION");
    if (override == "1" || override == "0") {
        return override == "1";
    }
    // The desktop setting is read once per process: every host asks, and it rarely changes.
    static const bool reduce = !gnomeAnimationsEnabled().value_or(true);
    return reduce;
}

}  // namespace viewkit
