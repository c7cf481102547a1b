#include "OstrelCore/Support/ByteCountText.h"

#include <array>
#include <cmath>

namespace ostrel {

namespace {

struct Unit {
    const char* name;
    int decimals;
};

constexpr std::array<Unit, 6> units {{{"KB", 0}, {"MB", 1}, {"GB", 2}, {"TB", 2}, {"PB", 2}, {"EB", 2}}};

QString number(double value, int decimals, const QLocale& locale)
{
    QString text = locale.toString(value, 'f', decimals);
    const QString point = locale.decimalPoint();
    if (decimals > 0 && text.contains(point)) {
        while (text.endsWith(locale.zeroDigit()))
            text.chop(locale.zeroDigit().size());
        if (text.endsWith(point))
            text.chop(point.size());
    }
    return text;
}

} // namespace

QString ByteCountText::file(qint64 bytes, const QLocale& locale)
{
    return write(bytes, 1000, locale);
}

QString ByteCountText::memory(qint64 bytes, const QLocale& locale)
{
    return write(bytes, 1024, locale);
}

QString ByteCountText::write(qint64 bytes, double base, const QLocale& locale)
{
    if (bytes == 0)
        return QStringLiteral("Zero KB");
    if (bytes > -1000 && bytes < 1000) {
        return locale.toString(bytes)
            + (bytes == 1 || bytes == -1 ? QStringLiteral(" byte") : QStringLiteral(" bytes"));
    }
    double value = double(bytes) / base;
    for (std::size_t i = 0; i < units.size(); ++i) {
        const double scale = std::pow(10.0, units[i].decimals);
        const double rounded = std::round(value * scale) / scale;
        // A value that rounds up to 1,000 of one unit is written as 1 of the next.
        if (std::fabs(rounded) < 1000 || i + 1 == units.size())
            return number(rounded, units[i].decimals, locale) + u' ' + QLatin1String(units[i].name);
        value /= base;
    }
    return {};
}

} // namespace ostrel
