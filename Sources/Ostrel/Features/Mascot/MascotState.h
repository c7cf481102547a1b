#pragma once

#include "Observation/Observable.h"
#include "OstrelCore/Mascot/MascotBubble.h"
#include "OstrelCore/Mascot/MascotExpression.h"
#include "OstrelCore/Mascot/MascotSize.h"

#include <QPointF>
#include <QString>

#include <optional>

namespace ostrel {

// What the mascot's controller tells its two views to draw. A write of an equal value notifies
// nobody, so a face set again replays no animation. Main thread only.
struct MascotState {
    // Out under the notch; hidden, the body pulls up behind it.
    viewkit::Observable<bool> shown {false};
    viewkit::Observable<MascotExpression> expression {MascotExpression::neutral};
    // Gaze of the live face, x right and y down, each normally within −1…1.
    viewkit::Observable<QPointF> look {QPointF(0, 0)};
    viewkit::Observable<bool> blinking {false};
    // Voice level 0…1: above 0.05 the live face talks.
    viewkit::Observable<float> level {0};
    // A short text, usually one emoji, beside the head.
    viewkit::Observable<std::optional<QString>> emote;
    viewkit::Observable<std::optional<MascotBubble>> bubble;
    // Points by which the notch's shape reaches below the notch; the mascot hangs from its bottom.
    viewkit::Observable<double> hangOffset {0};
    viewkit::Observable<MascotSize> size {MascotSize::normal};
    viewkit::Observable<bool> waving {false};
    viewkit::Observable<bool> tickled {false};
};

} // namespace ostrel
