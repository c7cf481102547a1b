#include "Platform/Linux/AtspiAccessibility.h"

#include "Platform/Linux/CurrentSessionBus.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>
#include <QUuid>

#include <algorithm>

namespace platform {

namespace {

// Another application may hang; the queue's thread waits no longer than this for one answer.
constexpr int kCallTimeoutMs = 1000;
// Menu bars sit a few levels below the application (application, window, container, bar).
constexpr int kMenuBarSearchDepth = 5;

constexpr const char* kAccessible = "org.a11y.atspi.Accessible";
constexpr const char* kText = "org.a11y.atspi.Text";

// AT-SPI role numbers (AtspiRole) that the mapping below names.
enum AtspiRole : int {
    CheckBox = 7,
    CheckMenuItem = 8,
    ComboBox = 11,
    Dialog = 16,
    Frame = 23,
    Label = 29,
    List = 31,
    ListItem = 32,
    Menu = 33,
    MenuBar = 34,
    MenuItem = 35,
    PasswordText = 40,
    PopupMenu = 41,
    PushButton = 43,
    RadioButton = 44,
    RadioMenuItem = 45,
    SpinButton = 52,
    Terminal = 60,
    Text = 61,
    ToggleButton = 62,
    Window = 69,
    Application = 75,
    Entry = 79,
    ListBox = 98,
};

// AT-SPI state bits (AtspiStateType).
constexpr int kStateEditable = 7;
constexpr int kStateFocused = 12;
constexpr int kStateMultiLine = 17;
constexpr int kStateReadOnly = 43;

QString axRole(int role, quint64 states, std::optional<int> parentRole)
{
    switch (role) {
    case Entry:
    case PasswordText:
    case SpinButton: return QStringLiteral("AXTextField");
    case Text:
        return states & (quint64(1) << kStateMultiLine) ? QStringLiteral("AXTextArea") : QStringLiteral("AXTextField");
    case Terminal: return QStringLiteral("AXTextArea");
    case ComboBox: return QStringLiteral("AXComboBox");
    case MenuBar: return QStringLiteral("AXMenuBar");
    case Menu:
    case PopupMenu:
        // Toolkits expose a menu bar's titles as menus that hold their items directly.
        return parentRole == MenuBar ? QStringLiteral("AXMenuBarItem") : QStringLiteral("AXMenu");
    case MenuItem:
    case CheckMenuItem:
    case RadioMenuItem: return parentRole == MenuBar ? QStringLiteral("AXMenuBarItem") : QStringLiteral("AXMenuItem");
    case PushButton:
    case ToggleButton: return QStringLiteral("AXButton");
    case CheckBox: return QStringLiteral("AXCheckBox");
    case RadioButton: return QStringLiteral("AXRadioButton");
    case List:
    case ListBox: return QStringLiteral("AXList");
    case Label: return QStringLiteral("AXStaticText");
    case Frame:
    case Window:
    case Dialog: return QStringLiteral("AXWindow");
    case Application: return QStringLiteral("AXApplication");
    default: return QStringLiteral("AXUnknown");
    }
}

AccessibleElement readReference(const QDBusArgument& argument)
{
    AccessibleElement element;
    QDBusObjectPath path;
    argument.beginStructure();
    argument >> element.application >> path;
    argument.endStructure();
    element.path = path.path();
    return element;
}

bool isNull(const AccessibleElement& element)
{
    return element.application.isEmpty() || element.path.isEmpty()
        || element.path == QLatin1String("/org/a11y/atspi/null");
}

} // namespace

AtspiAccessibility::AtspiAccessibility(QObject* parent)
    : QObject(parent)
    , m_connectionName(QStringLiteral("tavrin-atspi ") + QUuid::createUuid().toString())
{
    connectIfNeeded();
}

AtspiAccessibility::~AtspiAccessibility()
{
    if (m_bus)
        QDBusConnection::disconnectFromBus(m_connectionName);
}

bool AtspiAccessibility::connectIfNeeded()
{
    if (m_bus && m_bus->isConnected())
        return true;
    if (m_bus) {
        m_bus.reset();
        m_focused.reset();
        QDBusConnection::disconnectFromBus(m_connectionName);
    }
    // Ask a running launcher only: starting one is the desktop session's decision.
    QDBusMessage request = QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"),
        QStringLiteral("/org/a11y/bus"), QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress"));
    request.setAutoStartService(false);
    const QDBusReply<QString> address = currentSessionBus().call(request, QDBus::Block, kCallTimeoutMs);
    if (!address.isValid() || address.value().isEmpty())
        return false;
    QDBusConnection bus = QDBusConnection::connectToBus(address.value(), m_connectionName);
    if (!bus.isConnected()) {
        QDBusConnection::disconnectFromBus(m_connectionName);
        return false;
    }
    m_bus = bus;
    bus.connect(QString(), QString(), QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("StateChanged"),
        this, SLOT(onStateChanged(QDBusMessage)));
    // Applications send only the events someone registered for.
    const QDBusMessage registration = QDBusMessage::createMethodCall(QStringLiteral("org.a11y.atspi.Registry"),
                                          QStringLiteral("/org/a11y/atspi/registry"),
                                          QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("RegisterEvent"))
        << QStringLiteral("object:state-changed:focused");
    bus.call(registration, QDBus::Block, kCallTimeoutMs);
    return true;
}

void AtspiAccessibility::onStateChanged(const QDBusMessage& message)
{
    const QVariantList arguments = message.arguments();
    if (arguments.size() < 2 || arguments.at(0).toString() != QLatin1String("focused"))
        return;
    const AccessibleElement element {message.service(), message.path()};
    if (arguments.at(1).toInt() == 1)
        m_focused = element;
    else if (m_focused == element)
        m_focused.reset();
}

bool AtspiAccessibility::isAvailable()
{
    return connectIfNeeded();
}

QDBusMessage AtspiAccessibility::call(
    const AccessibleElement& element, const char* interface, const char* method, const QVariantList& arguments)
{
    if (isNull(element) || !connectIfNeeded())
        return QDBusMessage::createError(QDBusError::Disconnected, QString());
    QDBusMessage request = QDBusMessage::createMethodCall(
        element.application, element.path, QLatin1String(interface), QLatin1String(method));
    request.setArguments(arguments);
    request.setAutoStartService(false);
    return m_bus->call(request, QDBus::Block, kCallTimeoutMs);
}

std::optional<QVariant> AtspiAccessibility::property(
    const AccessibleElement& element, const char* interface, const char* name)
{
    const QDBusMessage reply = call(
        element, "org.freedesktop.DBus.Properties", "Get", {QString::fromLatin1(interface), QString::fromLatin1(name)});
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return std::nullopt;
    return qvariant_cast<QDBusVariant>(reply.arguments().constFirst()).variant();
}

std::optional<int> AtspiAccessibility::atspiRole(const AccessibleElement& element)
{
    const QDBusMessage reply = call(element, kAccessible, "GetRole");
    if (reply.type() != QDBusMessage::ReplyMessage || reply.signature() != QLatin1String("u"))
        return std::nullopt;
    return reply.arguments().constFirst().toInt();
}

std::optional<quint64> AtspiAccessibility::states(const AccessibleElement& element)
{
    const QDBusMessage reply = call(element, kAccessible, "GetState");
    if (reply.type() != QDBusMessage::ReplyMessage || reply.signature() != QLatin1String("au"))
        return std::nullopt;
    const auto words = qdbus_cast<QList<uint>>(reply.arguments().constFirst());
    quint64 bits = 0;
    for (qsizetype i = 0; i < std::min<qsizetype>(words.size(), 2); ++i)
        bits |= quint64(words.at(i)) << (32 * i);
    return bits;
}

std::optional<AccessibleElement> AtspiAccessibility::parent(const AccessibleElement& element)
{
    const auto value = property(element, kAccessible, "Parent");
    if (!value || !value->canConvert<QDBusArgument>())
        return std::nullopt;
    AccessibleElement result = readReference(value->value<QDBusArgument>());
    if (isNull(result))
        return std::nullopt;
    return result;
}

std::optional<AccessibleElement> AtspiAccessibility::focusedElement()
{
    if (!connectIfNeeded() || !m_focused)
        return std::nullopt;
    // The focus may have moved to a window of an application that sends no events, or the
    // application may have gone: the element must still say it has the focus.
    const auto bits = states(*m_focused);
    if (!bits || !(*bits & (quint64(1) << kStateFocused))) {
        m_focused.reset();
        return std::nullopt;
    }
    return m_focused;
}

QString AtspiAccessibility::role(const AccessibleElement& element)
{
    const auto code = atspiRole(element);
    if (!code)
        return {};
    std::optional<int> parentRole;
    if (*code == MenuItem || *code == CheckMenuItem || *code == RadioMenuItem || *code == Menu || *code == PopupMenu) {
        if (const auto up = parent(element))
            parentRole = atspiRole(*up);
    }
    return axRole(*code, states(element).value_or(0), parentRole);
}

QString AtspiAccessibility::subrole(const AccessibleElement& element)
{
    return atspiRole(element) == PasswordText ? QStringLiteral("AXSecureTextField") : QString();
}

QString AtspiAccessibility::title(const AccessibleElement& element)
{
    return property(element, kAccessible, "Name").value_or(QVariant()).toString();
}

bool AtspiAccessibility::isEditable(const AccessibleElement& element)
{
    const auto bits = states(element);
    return bits && (*bits & (quint64(1) << kStateEditable)) && !(*bits & (quint64(1) << kStateReadOnly));
}

bool AtspiAccessibility::mayReadText(const AccessibleElement& element)
{
    const auto code = atspiRole(element);
    return code && *code != PasswordText;
}

std::optional<QString> AtspiAccessibility::text(const AccessibleElement& element, qint64 start, qint64 end)
{
    const QDBusMessage reply = call(element, kText, "GetText", {int(start), int(end)});
    if (reply.type() != QDBusMessage::ReplyMessage || reply.signature() != QLatin1String("s"))
        return std::nullopt;
    return reply.arguments().constFirst().toString();
}

std::optional<QString> AtspiAccessibility::value(const AccessibleElement& element)
{
    if (!mayReadText(element))
        return std::nullopt;
    const auto count = property(element, kText, "CharacterCount");
    if (!count)
        return std::nullopt;
    return text(element, 0, count->toInt());
}

std::optional<TextRange> AtspiAccessibility::selectedTextRange(const AccessibleElement& element)
{
    if (!mayReadText(element))
        return std::nullopt;
    const QDBusMessage selections = call(element, kText, "GetNSelections");
    if (selections.type() != QDBusMessage::ReplyMessage || selections.signature() != QLatin1String("i"))
        return std::nullopt;
    if (selections.arguments().constFirst().toInt() > 0) {
        const QDBusMessage first = call(element, kText, "GetSelection", {0});
        if (first.type() != QDBusMessage::ReplyMessage || first.signature() != QLatin1String("ii"))
            return std::nullopt;
        const qint64 start = first.arguments().at(0).toInt();
        const qint64 end = first.arguments().at(1).toInt();
        if (end > start)
            return TextRange {start, end - start};
    }
    const auto caret = property(element, kText, "CaretOffset");
    if (!caret || caret->toInt() < 0)
        return std::nullopt;
    return TextRange {caret->toInt(), 0};
}

std::optional<QString> AtspiAccessibility::selectedText(const AccessibleElement& element)
{
    const auto range = selectedTextRange(element);
    if (!range || range->length == 0)
        return std::nullopt;
    return stringForRange(element, *range);
}

std::optional<QString> AtspiAccessibility::stringForRange(const AccessibleElement& element, TextRange range)
{
    if (range.location < 0 || range.length < 0 || !mayReadText(element))
        return std::nullopt;
    const auto count = property(element, kText, "CharacterCount");
    if (!count || range.location + range.length > count->toInt())
        return std::nullopt;
    return text(element, range.location, range.location + range.length);
}

std::optional<QString> AtspiAccessibility::lastCharacters(const AccessibleElement& element, qint64 count)
{
    if (count < 0 || !mayReadText(element))
        return std::nullopt;
    const auto characters = property(element, kText, "CharacterCount");
    if (!characters)
        return std::nullopt;
    const qint64 end = characters->toInt();
    return text(element, std::max<qint64>(0, end - count), end);
}

QList<AccessibleElement> AtspiAccessibility::children(const AccessibleElement& element)
{
    const QDBusMessage reply = call(element, kAccessible, "GetChildren");
    QList<AccessibleElement> result;
    if (reply.type() != QDBusMessage::ReplyMessage || reply.signature() != QLatin1String("a(so)"))
        return result;
    const auto argument = reply.arguments().constFirst().value<QDBusArgument>();
    argument.beginArray();
    while (!argument.atEnd()) {
        const AccessibleElement child = readReference(argument);
        if (!isNull(child))
            result.append(child);
    }
    argument.endArray();
    return result;
}

std::optional<AccessibleElement> AtspiAccessibility::menuBar(qint64 processId)
{
    if (!connectIfNeeded())
        return std::nullopt;
    const AccessibleElement desktop {
        QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("/org/a11y/atspi/accessible/root")};
    for (const AccessibleElement& application : children(desktop)) {
        const QDBusReply<uint> pid = m_bus->interface()->servicePid(application.application);
        if (!pid.isValid() || qint64(pid.value()) != processId)
            continue;
        // Breadth first, so the bar of the application's own window wins over any deeper one.
        QList<AccessibleElement> level {application};
        for (int depth = 0; depth < kMenuBarSearchDepth && !level.isEmpty(); ++depth) {
            QList<AccessibleElement> next;
            for (const AccessibleElement& element : level) {
                if (atspiRole(element) == MenuBar)
                    return element;
                next += children(element);
            }
            level = next;
        }
    }
    return std::nullopt;
}

bool AtspiAccessibility::press(const AccessibleElement& element)
{
    const QDBusMessage reply = call(element, "org.a11y.atspi.Action", "DoAction", {0});
    return reply.type() == QDBusMessage::ReplyMessage && reply.arguments().value(0).toBool();
}

} // namespace platform
