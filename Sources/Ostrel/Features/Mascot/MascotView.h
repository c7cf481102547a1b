#pragma once

#include "OstrelCore/Mascot/MascotRules.h"
#include "OstrelCore/Mascot/MascotSize.h"
#include "ViewKit/View.h"

#include <QPainterPath>

namespace ostrel {

struct MascotState;

// The creature hanging by its hands from the notch's lower edge: one image per face, or the live
// face whose eyes follow `look` and blink and whose mouth talks with `level`. It moves on a frame
// clock of at most 30 frames a second that stops while nothing moves. Reads the state only.
struct MascotView {
    const MascotState& state;
    double notchHeight = 0;

    static constexpr double bodyWidth = MascotRules::bodyWidth;
    static constexpr double visibleHeight = MascotRules::visibleHeight;
    // The art's canvas as drawn at full size.
    static constexpr double canvasWidth = 280 * MascotRules::artScale;
    static constexpr double canvasHeight = 220 * MascotRules::artScale;

    // The scale factors of the squash and stretch played when the face changes.
    struct Squash {
        double x = 1;
        double y = 1;
    };

    // Whether the frame clock runs: out, and not resting tiny unless waving or tickled.
    static bool clockRuns(const MascotState& state);
    // How far the creature's canvas is moved up from the hanging point.
    static double drop(bool shown);
    // (squash, tilt in degrees, lift in points) of the idle motion at time `t`.
    struct Idle {
        double squash = 1;
        double tilt = 0;
        double lift = 0;
    };
    static Idle idle(const MascotState& state, double t);
    // Where the emote's top centre sits right of the hanging point.
    static double emoteOffset(const QString& emote, bool waving);
    // The body's outline as it settles at `size`, in a panel `width` wide whose notch shape reaches
    // `hangingPoint` down: what takes the clicks meant for the mascot.
    static QPainterPath bodyOutline(double width, MascotSize size, double hangingPoint);

    viewkit::View body() const;
};

} // namespace ostrel
