#pragma once

#include "Ostrel/DesignSystem/Palette.h"
#include "Ostrel/DesignSystem/Typography.h"
#include "ViewKit/Binding.h"
#include "ViewKit/Button.h"
#include "ViewKit/Shape.h"
#include "ViewKit/Text.h"

#include <utility>
#include <vector>

namespace ostrel {

// A small segmented control over (value, title) options; the selected segment is inverted.
template <class Value>
struct SegmentedPill {
    std::vector<std::pair<Value, QString>> options;
    viewkit::Binding<Value> selection;

    viewkit::View body() const
    {
        using namespace viewkit;
        const Value selected = selection.get();
        ViewList segments;
        for (const auto& [value, title] : options) {
            const bool isSelected = value == selected;
            const Shape shape = RoundedRectangle(4, Continuous);
            const View label = Text(title)
                                   .font(Typography::caption().withWeight(Font::Weight::medium))
                                   .foregroundColor(isSelected ? Palette::notchInverse : Palette::notchInk)
                                   .padding(Edge::horizontal, 14)
                                   .padding(Edge::vertical, 5)
                                   .background(shape.fill(isSelected ? Palette::notchInk : Color::clear()))
                                   .contentShape(shape);
            segments.push_back(Button(label, [selection = selection, value] {
                selection.set(value);
            }).buttonStyle([](const ButtonStyleConfiguration& c) {
                  return c.label;
              }).accessibilitySelected(isSelected));
        }
        return HStack(2, std::move(segments))
            .padding(3)
            .background(RoundedRectangle(6, Continuous).fill(Palette::notchInk.opacity(0.08)));
    }
};

} // namespace ostrel
