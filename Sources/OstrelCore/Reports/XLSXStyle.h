#pragma once

#include <optional>

namespace ostrel {

// A cell's format: the raw value is the index into the workbook's fixed list of cell formats and
// is written as the cell's `s` attribute.
enum class XLSXStyle {
    general = 0,
    header = 1,
    text = 2,
    integer = 3,
    duration = 4,
    date = 5,
    time = 6,
    percent = 7,
    title = 8,
    subtitle = 9,
    label = 10,
    metricText = 11,
    metricDuration = 12,
    metricInteger = 13,
    section = 14,
    wrapped = 15,
    dateTime = 16,
    number = 17,
    heat = 18,
};

// None outside 0 … 18.
constexpr std::optional<XLSXStyle> xlsxStyleFromRaw(int raw)
{
    if (raw < int(XLSXStyle::general) || raw > int(XLSXStyle::heat))
        return std::nullopt;
    return XLSXStyle(raw);
}

} // namespace ostrel
