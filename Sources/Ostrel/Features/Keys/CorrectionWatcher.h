#pragma once

#include "OstrelCore/Services/CorrectionLearner.h"
#include "Platform/Accessibility.h"

#include <QElapsedTimer>
#include <QObject>
#include <QSet>
#include <QTimer>

#include <functional>
#include <optional>

namespace ostrel {

// Watches the field that just received a dictation, reading its text every 1.5 s for 30 s, and
// reports each new word edit the user makes there once. A password field is never read, and a
// one-word dictation is not watched. Main thread only.
class CorrectionWatcher : public QObject {
    Q_OBJECT
public:
    using FixesHandler = std::function<void(const QList<CorrectionLearner::Fix>&)>;

    // Finds the focused field at once and starts polling it when it can; `typed` is the text typed
    // into it, trimmed. The poll and the life span may be shortened for tests.
    CorrectionWatcher(platform::Accessibility& accessibility, const QString& typed, FixesHandler onFixes,
        QObject* parent = nullptr, int pollMs = 1500, int lifetimeMs = 30000);
    ~CorrectionWatcher() override;

    bool isWatching() const { return m_timer.isActive(); }
    void stop() { m_timer.stop(); }

private:
    void check();
    std::optional<platform::AccessibleElement> focusedTextField() const;

    platform::Accessibility& m_accessibility;
    const QString m_typed;
    const FixesHandler m_onFixes;
    const std::optional<platform::AccessibleElement> m_element;
    const int m_lifetimeMs;
    QElapsedTimer m_started;
    QSet<QString> m_reported;
    QTimer m_timer;
};

} // namespace ostrel
