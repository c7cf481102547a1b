#pragma once

#include "OstrelCore/Models/ClipboardContent.h"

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
// transient, generated or our own are passed over. Stores nothing; main thread only.
class ClipboardMonitor {
public:
    using Capture = std::function<void(const ClipboardContent& content, const std::optional<QString>& source)>;

    // Whatever is on the clipboard now is never reported.
    ClipboardMonitor(platform::Pasteboard& pasteboard, const platform::Workspace& workspace, Capture onCapture);
    ClipboardMonitor(const ClipboardMonitor&) = delete;
    ClipboardMonitor& operator=(const ClipboardMonitor&) = delete;

    // Polls the change count every 0.75 s from now on; a second call changes nothing.
    void start();
    // One poll: the contents are read only when the change count moved since the last one.
    void check();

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
};

} // namespace ostrel
