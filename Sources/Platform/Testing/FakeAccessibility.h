#pragma once

#include "Platform/Accessibility.h"

#include <QHash>

#include <atomic>
#include <mutex>

namespace platform {

// An in-memory tree of other applications' elements that a test builds. Like the real service
// it never reads the text of an element whose subrole is "AXSecureTextField". The application
// asks it on the accessibility queue's thread while a test changes it on its own: every call
// takes its lock.
class FakeAccessibility : public Accessibility {
public:
    struct Element {
        QString role;
        QString subrole;
        QString title;
        bool editable = false;
        std::optional<QString> value;
        TextRange selection;
        QList<AccessibleElement> children;
    };

    // Adds or replaces an element and answers its reference.
    AccessibleElement add(const QString& path, const Element& element);
    void setAvailable(bool available);
    void setFocused(std::optional<AccessibleElement> element);
    void setMenuBar(qint64 processId, const AccessibleElement& bar);
    QList<AccessibleElement> pressed() const;
    // How many calls have read an element's text, and the longest text one read, in characters.
    int reads() const;
    qint64 longestRead() const;
    // Every text read takes this long, as in an application slow to answer.
    void setReadDelay(int milliseconds) { m_readDelayMs = milliseconds; }

    bool isAvailable() override;
    std::optional<AccessibleElement> focusedElement() override;
    QString role(const AccessibleElement& element) override { return find(element).role; }
    QString subrole(const AccessibleElement& element) override { return find(element).subrole; }
    QString title(const AccessibleElement& element) override { return find(element).title; }
    bool isEditable(const AccessibleElement& element) override { return find(element).editable; }
    std::optional<QString> value(const AccessibleElement& element) override;
    std::optional<QString> selectedText(const AccessibleElement& element) override;
    std::optional<TextRange> selectedTextRange(const AccessibleElement& element) override;
    std::optional<QString> stringForRange(const AccessibleElement& element, TextRange range) override;
    std::optional<QString> lastCharacters(const AccessibleElement& element, qint64 count) override;
    std::optional<AccessibleElement> menuBar(qint64 processId) override;
    QList<AccessibleElement> children(const AccessibleElement& element) override { return find(element).children; }
    bool press(const AccessibleElement& element) override;

private:
    Element find(const AccessibleElement& element) const;
    // The element's text when it may be read.
    std::optional<QString> readableText(const AccessibleElement& element) const;
    // The characters [from, to) of the element's readable text, noted as read.
    std::optional<QString> read(const AccessibleElement& element, qint64 from, qint64 to);

    mutable std::recursive_mutex m_lock;
    bool m_available = true;
    QHash<QString, Element> m_elements;
    std::optional<AccessibleElement> m_focused;
    QHash<qint64, AccessibleElement> m_menuBars;
    QList<AccessibleElement> m_pressed;
    int m_reads = 0;
    qint64 m_longestRead = 0;
    std::atomic<int> m_readDelayMs {0};
};

} // namespace platform
