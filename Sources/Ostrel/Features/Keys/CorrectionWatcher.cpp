#include "Ostrel/Features/Keys/CorrectionWatcher.h"

namespace ostrel {

namespace {

const QString secureField = QStringLiteral("AXSecureTextField");
constexpr qsizetype watchedLength = 4000;

// The last `length` characters of `text`, never starting inside a surrogate pair.
QString tail(const QString& text, qsizetype length)
{
    QString end = text.right(length);
    if (!end.isEmpty() && end.front().isLowSurrogate())
        end.remove(0, 1);
    return end;
}

} // namespace

CorrectionWatcher::CorrectionWatcher(platform::Accessibility& accessibility, const QString& typed, FixesHandler onFixes,
    QObject* parent, int pollMs, int lifetimeMs)
    : QObject(parent)
    , m_accessibility(accessibility)
    , m_typed(typed)
    , m_onFixes(std::move(onFixes))
    , m_element(focusedTextField())
    , m_lifetimeMs(lifetimeMs)
{
    m_started.start();
    m_timer.setInterval(pollMs);
    m_timer.setTimerType(Qt::CoarseTimer);
    connect(&m_timer, &QTimer::timeout, this, &CorrectionWatcher::check);
    if (m_element && typed.split(QLatin1Char(' '), Qt::SkipEmptyParts).size() > 1)
        m_timer.start();
}

CorrectionWatcher::~CorrectionWatcher() = default;

std::optional<platform::AccessibleElement> CorrectionWatcher::focusedTextField() const
{
    if (!m_accessibility.isAvailable())
        return std::nullopt;
    const std::optional<platform::AccessibleElement> element = m_accessibility.focusedElement();
    if (!element || m_accessibility.role(*element) == secureField || m_accessibility.subrole(*element) == secureField)
        return std::nullopt;
    return element;
}

void CorrectionWatcher::check()
{
    const std::optional<QString> value
        = m_started.hasExpired(m_lifetimeMs) || !m_element ? std::nullopt : m_accessibility.value(*m_element);
    if (!value) {
        m_timer.stop();
        return;
    }
    QList<CorrectionLearner::Fix> fresh;
    for (const CorrectionLearner::Fix& fix : CorrectionLearner::fixes(m_typed, tail(*value, watchedLength))) {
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
