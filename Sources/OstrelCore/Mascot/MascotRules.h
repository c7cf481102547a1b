#pragma once

#include "OstrelCore/Mascot/MascotExpression.h"

#include <QDateTime>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <functional>
#include <optional>
#include <variant>

namespace ostrel {

// A face with the short text floating beside it.
struct MascotFace {
    MascotExpression face;
    std::optional<QString> emote;
    bool operator==(const MascotFace&) const = default;
};

// The mascot's decisions that depend only on what they are given, so the controller's timers and
// callbacks stay thin and each rule is checked without a clock or a screen.
struct MascotRules {
    // Art geometry: every image is 280 × 220 art units drawn at 0.48 points a unit at full size.
    static constexpr double artScale = 0.48;
    // The body on the art's canvas, in art units; its top edge is where it hangs from.
    static constexpr QRectF artBody {60, 67, 164, 136};
    static constexpr double bodyWidth = artBody.width() * artScale;
    // The body's height that shows below the notch (4 points stay behind it).
    static constexpr double visibleHeight = artBody.height() * artScale - 4;

    // The face of the resting mascot for the seconds since the user's last input.
    static MascotExpression restingFace(double idleSeconds, bool musicPlaying);
    // A yawn comes between waking up (from sleeping to anything but content) and dozing off
    // (from neutral or music to content).
    static bool yawnsBetween(MascotExpression current, MascotExpression target);

    // The face a continuous tickle shows `seconds` after it began: nine faces in 0.9-s steps,
    // round again, and dizzy after 9 s.
    static MascotFace tickleFace(double seconds);
    // Where the tickle is felt: the visible body under the notch shape at the size's `scale`,
    // grown 6 points each side; `panel` is the mascot panel's frame, y downwards.
    static QRectF bodyRect(const QRectF& panel, double scale, double notchHeight, double hangOffset);

    // Where the eyes aim: the pointer relative to the eye line, or the wandering path once the
    // pointer has rested for more than 2.5 s (`t` in seconds, any fixed origin). Y downwards.
    static QPointF lookTarget(
        QPointF pointer, const QRectF& panel, double notchHeight, double hangOffset, double stillSeconds, double t);
    // A quarter of the way from `look` to `target`.
    static QPointF stepLook(QPointF look, QPointF target);
    // How far the eyes move for the gaze `look`, in points at full size; the mouth moves 0.4 of it.
    static QPointF eyeShift(QPointF look);
    static QPointF mouthShift(QPointF look) { return 0.4 * eyeShift(look); }
    // A move of the resting mascot's eyes or mouth as it is drawn: `shift` rounded to whole points
    // on screen at the size's `scale`, in points at full size. At the resting size a gaze's frame
    // moves them a fraction of a pixel, which would redraw them for nothing or at a blurred place.
    static QPointF steppedShift(QPointF shift, double scale);
    // Whether the resting mascot drawn for the gaze `shown` is drawn otherwise for `next`, at the
    // size's `scale`: its eyes or its mouth move by a step.
    static bool restingFaceMoves(QPointF shown, QPointF next, double scale);

    // "am" for hours 0–12, "pm" for 15–23, none between.
    static std::optional<QString> moodSlot(int hour);

    struct DayFigures {
        double totalActiveSeconds = 0;
        double longestStretchSeconds = 0;
        // The name of today's most used application, if any.
        std::optional<QString> mainApp;
        // Clipboard items created today.
        int copiesToday = 0;
    };
    struct Line {
        QString text;
        MascotExpression face;
        bool operator==(const Line&) const = default;
    };
    // The lines a timed check-in picks from, in order.
    static QList<Line> checkInLines(const DayFigures& day);
    // The hello's second line once an hour of work is done.
    static std::optional<QString> hourLine(double totalActiveSeconds);
    static QString helloTitle(const QString& firstName);
    static QString introductionTitle(const QString& firstName);

    // What the minute's check-in does.
    struct CheckInInputs {
        bool canShow = true;
        bool notchOpen = false;
        bool notchClosed = true;
        bool sessionRunning = false;
        // Shown and larger than resting, or with a bubble, or waving.
        bool busy = false;
        bool stays = true;
        double sinceLastWave = 0;
        bool moodCheckIns = true;
        int mascotMinutes = 0;
        double sinceLastCheckIn = 0;
    };
    struct Nothing {
        bool operator==(const Nothing&) const = default;
    };
    struct SayHi {
        bool operator==(const SayHi&) const = default;
    };
    struct AskMood {
        QString slot;
        bool operator==(const AskMood&) const = default;
    };
    struct CheckIn {
        bool operator==(const CheckIn&) const = default;
    };
    struct Fidget {
        bool operator==(const Fidget&) const = default;
    };
    using CheckInStep = std::variant<Nothing, SayHi, AskMood, CheckIn, Fidget>;
    // `moodSlotDue` is asked only when a mood question may come now; it marks the slot it returns.
    static CheckInStep considerCheckIn(
        const CheckInInputs& in, const std::function<std::optional<QString>()>& moodSlotDue);

    // The mood log after an answer. `stored` is the stored text (none when nothing is stored);
    // text that does not decode starts a new log and comes back in `unreadable` to be kept.
    struct MoodLog {
        QString text;
        std::optional<QString> unreadable;
    };
    static constexpr int moodLogLimit = 120;
    static MoodLog appendMood(const std::optional<QString>& stored, const QDateTime& now, const QString& id);
};

} // namespace ostrel
