#include "Platform/Linux/GSettingsMotionPreference.h"

#include <QStandardPaths>

namespace platform {

namespace {

const QStringList kSetting {QStringLiteral("org.gnome.desktop.interface"), QStringLiteral("enable-animations")};

} // namespace

GSettingsMotionPreference::GSettingsMotionPreference(QObject* parent)
    : MotionPreference(parent)
{
    const QByteArray override = qgetenv("TAVRIN_REDUCE_MOTION");
    if (override == "1" || override == "0") {
        m_reduce = override == "1";
        return;
    }
    const QString gsettings = QStandardPaths::findExecutable(QStringLiteral("gsettings"));
    if (gsettings.isEmpty())
        return;
    // The monitor starts first, so that a change made while the first value is read is not lost.
    connect(&m_monitor, &QProcess::readyReadStandardOutput, this, &GSettingsMotionPreference::readMonitor);
    m_monitor.start(gsettings, QStringList {QStringLiteral("monitor")} + kSetting);

    QProcess get;
    get.start(gsettings, QStringList {QStringLiteral("get")} + kSetting);
    if (!get.waitForFinished(1000) || get.exitStatus() != QProcess::NormalExit || get.exitCode() != 0) {
        get.kill();
        get.waitForFinished(100);
        return;
    }
    if (const auto enabled = animationsEnabled(get.readAllStandardOutput()))
        m_reduce = !*enabled;
}

GSettingsMotionPreference::~GSettingsMotionPreference()
{
    m_monitor.disconnect(this);
    m_monitor.kill();
    m_monitor.waitForFinished(1000);
}

std::optional<bool> GSettingsMotionPreference::animationsEnabled(QByteArray line)
{
    line = line.trimmed();
    const qsizetype colon = line.indexOf(':');
    if (colon >= 0) {
        if (line.left(colon).trimmed() != kSetting.last().toLatin1())
            return std::nullopt;
        line = line.mid(colon + 1).trimmed();
    }
    if (line == "true")
        return true;
    if (line == "false")
        return false;
    return std::nullopt;
}

void GSettingsMotionPreference::readMonitor()
{
    m_pending += m_monitor.readAllStandardOutput();
    for (qsizetype end = m_pending.indexOf('\n'); end >= 0; end = m_pending.indexOf('\n')) {
        const QByteArray line = m_pending.left(end);
        m_pending.remove(0, end + 1);
        if (const auto enabled = animationsEnabled(line))
            apply(*enabled);
    }
}

void GSettingsMotionPreference::apply(bool animationsEnabled)
{
    if (m_reduce == !animationsEnabled)
        return;
    m_reduce = !animationsEnabled;
    emit changed(m_reduce);
}

} // namespace platform
