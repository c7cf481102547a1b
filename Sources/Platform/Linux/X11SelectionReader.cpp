#include "Platform/Linux/X11SelectionReader.h"

#include <QDeadlineTimer>
#include <QtEndian>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <poll.h>

#include <cstring>

namespace platform {

namespace {

// A property's type and length in bytes, without its contents.
struct PropertyShape {
    Atom type = None;
    qint64 length = 0;
};

PropertyShape shapeOf(Display* display, Window window, Atom property)
{
    PropertyShape shape;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* value = nullptr;
    if (XGetWindowProperty(
            display, window, property, 0, 0, False, AnyPropertyType, &shape.type, &format, &count, &after, &value)
        == Success)
        shape.length = qint64(after);
    if (value)
        XFree(value);
    return shape;
}

} // namespace

X11SelectionReader::X11SelectionReader(qsizetype sizeLimit)
    : m_sizeLimit(sizeLimit)
{
}

X11SelectionReader::~X11SelectionReader()
{
    if (m_opened)
        XDestroyWindow(m_x.get(), m_window);
}

bool X11SelectionReader::open()
{
    if (m_opened)
        return true;
    Display* display = m_x.get();
    if (!display)
        return false;
    m_window = XCreateSimpleWindow(display, m_x.root(), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(display, m_window, PropertyChangeMask);
    m_clipboard = m_x.atom("CLIPBOARD");
    m_property = m_x.atom("_TAVRIN_SELECTION");
    m_incr = m_x.atom("INCR");
    // Without word of the selection changing hands, no answer is kept from one read to the next.
    int errorBase = 0;
    int major = 1;
    int minor = 0;
    if (XFixesQueryExtension(display, &m_fixesEventBase, &errorBase) && XFixesQueryVersion(display, &major, &minor)) {
        XFixesSelectSelectionInput(display, m_window, m_clipboard,
            XFixesSetSelectionOwnerNotifyMask | XFixesSelectionWindowDestroyNotifyMask
                | XFixesSelectionClientCloseNotifyMask);
    } else {
        m_fixesEventBase = -1;
    }
    m_opened = true;
    return true;
}

void X11SelectionReader::catchUp()
{
    Display* display = m_x.get();
    XSync(display, False);
    while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        handle(event);
    }
    if (m_fixesEventBase < 0) {
        m_answers.clear();
        m_targets.reset();
    }
}

void X11SelectionReader::handle(const XEvent& event)
{
    if (m_fixesEventBase >= 0 && event.type == m_fixesEventBase + XFixesSelectionNotify) {
        m_answers.clear();
        m_targets.reset();
        ++m_owners;
    }
}

QStringList X11SelectionReader::targets()
{
    const std::lock_guard lock(m_mutex);
    if (!open())
        return {};
    catchUp();
    if (m_targets)
        return *m_targets;
    const quint64 owners = m_owners;
    QStringList names;
    if (const std::optional<QByteArray> list = convert(m_x.atom("TARGETS")); list && !list->isEmpty()) {
        // A list of 32-bit atoms.
        std::vector<Atom> atoms;
        for (qsizetype offset = 0; offset + 4 <= list->size(); offset += 4)
            atoms.push_back(qFromUnaligned<quint32>(list->constData() + offset));
        std::vector<char*> atomNames(atoms.size(), nullptr);
        if (XGetAtomNames(m_x.get(), atoms.data(), int(atoms.size()), atomNames.data())) {
            for (char* name : atomNames) {
                names.append(QString::fromUtf8(name));
                XFree(name);
            }
        }
    }
    if (m_owners == owners)
        m_targets = names;
    return names;
}

std::optional<QByteArray> X11SelectionReader::data(const QString& target)
{
    const std::lock_guard lock(m_mutex);
    if (!open())
        return std::nullopt;
    catchUp();
    const XAtom atom = m_x.atom(target.toUtf8().constData());
    if (const auto answer = m_answers.constFind(atom); answer != m_answers.cend())
        return *answer;
    const quint64 owners = m_owners;
    const std::optional<QByteArray> answer = convert(atom);
    if (m_owners == owners && (!answer || answer->size() <= keptAnswerBytes))
        m_answers.insert(atom, answer);
    return answer;
}

std::optional<QByteArray> X11SelectionReader::convert(XAtom target)
{
    const Answer first = request(target, true);
    // An incremental transfer that announced no size was let through unread and counted: taken
    // by a second request when it fits.
    if (first.counted && *first.counted <= m_sizeLimit)
        return request(target, false).bytes;
    return first.bytes;
}

X11SelectionReader::Answer X11SelectionReader::request(XAtom target, bool countUnannounced)
{
    Display* display = m_x.get();
    XConvertSelection(display, m_clipboard, target, m_property, m_window, CurrentTime);
    XEvent notify;
    const bool answered = waitFor([&](const XEvent& event) {
        if (event.type != SelectionNotify || event.xselection.requestor != m_window
            || event.xselection.target != target)
            return false;
        notify = event;
        return true;
    });
    if (!answered || notify.xselection.property == None)
        return {};

    const PropertyShape shape = shapeOf(display, m_window, m_property);
    if (shape.type != m_incr) {
        if (shape.length > m_sizeLimit) {
            XDeleteProperty(display, m_window, m_property);
            XFlush(display);
            return {};
        }
        return {take(), std::nullopt};
    }
    // Taking the announcement starts the transfer; it holds a lower bound of the size, or nothing.
    const std::optional<QByteArray> announcement = take();
    const qint64 lowerBound
        = announcement && announcement->size() >= 4 ? qint64(qFromUnaligned<quint32>(announcement->constData())) : 0;
    if (lowerBound > m_sizeLimit) {
        letThrough();
        return {};
    }
    if (lowerBound == 0 && countUnannounced)
        return {std::nullopt, letThrough()};
    return {receive(), std::nullopt};
}

std::optional<QByteArray> X11SelectionReader::receive()
{
    Display* display = m_x.get();
    QByteArray received;
    while (waitForPart()) {
        const qint64 length = shapeOf(display, m_window, m_property).length;
        if (length == 0) {
            XDeleteProperty(display, m_window, m_property);
            XFlush(display);
            return received;
        }
        if (received.size() + length > m_sizeLimit) {
            // Past the limit the rest goes through unread, and what came is dropped.
            XDeleteProperty(display, m_window, m_property);
            XFlush(display);
            letThrough();
            return std::nullopt;
        }
        const std::optional<QByteArray> part = take();
        if (!part)
            return std::nullopt;
        received += *part;
    }
    return std::nullopt;
}

std::optional<qint64> X11SelectionReader::letThrough()
{
    Display* display = m_x.get();
    qint64 total = 0;
    while (waitForPart()) {
        const qint64 length = shapeOf(display, m_window, m_property).length;
        XDeleteProperty(display, m_window, m_property);
        XFlush(display);
        if (length == 0)
            return total;
        total += length;
    }
    return std::nullopt;
}

bool X11SelectionReader::waitForPart()
{
    return waitFor([&](const XEvent& event) {
        return event.type == PropertyNotify && event.xproperty.window == m_window && event.xproperty.atom == m_property
            && event.xproperty.state == PropertyNewValue;
    });
}

std::optional<QByteArray> X11SelectionReader::take()
{
    Display* display = m_x.get();
    const qint64 length = shapeOf(display, m_window, m_property).length;
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* value = nullptr;
    const int status = XGetWindowProperty(display, m_window, m_property, 0, long((length + 3) / 4), True,
        AnyPropertyType, &type, &format, &count, &after, &value);
    // The deletion asks an incremental transfer's owner for its next part.
    XFlush(display);
    if (status != Success || !value) {
        if (value)
            XFree(value);
        return std::nullopt;
    }
    QByteArray bytes;
    // Xlib hands 16- and 32-bit items as shorts and longs, whatever their width.
    if (format == 32) {
        bytes.resize(qsizetype(count) * 4);
        for (unsigned long i = 0; i < count; ++i) {
            const auto item = quint32(reinterpret_cast<const unsigned long*>(value)[i]);
            memcpy(bytes.data() + i * 4, &item, 4);
        }
    } else if (format == 16) {
        bytes.resize(qsizetype(count) * 2);
        for (unsigned long i = 0; i < count; ++i) {
            const auto item = quint16(reinterpret_cast<const unsigned short*>(value)[i]);
            memcpy(bytes.data() + i * 2, &item, 2);
        }
    } else {
        bytes = QByteArray(reinterpret_cast<const char*>(value), qsizetype(count));
    }
    XFree(value);
    m_taken += bytes.size();
    return bytes;
}

template <typename Wanted>
bool X11SelectionReader::waitFor(Wanted wanted)
{
    Display* display = m_x.get();
    const QDeadlineTimer deadline(ownerWaitMs);
    for (;;) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            handle(event);
            if (wanted(event))
                return true;
        }
        const qint64 left = deadline.remainingTime();
        if (left <= 0)
            return false;
        pollfd descriptor {ConnectionNumber(display), POLLIN, 0};
        ::poll(&descriptor, 1, int(left));
    }
}

} // namespace platform
