#pragma once

#include "ViewKit/View.h"

#include <functional>
#include <optional>

namespace ostrel {

// A grid of rounded dots whose strength shows a value per cell, drawn in one pass; hover is
// reported to the owner, which passes the cell back as `highlighted`.
struct DotGrid {
    struct Cell {
        int column = 0;
        int row = 0; // negative: the whole column
        bool operator==(const Cell&) const = default;
    };
    struct ColumnRange {
        int first = 0;
        int last = 0; // inclusive
        bool contains(int column) const { return column >= first && column <= last; }
    };

    int columns = 0;
    int rows = 0;
    viewkit::Color tint = {};
    double dot = 8; // the dot's height, and its width unless cellWidth is given
    std::optional<double> cellWidth = std::nullopt;
    double gap = 2.5;
    std::optional<Cell> highlighted = std::nullopt;
    std::optional<ColumnRange> highlightedColumns = std::nullopt;
    std::function<std::optional<double>(int column, int row)> value = [](int, int) { return std::nullopt; };
    std::function<void(std::optional<Cell>)> onHover = [](std::optional<Cell>) {};

    double width() const; // zero for no columns
    double height() const; // zero for no rows
    // The cell under a point in the grid's own coordinates (a gap counts for the cell to its left
    // and above); none outside the grid.
    std::optional<Cell> cellAt(QPointF point) const;
    bool isHighlighted(int column, int row) const;
    // The fill of one cell: faint for no value, notch ink for a zero, else the tint by strength.
    viewkit::Color fill(std::optional<double> value) const;

    viewkit::View body() const;
};

} // namespace ostrel
