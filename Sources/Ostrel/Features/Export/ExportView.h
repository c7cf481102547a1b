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

    // Back to the choices after a finished or failed export. One being written keeps its state:
    // it still ends in done or failed, and no second export starts beside it.
    static void forgetResult(AppModel& model);

    viewkit::View body() const;
};

} // namespace ostrel
