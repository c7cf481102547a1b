#pragma once

#include "OstrelCore/Dictation/CorrectionLearner.h"
#include "Platform/Accessibility.h"

#include <QElapsedTimer>
#include <QObject>
#include <QSet>
#include <QTimer>

#include <functional>
#include <optional>

namespace platform {
class AccessibilityQueue;
}

namespace ostrel {

// Watches the field that just received a dictation, reading the end of its text every 1.5 s for
// 30 s, and reports each new word edit the user makes there once. A password field is never read,
// and a one-word dictation is not watched. The field is read through the accessibility queue: a
// tick while the field has not answered the last read is skipped. Main thread only.
class CorrectionWatcher : public QObject {
    Q_OBJECT
public:
    using FixesHandler = std::function<void(const QList<CorrectionLearner::Fix>&)>;

    // Asks for the focused field at once and polls it once found; `typed` is the text typed into
    // it, trimmed. The poll and the life span may be shortened for tests.
    CorrectionWatcher(platform::AccessibilityQueue& accessibility, const QString& typed, FixesHandler onFixes,
        QObject* parent = nullptr, int pollMs = 1500, int lifetimeMs = 30000);
    ~CorrectionWatcher() override;

    // From creation until no field is found, its text can no longer be read, its time is up or
    // it is stopped.
    bool isWatching() const { return m_finding || m_timer.isActive(); }
    void stop();

    // How much of the field's text a poll reads: its last 4,000 characters.
    static constexpr qint64 watchedLength = 4000;

private:
    // The focused element, unless there is none or it is a password field; on the queue's thread.
    static std::optional<platform::AccessibleElement> focusedTextField(platform::Accessibility& accessibility);
    void check();
    void report(const QString& now);

    platform::AccessibilityQueue& m_accessibility;
    const QString m_typed;
    const FixesHandler m_onFixes;
    std::optional<platform::AccessibleElement> m_element;
    const int m_lifetimeMs;
    QElapsedTimer m_started;
    QSet<QString> m_reported;
    QTimer m_timer;
    bool m_finding = false;
    bool m_reading = false;
};

} // namespace ostrel
