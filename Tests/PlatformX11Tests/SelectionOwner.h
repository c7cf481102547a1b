#pragma once

#include "Platform/Linux/X11Display.h"

#include <QByteArray>
#include <QMap>

#include <atomic>
#include <functional>
#include <thread>

// Another program owning the clipboard: it offers `contents` (target name → bytes) from its own
// X connection and thread, and counts the transfers it serves, TARGETS queries aside. With a
// part size, a content larger than that goes in parts, its size announced first, as GTK and Qt
// send them. `beforeAnswer` runs on its thread before each answer.
class SelectionOwner {
public:
    explicit SelectionOwner(
        QMap<QByteArray, QByteArray> contents, int partSize = 0, std::function<void()> beforeAnswer = {});
    ~SelectionOwner();
    SelectionOwner(const SelectionOwner&) = delete;
    SelectionOwner& operator=(const SelectionOwner&) = delete;

    int transfers() const { return m_transfers; }
    // Transfers sent in parts that reached their end.
    int finishedInParts() const { return m_finishedInParts; }

private:
    void serve();

    QMap<QByteArray, QByteArray> m_contents;
    int m_partSize;
    std::function<void()> m_beforeAnswer;
    platform::X11Display m_x;
    unsigned long m_window;
    std::atomic<int> m_transfers {0};
    std::atomic<int> m_finishedInParts {0};
    std::atomic<bool> m_stop {false};
    std::thread m_thread;
};
