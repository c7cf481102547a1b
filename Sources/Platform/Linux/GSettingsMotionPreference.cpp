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

    // The first value comes without waiting: a settings tool that starts slowly on a busy machine
    // would hold up the whole start of the application. Until it answers, motion stays on.
    connect(&m_get, &QProcess::finished, this, [this](int exitCode, QProcess::ExitStatus status) {
        if (status != QProcess::NormalExit || exitCode != 0 || m_monitorSpoke)
            return;
        if (const auto enabled = animationsEnabled(m_get.readAllStandardOutput()))
            apply(*enabled);
    });
    m_get.start(gsettings, QStringList {QStringLiteral("get")} + kSetting);
}

GSettingsMotionPreference::~GSettingsMotionPreference()
{
    for (QProcess* child : {&m_get, &m_monitor}) {
        child->disconnect(this);
        child->kill();
        child->waitForFinished(1000);
    }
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
        if (const auto enabled = animationsEnabled(line)) {
            // Newer than whatever the first read may still bring.
            m_monitorSpoke = true;
            apply(*enabled);
        }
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
