#include "Ostrel/Features/Keys/CorrectionWatcher.h"

#include "Platform/AccessibilityQueue.h"

#include <QPointer>

namespace ostrel {

namespace {

const QString secureField = QStringLiteral("AXSecureTextField");

} // namespace

CorrectionWatcher::CorrectionWatcher(platform::AccessibilityQueue& accessibility, const QString& typed,
    FixesHandler onFixes, QObject* parent, int pollMs, int lifetimeMs)
    : QObject(parent)
    , m_accessibility(accessibility)
    , m_typed(typed)
    , m_onFixes(std::move(onFixes))
    , m_lifetimeMs(lifetimeMs)
{
    m_started.start();
    m_timer.setInterval(pollMs);
    m_timer.setTimerType(Qt::CoarseTimer);
    connect(&m_timer, &QTimer::timeout, this, &CorrectionWatcher::check);
    if (typed.split(QLatin1Char(' '), Qt::SkipEmptyParts).size() <= 1)
        return;
    m_finding = true;
    QPointer<CorrectionWatcher> self(this);
    m_accessibility.ask(
        &CorrectionWatcher::focusedTextField, [self](const std::optional<platform::AccessibleElement>& element) {
            if (!self || !std::exchange(self->m_finding, false))
                return;
            self->m_element = element;
            if (element)
                self->m_timer.start();
        });
}

CorrectionWatcher::~CorrectionWatcher() = default;

void CorrectionWatcher::stop()
{
    m_finding = false;
    m_timer.stop();
}

std::optional<platform::AccessibleElement> CorrectionWatcher::focusedTextField(platform::Accessibility& accessibility)
{
    if (!accessibility.isAvailable())
        return std::nullopt;
    const std::optional<platform::AccessibleElement> element = accessibility.focusedElement();
    if (!element || accessibility.role(*element) == secureField || accessibility.subrole(*element) == secureField)
        return std::nullopt;
    return element;
}

void CorrectionWatcher::check()
{
    if (m_reading)
        return;
    if (m_started.hasExpired(m_lifetimeMs))
        return m_timer.stop();
    m_reading = true;
    QPointer<CorrectionWatcher> self(this);
    m_accessibility.ask(
        [element = *m_element](
            platform::Accessibility& accessibility) { return accessibility.lastCharacters(element, watchedLength); },
        [self](const std::optional<QString>& value) {
            if (!self)
                return;
            self->m_reading = false;
            if (!self->m_timer.isActive())
                return;
            if (!value)
                return self->m_timer.stop();
            self->report(*value);
        });
}

void CorrectionWatcher::report(const QString& now)
{
    QList<CorrectionLearner::Fix> fresh;
    for (const CorrectionLearner::Fix& fix : CorrectionLearner::fixes(m_typed, now)) {
        const QString key = fix.heard.toLower() + QStringLiteral("→") + fix.meant;
        if (!m_reported.contains(key)) {
            m_reported.insert(key);
            fresh.append(fix);
        }
    }
    if (!fresh.isEmpty())
        m_onFixes(fresh);
}

} // namespace ostrel
