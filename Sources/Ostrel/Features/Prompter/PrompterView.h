#pragma once

#include "ViewKit/View.h"

#include <QSizeF>

#include <functional>

namespace ostrel {

class PrompterSession;

// What the notch shows while a teleprompter run is active: a top bar of icon buttons around the
// notch, the scrolling script, a bottom bar with text size, speed or listening state, recording
// state and progress, and a grabber. Holds no state; keys reach the session through the notch.
struct PrompterView {
    PrompterSession& session;
    QSizeF notchSize;
    std::function<void()> close;
    std::function<void()> openScripts;

    // The status text while no message shows: "42% · ~2m".
    static QString progressText(double progress, double estimatedSeconds);

    viewkit::View body() const;

private:
    viewkit::View topBar() const;
    viewkit::View scriptArea(bool reduceMotion) const;
    viewkit::View bottomBar() const;
    viewkit::View recordingChip() const;
    viewkit::View listeningChip() const;
    viewkit::View status() const;
};

} // namespace ostrel
