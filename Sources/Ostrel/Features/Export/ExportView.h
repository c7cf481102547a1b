#pragma once

#include "ViewKit/View.h"

namespace ostrel {

class AppModel;
class NotchController;

// The open panel's export card: one-click ranges, a custom span between two dates, progress while
// the workbook is written, and what came of it. Everything but the two custom dates is the
// model's export state, so the card may close and reopen while an export runs.
struct ExportView {
    AppModel& model;
    NotchController& controller;

    viewkit::View body() const;
};

} // namespace ostrel
