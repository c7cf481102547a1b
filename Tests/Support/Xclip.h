#pragma once

#include "Support/EventLoop.h"

#include <QByteArray>
#include <QProcess>
#include <QStringList>

// Runs xclip on the clipboard, keeping the event loop turning: this process may be the
// clipboard's owner that xclip has to ask. Gives what xclip printed. Header-only, like the waits.
inline QByteArray xclip(const QStringList& arguments, const QByteArray& input = {})
{
    QProcess process;
    process.start(
        QStringLiteral("xclip"), QStringList {QStringLiteral("-selection"), QStringLiteral("clipboard")} + arguments);
    if (!process.waitForStarted())
        return {};
    process.write(input);
    process.closeWriteChannel();
    // Copying, xclip stays behind to serve the copy; the parent returns at once. Pasting a large
    // content on a loaded machine takes a while.
    waitUntil([&] { return process.state() == QProcess::NotRunning; }, 60000);
    return process.readAllStandardOutput();
}
