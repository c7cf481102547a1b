#include "OstrelCore/Tracking/RewindBlock.h"

#include "OstrelCore/Support/Instants.h"

#include <QHashFunctions>

#include <algorithm>
#include <array>
#include <charconv>

namespace ostrel {

namespace {

// The shortest text that reads back to the same double, in plain decimal notation and always with
// a fraction digit; independent of the locale.
QString shortestDecimal(double value)
{
    std::array<char, 400> buffer {};
    const auto [end, error]
        = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
    QString text = QString::fromLatin1(buffer.data(), error == std::errc() ? end - buffer.data() : 0);
    if (!text.contains(u'.'))
        text += QStringLiteral(".0");
    return text;
}

qint64 countOf(const QList<RewindEvent>& events, RewindEvent::Kind kind)
{
    return std::count_if(events.begin(), events.end(), [kind](const RewindEvent& e) { return e.kind == kind; });
}

} // namespace

QString RewindBlock::id() const
{
    const QString name = kind == Kind::work ? QStringLiteral("work") : QStringLiteral("away");
    return name + u'-' + shortestDecimal(double(start.toMSecsSinceEpoch()) / 1000.0);
}

double RewindBlock::duration() const
{
    return secondsBetween(start, end);
}

qint64 RewindBlock::screenshots() const
{
    return countOf(events, RewindEvent::Kind::screenshot);
}

qint64 RewindBlock::copies() const
{
    return countOf(events, RewindEvent::Kind::copy);
}

size_t qHash(const RewindBlock& b, size_t seed)
{
    return qHashMulti(seed, int(b.kind), b.start, b.end, b.activeSeconds, qHashRange(b.apps.begin(), b.apps.end()),
        qHashRange(b.events.begin(), b.events.end()), b.isCurrent);
}

} // namespace ostrel
