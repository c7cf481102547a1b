#pragma once

#include "Platform/Accessibility.h"

#include <QHash>

namespace platform {

// An in-memory tree of other applications' elements that a test builds. Like the real service
// it never reads the text of an element whose subrole is "AXSecureTextField".
class FakeAccessibility : public Accessibility {
public:
    struct Element {
        QString role;
        QString subrole;
        QString title;
        bool editable = false;
        std::optional<QString> value;
        TextRange selection;
        std::optional<QString> windowTitle;
        QList<AccessibleElement> children;
    };

    // Adds or replaces an element and answers its reference.
    AccessibleElement add(const QString& path, const Element& element);
    void setAvailable(bool available) { m_available = available; }
    void setFocused(std::optional<AccessibleElement> element) { m_focused = std::move(element); }
    void setMenuBar(qint64 processId, const AccessibleElement& bar) { m_menuBars.insert(processId, bar); }
    const QList<AccessibleElement>& pressed() const { return m_pressed; }

    bool isAvailable() override { return m_available; }
    std::optional<AccessibleElement> focusedElement() override;
    QString role(const AccessibleElement& element) override { return find(element).role; }
    QString subrole(const AccessibleElement& element) override { return find(element).subrole; }
    QString title(const AccessibleElement& element) override { return find(element).title; }
    bool isEditable(const AccessibleElement& element) override { return find(element).editable; }
    std::optional<QString> value(const AccessibleElement& element) override;
    std::optional<QString> selectedText(const AccessibleElement& element) override;
    std::optional<TextRange> selectedTextRange(const AccessibleElement& element) override;
    std::optional<QString> stringForRange(const AccessibleElement& element, TextRange range) override;
    std::optional<QString> windowTitle(const AccessibleElement& element) override { return find(element).windowTitle; }
    std::optional<AccessibleElement> menuBar(qint64 processId) override;
    QList<AccessibleElement> children(const AccessibleElement& element) override { return find(element).children; }
    bool press(const AccessibleElement& element) override;

private:
    Element find(const AccessibleElement& element) const;
    // The element's text when it may be read.
    std::optional<QString> readableText(const AccessibleElement& element) const;

    bool m_available = true;
    QHash<QString, Element> m_elements;
    std::optional<AccessibleElement> m_focused;
    QHash<qint64, AccessibleElement> m_menuBars;
    QList<AccessibleElement> m_pressed;
};

} // namespace platform
