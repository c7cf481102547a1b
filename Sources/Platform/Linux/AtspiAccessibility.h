#pragma once

#include "Platform/Accessibility.h"

#include <QDBusConnection>
#include <QObject>

class QDBusMessage;

namespace platform {

// Accessibility over AT-SPI 2: QtDBus on the accessibility bus that org.a11y.Bus hands out.
// AT-SPI cannot be asked which element has the focus, so the focus is followed from the
// applications' focus events, for which the service registers with the registry. It lives on the
// thread of its AccessibilityQueue, whose event loop brings it those events.
class AtspiAccessibility : public QObject, public Accessibility {
    Q_OBJECT
public:
    explicit AtspiAccessibility(QObject* parent = nullptr);
    ~AtspiAccessibility() override;

    bool isAvailable() override;
    std::optional<AccessibleElement> focusedElement() override;

    QString role(const AccessibleElement& element) override;
    QString subrole(const AccessibleElement& element) override;
    QString title(const AccessibleElement& element) override;
    bool isEditable(const AccessibleElement& element) override;

    std::optional<QString> value(const AccessibleElement& element) override;
    std::optional<QString> selectedText(const AccessibleElement& element) override;
    std::optional<TextRange> selectedTextRange(const AccessibleElement& element) override;
    std::optional<QString> stringForRange(const AccessibleElement& element, TextRange range) override;
    std::optional<QString> lastCharacters(const AccessibleElement& element, qint64 count) override;

    std::optional<AccessibleElement> menuBar(qint64 processId) override;
    QList<AccessibleElement> children(const AccessibleElement& element) override;
    bool press(const AccessibleElement& element) override;

private slots:
    void onStateChanged(const QDBusMessage& message);

private:
    bool connectIfNeeded();
    QDBusMessage call(const AccessibleElement& element, const char* interface, const char* method,
        const QVariantList& arguments = {});
    std::optional<QVariant> property(const AccessibleElement& element, const char* interface, const char* name);
    std::optional<int> atspiRole(const AccessibleElement& element);
    std::optional<quint64> states(const AccessibleElement& element);
    std::optional<AccessibleElement> parent(const AccessibleElement& element);
    // The element when its text may be read: it exists and is no password field.
    bool mayReadText(const AccessibleElement& element);
    std::optional<QString> text(const AccessibleElement& element, qint64 start, qint64 end);

    QString m_connectionName;
    std::optional<QDBusConnection> m_bus;
    std::optional<AccessibleElement> m_focused;
};

} // namespace platform
