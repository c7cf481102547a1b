#pragma once

#include "OstrelCore/Capture/ClipboardContent.h"

#include <QFuture>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <optional>

namespace platform {
class Pasteboard;
class Workspace;
} // namespace platform

namespace ostrel {

// Watches the clipboard for copies made by other programs and hands each one, classified, to one
// callback with the name of the application in front. Copies marked as secret, concealed,
// transient, generated or our own are passed over. The contents are read on a worker, since their
// owner may be slow to give them. Stores nothing; used on the main thread.
class ClipboardMonitor {
public:
    using Capture = std::function<void(const ClipboardContent& content, const std::optional<QString>& source)>;

    // Whatever is on the clipboard now is never reported.
    ClipboardMonitor(platform::Pasteboard& pasteboard, const platform::Workspace& workspace, Capture onCapture);
    // Waits for a read under way, which uses the clipboard.
    ~ClipboardMonitor();
    ClipboardMonitor(const ClipboardMonitor&) = delete;
    ClipboardMonitor& operator=(const ClipboardMonitor&) = delete;

    // Polls the change count every 0.75 s, late by up to a quarter second, from now on; a second
    // call changes nothing.
    void start();
    // One poll: when the change count moved since the last one, the contents are read on a worker
    // and handed on here. A change made while a read is under way is looked at by the first poll
    // after it.
    void check();
    // From the poll that starts a read until its copy was handed on.
    bool isReading() const { return m_busy; }

    // The copy on the clipboard as a capture: none when it is empty or marked.
    static std::optional<ClipboardContent> readCopy(const platform::Pasteboard& pasteboard);
    // How offered contents read as a copy: files, else an image, else a link or a text.
    static std::optional<ClipboardContent> read(const platform::Pasteboard& pasteboard, const QStringList& types);
    // A trimmed http or https address without blanks.
    static bool isLink(const QString& trimmed);

private:
    platform::Pasteboard& m_pasteboard;
    const platform::Workspace& m_workspace;
    Capture m_onCapture;
    qint64 m_lastChangeCount;
    QTimer m_timer;
    // The read under way, for the destructor to wait on.
    QFuture<std::optional<ClipboardContent>> m_reading;
    bool m_busy = false;
    // The application in front at the poll that started the read.
    std::optional<QString> m_source;
};

} // namespace ostrel
