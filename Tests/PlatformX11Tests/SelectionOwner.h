#pragma once

#include "Platform/Linux/X11Display.h"

#include <QByteArray>
#include <QMap>

#include <atomic>
#include <thread>

// Another program owning the clipboard: it offers `contents` (target name → bytes) from its own
// X connection and thread, and counts the transfers it serves, TARGETS queries aside.
class SelectionOwner {
public:
    explicit SelectionOwner(QMap<QByteArray, QByteArray> contents);
    ~SelectionOwner();
    SelectionOwner(const SelectionOwner&) = delete;
    SelectionOwner& operator=(const SelectionOwner&) = delete;

    int transfers() const { return m_transfers; }

private:
    void serve();

    QMap<QByteArray, QByteArray> m_contents;
    platform::X11Display m_x;
    unsigned long m_window;
    std::atomic<int> m_transfers {0};
    std::atomic<bool> m_stop {false};
    std::thread m_thread;
};
