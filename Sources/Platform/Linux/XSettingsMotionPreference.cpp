#include "Platform/Linux/XSettingsMotionPreference.h"

#include "Platform/WhenReady.h"

#include <QtConcurrent/QtConcurrentRun>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace platform {

namespace {

// Reads the settings manager's data, each number in the byte order the data names.
class SettingsReader {
public:
    explicit SettingsReader(QByteArrayView data)
        : m_data(data)
        , m_bigEndian(!data.isEmpty() && data.front() == 1)
    {
    }

    std::optional<quint32> number(qsizetype at, int bytes) const
    {
        if (at < 0 || at + bytes > m_data.size())
            return std::nullopt;
        quint32 value = 0;
        for (int i = 0; i < bytes; ++i) {
            const auto byte = quint32(quint8(m_data[at + (m_bigEndian ? i : bytes - 1 - i)]));
            value = value << 8 | byte;
        }
        return value;
    }
    QByteArrayView bytes(qsizetype at, qsizetype count) const
    {
        return at + count <= m_data.size() ? m_data.sliced(at, count) : QByteArrayView();
    }

private:
    QByteArrayView m_data;
    bool m_bigEndian;
};

constexpr qsizetype padded(qsizetype length)
{
    return (length + 3) / 4 * 4;
}

enum SettingType : quint8 { integer = 0, string = 1, color = 2 };

} // namespace

XSettingsMotionPreference::XSettingsMotionPreference(const QByteArray& displayName, QObject* parent)
    : MotionPreference(parent)
    , m_readerDisplay(std::make_shared<X11Display>(displayName))
{
    const QByteArray override = qgetenv("TAVRIN_REDUCE_MOTION");
    if (override == "1" || override == "0") {
        m_reduce = override == "1";
        return;
    }
    m_reader.setMaxThreadCount(1);
    whenReady(QtConcurrent::run(&m_reader, &XSettingsMotionPreference::open, displayName), this,
        [this](const Opening& opening) { opened(opening); });
}

XSettingsMotionPreference::Opening XSettingsMotionPreference::open(const QByteArray& displayName)
{
    Opening opening {std::make_shared<X11Display>(displayName), {}, None, std::nullopt};
    Display* display = opening.display->get();
    if (!display)
        return opening;
    const int screen = DefaultScreen(display);
    opening.atoms.selection = XInternAtom(display, ("_XSETTINGS_S" + QByteArray::number(screen)).constData(), False);
    opening.atoms.property = XInternAtom(display, "_XSETTINGS_SETTINGS", False);
    opening.atoms.announcement = XInternAtom(display, "MANAGER", False);
    // A manager that starts later announces itself to the root window.
    XSelectInput(display, RootWindow(display, screen), StructureNotifyMask);
    opening.manager = XGetSelectionOwner(display, opening.atoms.selection);
    if (opening.manager != None) {
        XSelectInput(display, opening.manager, StructureNotifyMask | PropertyChangeMask);
        opening.enabled = settingOf(*opening.display, opening.manager, opening.atoms.property);
    }
    return opening;
}

void XSettingsMotionPreference::opened(const Opening& opening)
{
    if (!opening.display->isOpen())
        return;
    m_connection = std::make_unique<X11Connection>(opening.display);
    m_atoms = opening.atoms;
    m_manager = opening.manager;
    m_connection->setEventHandler([this](XEvent& event) {
        if (event.type == ClientMessage && event.xclient.message_type == m_atoms.announcement
            && Atom(event.xclient.data.l[1]) == m_atoms.selection)
            attach();
        else if (event.type == DestroyNotify && event.xdestroywindow.window == m_manager)
            attach();
        else if (event.type == PropertyNotify && event.xproperty.window == m_manager
            && event.xproperty.atom == m_atoms.property)
            read();
    });
    if (opening.enabled)
        apply(*opening.enabled);
}

void XSettingsMotionPreference::attach()
{
    whenReady(QtConcurrent::run(&m_reader,
                  [display = m_readerDisplay, selection = m_atoms.selection] {
                      return display->isOpen() ? XGetSelectionOwner(display->get(), selection) : None;
                  }),
        this, [this](unsigned long manager) { follow(manager); });
}

void XSettingsMotionPreference::follow(unsigned long manager)
{
    m_manager = manager;
    // Without a manager the last word stands: a desktop restarting its daemon changed nothing.
    if (manager == None)
        return;
    // Followed before it is read, so that a change after the reading is heard.
    XSelectInput(m_connection->display(), manager, StructureNotifyMask | PropertyChangeMask);
    XFlush(m_connection->display());
    read();
}

void XSettingsMotionPreference::read()
{
    whenReady(QtConcurrent::run(&m_reader,
                  [display = m_readerDisplay, manager = m_manager, property = m_atoms.property] {
                      return display->isOpen() ? settingOf(*display, manager, property) : std::nullopt;
                  }),
        this, [this](std::optional<bool> enabled) {
            if (enabled)
                apply(*enabled);
        });
}

std::optional<bool> XSettingsMotionPreference::settingOf(
    const X11Display& display, unsigned long manager, unsigned long property)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    constexpr long longest = 1L << 20; // in 32-bit units: far more than any desktop's settings
    // A manager's window that went meanwhile answers with an error, which the connection ignores.
    const int status = XGetWindowProperty(
        display.get(), manager, property, 0, longest, False, property, &type, &format, &count, &after, &data);
    std::optional<bool> enabled;
    if (status == Success && data && format == 8)
        enabled = animationsEnabled(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(count)));
    if (data)
        XFree(data);
    return enabled;
}

std::optional<bool> XSettingsMotionPreference::animationsEnabled(QByteArrayView settings)
{
    const SettingsReader reader(settings);
    const std::optional<quint32> count = reader.number(8, 4);
    if (!count)
        return std::nullopt;
    qsizetype at = 12;
    for (quint32 i = 0; i < *count; ++i) {
        const std::optional<quint32> kind = reader.number(at, 1);
        const std::optional<quint32> nameLength = reader.number(at + 2, 2);
        if (!kind || !nameLength)
            return std::nullopt;
        const QByteArrayView name = reader.bytes(at + 4, *nameLength);
        // The name, padded, then the serial of its last change.
        at += 4 + padded(*nameLength) + 4;
        switch (*kind) {
        case integer: {
            const std::optional<quint32> value = reader.number(at, 4);
            if (!value)
                return std::nullopt;
            if (name == "Gtk/EnableAnimations")
                return *value != 0;
            at += 4;
            break;
        }
        case string: {
            const std::optional<quint32> length = reader.number(at, 4);
            if (!length)
                return std::nullopt;
            at += 4 + padded(*length);
            break;
        }
        case color: at += 8; break;
        default: return std::nullopt;
        }
    }
    return std::nullopt;
}

void XSettingsMotionPreference::apply(bool animationsEnabled)
{
    if (m_reduce == !animationsEnabled)
        return;
    m_reduce = !animationsEnabled;
    emit changed(m_reduce);
}

} // namespace platform
