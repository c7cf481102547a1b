#include "Ostrel/Infrastructure/Clipboard/ClipboardMonitor.h"

#include "OstrelCore/Support/Trim.h"
#include "Platform/BackgroundPool.h"
#include "Platform/Pasteboard.h"
#include "Platform/WhenReady.h"
#include "Platform/Workspace.h"

#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>

namespace ostrel {

ClipboardMonitor::ClipboardMonitor(
    platform::Pasteboard& pasteboard, const platform::Workspace& workspace, Capture onCapture)
    : m_pasteboard(pasteboard)
    , m_workspace(workspace)
    , m_onCapture(std::move(onCapture))
    , m_lastChangeCount(pasteboard.changeCount())
{
    // Late by up to its quarter-second tolerance, the poll fires on whole seconds with the other
    // coarse timers and shares their wakeup.
    m_timer.setInterval(750);
    m_timer.setTimerType(Qt::VeryCoarseTimer);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { check(); });
}

ClipboardMonitor::~ClipboardMonitor()
{
    m_reading.waitForFinished();
}

void ClipboardMonitor::start()
{
    if (m_timer.isActive())
        return;
    m_lastChangeCount = m_pasteboard.changeCount();
    m_timer.start();
}

void ClipboardMonitor::check()
{
    if (m_busy)
        return;
    const qint64 count = m_pasteboard.changeCount();
    if (count == m_lastChangeCount)
        return;
    // Taken at once, so a change that is passed over or unreadable is never looked at again.
    m_lastChangeCount = count;
    const std::optional<platform::RunningApplication> front = m_workspace.frontmostApplication();
    m_source = front ? front->localizedName : std::nullopt;
    m_busy = true;
    const platform::Pasteboard& pasteboard = m_pasteboard;
    m_reading = QtConcurrent::run(platform::backgroundPool(), [&pasteboard] { return readCopy(pasteboard); });
    platform::whenReady(m_reading, &m_timer, [this](const std::optional<ClipboardContent>& content) {
        m_busy = false;
        // A read handed on is not kept: it would hold a large copy until the next one.
        m_reading = {};
        if (content)
            m_onCapture(*content, m_source);
    });
}

std::optional<ClipboardContent> ClipboardMonitor::readCopy(const platform::Pasteboard& pasteboard)
{
    const QStringList types = pasteboard.types();
    if (types.isEmpty() || pasteboard.markers())
        return std::nullopt;
    return read(pasteboard, types);
}

std::optional<ClipboardContent> ClipboardMonitor::read(const platform::Pasteboard& pasteboard, const QStringList& types)
{
    // A file manager's copy also offers names as text and icons as images: the files win.
    if (types.contains(QLatin1String("text/uri-list"))) {
        QStringList paths;
        for (const QUrl& url : pasteboard.fileUrls())
            paths.append(url.toLocalFile());
        if (!paths.isEmpty())
            return ClipboardContent::files(paths);
    }
    const QByteArray png = pasteboard.pngImage();
    if (!png.isEmpty())
        return ClipboardContent::image(png);
    const std::optional<QString> text = pasteboard.text();
    if (!text)
        return std::nullopt;
    const QString trimmed = Trim::whitespace(*text);
    if (isLink(trimmed))
        return ClipboardContent::link(trimmed);
    return ClipboardContent::text(*text);
}

bool ClipboardMonitor::isLink(const QString& trimmed)
{
    if (trimmed.contains(u' '))
        return false;
    const QUrl url(trimmed, QUrl::StrictMode);
    // Exactly as written: "HTTP://…" stays a text.
    const QString scheme = trimmed.section(u':', 0, 0);
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

} // namespace ostrel
