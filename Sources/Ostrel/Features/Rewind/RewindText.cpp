#include "Ostrel/Features/Rewind/RewindText.h"

#include "OstrelCore/Support/CompactDuration.h"
#include "OstrelCore/Support/Trim.h"

#include <algorithm>
#include <numeric>

namespace ostrel {

QString RewindText::join(const QStringList& names)
{
    if (names.size() < 2)
        return names.value(0);
    return names.mid(0, names.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") + names.last();
}

QString RewindText::sentence(bool working, const QList<AppSlice>& apps, const QList<DayStats::Span>& segments)
{
    if (!working) {
        if (segments.isEmpty())
            return QStringLiteral("Not counted");
        const DayStats::Span& last = segments.last();
        return QStringLiteral("Not counted · last stretch ")
            + compactDuration(double(last.start.msecsTo(last.end)) / 1000);
    }
    QStringList names;
    for (const AppSlice& app : apps.mid(0, 2))
        names.append(app.name);
    if (names.isEmpty())
        return QStringLiteral("Just getting started");
    return QStringLiteral("Mostly in ") + join(names);
}

std::optional<ClipboardItem> RewindText::latest(const QList<ClipboardItem>& items)
{
    std::optional<ClipboardItem> kept;
    for (const ClipboardItem& item : items) {
        if (!kept || kept->createdAt < item.createdAt)
            kept = item;
    }
    return kept;
}

QString RewindText::clipboardLine(const std::optional<ClipboardItem>& item)
{
    if (!item)
        return QStringLiteral("Copy anything");
    switch (item->kind) {
    case ClipboardKind::image: return QStringLiteral("An image");
    case ClipboardKind::file: {
        const QList<QUrl> files = item->fileURLs();
        return files.isEmpty() ? QStringLiteral("A file") : files.first().fileName();
    }
    case ClipboardKind::text:
    case ClipboardKind::link: break;
    }
    QString text = item->text.value_or(QString());
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return Trim::spacesAndTabs(text);
}

QList<double> RewindText::capsuleWidths(const QList<double>& seconds, double width, double gap, double minimum)
{
    const qsizetype count = seconds.size();
    if (count == 0)
        return {};
    const double total = std::accumulate(seconds.begin(), seconds.end(), 0.0);
    const auto share = [total](double s, double of) { return total > 0 ? of * std::max(0.0, s) / total : 0; };
    // Each capsule its share of the width less two gaps (those of a three-capsule bar, whatever the
    // count), at least the minimum.
    QList<double> widths;
    for (const double s : seconds)
        widths.append(std::max(share(s, width - 2 * gap), minimum));
    const double used = std::accumulate(widths.begin(), widths.end(), 0.0) + gap * double(count - 1);
    if (used <= width)
        return widths;
    // Minimums that push the bar past its width: each takes the minimum, the rest is shared.
    const double shared = std::max(0.0, width - gap * double(count - 1) - minimum * double(count));
    widths.clear();
    for (const double s : seconds)
        widths.append(minimum + share(s, shared));
    return widths;
}

} // namespace ostrel
