#include "Platform/Linux/XSettingsMotionPreference.h"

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
    , m_connection(displayName)
{
    const QByteArray override = qgetenv("TAVRIN_REDUCE_MOTION");
    if (override == "1" || override == "0") {
        m_reduce = override == "1";
        return;
    }
    if (!m_connection.isOpen())
        return;
    Display* display = m_connection.display();
    const int screen = DefaultScreen(display);
    m_selection = XInternAtom(display, ("_XSETTINGS_S" + QByteArray::number(screen)).constData(), False);
    m_property = XInternAtom(display, "_XSETTINGS_SETTINGS", False);
    const Atom announcement = XInternAtom(display, "MANAGER", False);
    // A manager that starts later announces itself to the root window.
    XSelectInput(display, RootWindow(display, screen), StructureNotifyMask);
    m_connection.setEventHandler([this, announcement](XEvent& event) {
        if (event.type == ClientMessage && event.xclient.message_type == announcement
            && Atom(event.xclient.data.l[1]) == m_selection)
            attach();
        else if (event.type == DestroyNotify && event.xdestroywindow.window == m_manager)
            attach();
        else if (event.type == PropertyNotify && event.xproperty.window == m_manager
            && event.xproperty.atom == m_property)
            read();
    });
    attach();
}

void XSettingsMotionPreference::attach()
{
    Display* display = m_connection.display();
    {
        // The manager's window may go between finding it and following it.
        X11ErrorTrap trap(display);
        m_manager = XGetSelectionOwner(display, m_selection);
        if (m_manager != None)
            XSelectInput(display, m_manager, StructureNotifyMask | PropertyChangeMask);
        if (trap.sync() != 0)
            m_manager = None;
    }
    // Without a manager the last word stands: a desktop restarting its daemon changed nothing.
    read();
}

void XSettingsMotionPreference::read()
{
    if (m_manager == None)
        return;
    Display* display = m_connection.display();
    X11ErrorTrap trap(display);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    constexpr long longest = 1L << 20; // in 32-bit units: far more than any desktop's settings
    const int status = XGetWindowProperty(
        display, m_manager, m_property, 0, longest, False, m_property, &type, &format, &count, &after, &data);
    std::optional<bool> enabled;
    if (status == Success && data && format == 8)
        enabled = animationsEnabled(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(count)));
    if (data)
        XFree(data);
    if (trap.sync() == 0 && enabled)
        apply(*enabled);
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
