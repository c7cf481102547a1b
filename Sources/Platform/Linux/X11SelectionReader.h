#pragma once

#include "Platform/Linux/X11Display.h"

#include <QByteArray>
#include <QHash>
#include <QStringList>

#include <atomic>
#include <mutex>
#include <optional>

union _XEvent;

namespace platform {

// Reads the CLIPBOARD selection over an X connection of its own, from any thread, one read at a
// time. It learns how large each content is before taking it, and refuses content over its
// limit without taking it: a property's length is known before its bytes are read, and an
// incremental transfer announces a lower bound, or, when its owner announces none, is first let
// through unread to count its parts. A refused transfer is still let through to its end, since
// some owners serve nobody else until it ends. Each target of one copy is taken at most once
// while its answer is small: refusals and answers up to `keptAnswerBytes` are kept until the
// selection changes hands. A larger answer is taken again when asked for again rather than held
// for as long as the copy stays on the clipboard.
class X11SelectionReader {
public:
    // How long an owner may take to answer a request, or to send each part of a long answer.
    static constexpr int ownerWaitMs = 5000;
    static constexpr qsizetype keptAnswerBytes = 1024 * 1024;

    explicit X11SelectionReader(qsizetype sizeLimit);
    ~X11SelectionReader();
    X11SelectionReader(const X11SelectionReader&) = delete;
    X11SelectionReader& operator=(const X11SelectionReader&) = delete;

    // The names of the targets the owner offers; empty when nobody owns the selection.
    QStringList targets();
    // The content of one target; none when it is not offered, not given in time or over the limit.
    std::optional<QByteArray> data(const QString& target);
    // The bytes of content taken from the X server so far.
    qint64 bytesTaken() const { return m_taken; }

private:
    // What one request gave: the content, or, for a transfer let through unread, its size.
    struct Answer {
        std::optional<QByteArray> bytes;
        std::optional<qint64> counted;
    };

    bool open();
    // Handles the events received so far, after a round trip so that none is still on its way.
    void catchUp();
    void handle(const _XEvent& event);
    std::optional<QByteArray> convert(XAtom target);
    // Asks the owner for `target`; an incremental transfer that announces no size is only counted
    // when `countUnannounced` is on.
    Answer request(XAtom target, bool countUnannounced);
    // The parts of an incremental transfer, joined; none when they grow past the limit.
    std::optional<QByteArray> receive();
    // Lets the rest of an incremental transfer through unread; its size, or none when it stalls.
    std::optional<qint64> letThrough();
    bool waitForPart();
    // The property's bytes, deleting it.
    std::optional<QByteArray> take();
    // Waits for an event that `wanted` accepts, handling the others; false after `ownerWaitMs`.
    template <typename Wanted>
    bool waitFor(Wanted wanted);

    qsizetype m_sizeLimit;
    std::mutex m_mutex;
    X11Display m_x;
    bool m_opened = false;
    XWindow m_window = 0;
    XAtom m_clipboard = 0;
    XAtom m_property = 0;
    XAtom m_incr = 0;
    int m_fixesEventBase = -1;
    // What each target of the current copy gave; none for a refusal.
    QHash<XAtom, std::optional<QByteArray>> m_answers;
    std::optional<QStringList> m_targets;
    // How often the selection changed hands: an answer during which it did may be the last
    // owner's, and is not kept for the new copy.
    quint64 m_owners = 0;
    std::atomic<qint64> m_taken {0};
};

} // namespace platform
