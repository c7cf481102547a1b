#include "Ostrel/Features/Mascot/MascotView.h"

#include "Ostrel/Features/Mascot/MascotArt.h"
#include "Ostrel/Features/Mascot/MascotState.h"
#include "ViewKit/Animation.h"
#include "ViewKit/Image.h"
#include "ViewKit/KeyframeAnimator.h"
#include "ViewKit/Shape.h"
#include "ViewKit/ShapeStyle.h"
#include "ViewKit/Text.h"
#include "ViewKit/TimelineView.h"
#include "ViewKit/Transition.h"

#include <QTimeZone>

#include <cmath>
#include <numbers>

namespace ostrel {

using namespace viewkit;

namespace {

constexpr double s = MascotRules::artScale;
constexpr double degrees = std::numbers::pi / 180;
// The corner radii the art draws the body with, in art units.
constexpr QSizeF artBodyRadii(64, 58);

const Color openMouth = Color::rgb(0x5A1E26);
const Color tongue = Color::rgb(0xF07A86);

struct Bar {
    double height;
    double speed;
};
constexpr Bar leftBars[] = {{14, 7}, {26, 9}, {18, 11}};
constexpr Bar rightBars[] = {{18, 10}, {26, 8}, {14, 12}};

// Seconds since 1 January 2001 UTC: every periodic motion is a sine of this absolute time, so
// motions run on smoothly across changes of state.
double referenceSeconds(const QDateTime& date)
{
    static const qint64 reference = QDateTime(QDate(2001, 1, 1), QTime(0, 0), QTimeZone::utc()).toMSecsSinceEpoch();
    return double(date.toMSecsSinceEpoch() - reference) / 1000.0;
}

// One art layer at the canvas size; missing art leaves a transparent hole of the same size.
View art(const QString& name)
{
    const std::optional<QImage> image = MascotArt::image(name);
    const View layer = image ? View(Image(*image).resizable().interpolation(true)) : ColorView(Color::clear());
    return layer.frame(MascotView::canvasWidth, MascotView::canvasHeight);
}

// Places `content` of `size` with its centre at `centre` of an area `within` large, from its top left.
View placed(View content, QSizeF size, QPointF centre, QSizeF within)
{
    return content.frame(size.width(), size.height())
        .offset(centre.x() - size.width() / 2, centre.y() - size.height() / 2)
        .frame(within.width(), within.height(), Alignment::topLeading);
}

View soundBars(const MascotState& state, double t, bool leading)
{
    const float level = state.level();
    ViewList bars;
    int i = 0;
    for (const Bar& bar : leading ? leftBars : rightBars) {
        const double height
            = (std::abs(std::sin(bar.speed * t + i)) * 0.45 + 0.55) * (level * 0.9 + 0.45) * bar.height * s + 3;
        bars.push_back(Capsule(RoundedCornerStyle::continuous)
                           .fill(LinearGradient {Gradient::colors({Color::rgb(0x7CC8FF), Color::rgb(0x2F86E8)})})
                           .frame(3, height));
        ++i;
    }
    return HStack(2.5, VerticalAlignment::center, std::move(bars))
        .shadow(Color::rgb(0x4EA8F5).opacity(0.6), 3)
        .animation(Animation::easeOut(0.08), QVariant(level));
}

// A layer of the art cut down to what it draws, and where that lies on the canvas in points: a
// part that moves alone (an eye, the mouth) then redraws only its own small area.
struct Part {
    std::optional<QImage> image;
    QRectF place;

    View view() const
    {
        const View drawn = image ? View(Image(*image).resizable().interpolation(true)) : ColorView(Color::clear());
        return drawn.frame(place.width(), place.height());
    }
    // The unit point of the part at `point` of the canvas, in points.
    UnitPoint unitPoint(QPointF point) const
    {
        return {(point.x() - place.x()) / place.width(), (point.y() - place.y()) / place.height()};
    }
};

Part part(const QString& name)
{
    const std::optional<MascotArt::Cut> cut = MascotArt::cut(name);
    if (!cut)
        return {std::nullopt, QRectF(0, 0, 1, 1)};
    const double unit = MascotView::canvasWidth / cut->whole.width();
    const QRect& area = cut->area;
    return {cut->image, QRectF(area.x() * unit, area.y() * unit, area.width() * unit, area.height() * unit)};
}

// Places a view the size of `p` where the part lies on the canvas.
View atPlace(View content, const Part& p)
{
    return content.padding(EdgeInsets {.top = p.place.y(), .leading = p.place.x()});
}

// How far a feature moves for its `shift`: as the gaze goes while the clock draws every frame, and
// in whole points on screen while it rests, so that a gaze that moves less draws the same picture.
QPointF drawnShift(const MascotState& state, QPointF shift)
{
    return MascotView::clockRuns(state) ? shift : MascotRules::steppedShift(shift, scale(state.size()));
}

// An eye: reads the gaze and the blink alone, so that a frame in which only they change builds and
// redraws just the eye's own area, over a body whose outline and shadow stay as they were.
struct Eye {
    const MascotState& state;
    QString layer;
    // Where the lid closes to, in art units.
    QPointF centre;

    View body() const
    {
        const Part p = part(layer);
        const bool shut = state.blinking();
        const QPointF shift = drawnShift(state, MascotRules::eyeShift(state.look()));
        return p.view()
            .scaleEffect(1, shut ? 0.1 : 1, p.unitPoint(centre * s))
            // The ease shows only where the view draws frames of its own. The resting mascot's
            // frames come an eighth of a second apart, after the ease has ended: its lids shut and
            // open on the frame that moves them, as an ease would only draw them unmoved first.
            .animation(
                MascotView::clockRuns(state) ? std::optional(Animation::easeInOut(0.07)) : std::nullopt, QVariant(shut))
            .offset(shift.x(), shift.y());
    }
};

// The mouth, which follows the gaze a little and talks with the voice's level.
struct Mouth {
    const MascotState& state;

    View body() const
    {
        const Part p = part(QStringLiteral("face-mouth"));
        const QPointF shift = drawnShift(state, MascotRules::mouthShift(state.look()));
        const float level = state.level();
        if (level <= 0.05f)
            return p.view().offset(shift.x(), shift.y());
        const QSizeF size(17 * s, (level * 14 + 6) * s);
        const QPointF centre = QPointF(155.7, 161.1) * s - p.place.topLeft();
        const View mouth = ZStack(Alignment::bottom,
            {Ellipse().fill(openMouth), Ellipse().fill(tongue).frame(9 * s, 5 * s).offset(0, 2.5 * s)})
                               .clipShape(Ellipse())
                               .accessibilityLabel(QStringLiteral("Talking mouth"));
        return placed(mouth, size, centre + shift, p.place.size());
    }
};

// The creature's shadow, cast by what gives it its outline.
View shadowed(View outline)
{
    return outline.shadow(Color::black().opacity(0.25), 5, 0, 3);
}

// The live face's eyes and mouth, each at its place on the canvas.
View liveFeatures(const MascotState& state)
{
    const QString left = QStringLiteral("face-eye-left");
    const QString right = QStringLiteral("face-eye-right");
    return ZStack(Alignment::topLeading,
        {
            atPlace(View(Eye {state, left, QPointF(125.7, 151.4)}), part(left)),
            atPlace(View(Eye {state, right, QPointF(178.7, 138.3)}), part(right)),
            atPlace(View(Mouth {state}), part(QStringLiteral("face-mouth"))),
        })
        .frame(MascotView::canvasWidth, MascotView::canvasHeight, Alignment::topLeading);
}

View liveFace(const MascotState& state, double t)
{
    // The eyes and the mouth lie inside the body: the body's outline is the face's.
    ViewList outline {art(QStringLiteral("face-body"))};
    if (state.expression() == MascotExpression::listening) {
        for (const bool leading : {true, false}) {
            const double height = 26 * s * 1.35 + 3;
            const double x = leading ? (60 - 14) * s : (224 + 14) * s;
            outline.push_back(placed(soundBars(state, t, leading).accessibilityLabel(QStringLiteral("Sound bars")),
                QSizeF(14, height), QPointF(x, 135 * s), QSizeF(MascotView::canvasWidth, MascotView::canvasHeight)));
        }
    }
    return ZStack(Alignment::topLeading,
        {
            shadowed(ZStack(Alignment::topLeading, std::move(outline))),
            liveFeatures(state),
        })
        .frame(MascotView::canvasWidth, MascotView::canvasHeight);
}

View hand()
{
    const View highlight
        = Capsule(RoundedCornerStyle::continuous).fill(Color::white().opacity(0.35)).frame(8, 3).offset(0, 2);
    return ZStack(Alignment::top,
        {
            Capsule(RoundedCornerStyle::continuous)
                .fill(LinearGradient {Gradient::colors({Color::rgb(0xFFC069), Color::rgb(0xF7892E)})}),
            highlight,
            Capsule(RoundedCornerStyle::continuous).strokeBorder(Color::rgb(0xD9661A).opacity(0.5), 0.8),
        })
        .frame(16, 11)
        .shadow(Color::black().opacity(0.2), 2, 0, 1);
}

View hands(const MascotState& state, double t)
{
    const double spread = MascotView::bodyWidth / 2 - 6;
    const bool waving = state.waving();
    const View right = hand()
                           .accessibilityLabel(QStringLiteral("Right hand"))
                           .rotationEffect(waving ? (90 + 28 * std::sin(11 * t)) * degrees : 0)
                           .offset(waving ? spread + 14 : spread, waving ? 30 : 0)
                           .animation(Animation::spring(0.3, 0.7), QVariant(waving));
    return ZStack({hand().accessibilityLabel(QStringLiteral("Left hand")).offset(-spread, 0), right});
}

} // namespace

bool MascotView::clockRuns(const MascotState& state)
{
    return state.shown() && (state.size() != MascotSize::tiny || state.waving() || state.tickled());
}

double MascotView::drop(bool shown)
{
    return shown ? MascotRules::artBody.top() * s + 4 : MascotRules::artBody.bottom() * s + 10;
}

MascotView::Idle MascotView::idle(const MascotState& state, double t)
{
    if (!clockRuns(state))
        return {};
    switch (state.expression()) {
    case MascotExpression::listening: return {1 + 0.04 * state.level(), 0, 0};
    case MascotExpression::happy:
    case MascotExpression::excited:
    case MascotExpression::giggle: {
        const double a = std::sin(9 * t);
        return {1 + 0.02 * a, 0, -1.5 * std::abs(a)};
    }
    case MascotExpression::sleeping: return {1 + 0.025 * std::sin(1.6 * t), 0, 0};
    case MascotExpression::dizzy: return {1, 6 * std::sin(3 * t), 0};
    case MascotExpression::music: {
        const double a = std::sin(2 * std::numbers::pi * 1.1 * t);
        return {1, 5 * a, -2 * std::abs(a)};
    }
    case MascotExpression::working: return {1, 0, -0.8 * std::abs(std::sin(14 * t))};
    default: return {1 + 0.012 * std::sin(2.2 * t), 0, 0};
    }
}

double MascotView::emoteOffset(const QString& emote, bool waving)
{
    // Counted as the user sees characters: an emoji is one.
    qsizetype characters = 0;
    for (qsizetype i = 0; i < emote.size(); ++i)
        characters += !emote.at(i).isLowSurrogate() && emote.at(i).unicode() != 0xFE0F;
    return bodyWidth / 2 + (waving ? 44 : characters > 2 ? 36 : 14);
}

QPainterPath MascotView::bodyOutline(double width, MascotSize size, double hangingPoint)
{
    // The canvas hangs from the hanging point, moved up by the drop and scaled about that point.
    const double k = scale(size);
    const QPointF canvas(-canvasWidth / 2, -drop(true));
    const QRectF body(canvas + MascotRules::artBody.topLeft() * s, MascotRules::artBody.size() * s);
    QPainterPath outline;
    outline.addRoundedRect(QRectF(body.topLeft() * k, body.size() * k).translated(width / 2, hangingPoint),
        artBodyRadii.width() * s * k, artBodyRadii.height() * s * k);
    return outline;
}

View MascotView::body() const
{
    const MascotState& st = state;
    const double notch = notchHeight;
    const bool paused = !clockRuns(state);
    return TimelineView(TimelineSchedule::animation(1.0 / 30, paused), [&st, notch](const TimelineContext& context) {
        const double t = referenceSeconds(context.date);
        const bool shown = st.shown();
        const MascotSize size = st.size();
        const MascotExpression expression = st.expression();
        const double hang = st.hangOffset();
        const double bob = shown && size != MascotSize::tiny ? std::sin(2.2 * t) * 1.2 : 0;
        const Idle motion = idle(st, t);

        const View face = drawnLive(expression) ? liveFace(st, t) : shadowed(art(toString(expression)));
        const View creature = KeyframeAnimator<Squash>(Squash {}, QVariant(int(expression)),
            [face = face.id(toString(expression)).transition(Transition::opacity()), motion, expression](
                const Squash& squash) {
                return ZStack({face})
                    .animation(Animation::easeInOut(0.2), QVariant(int(expression)))
                    .frame(canvasWidth, canvasHeight)
                    .scaleEffect(motion.squash, 2 - motion.squash, UnitPoint::top)
                    .rotationEffect(motion.tilt * degrees, UnitPoint::top)
                    .offset(0, motion.lift)
                    .scaleEffect(squash.x, squash.y, UnitPoint::top);
            },
            {{&Squash::x,
                 {CubicKeyframe(1.1, 0.08), CubicKeyframe(0.95, 0.12),
                     SpringKeyframe(1.0, 0.35, Animation::springWithDuration(0.5, 0.3))}},
                {&Squash::y,
                    {CubicKeyframe(0.88, 0.08), CubicKeyframe(1.06, 0.12),
                        SpringKeyframe(1.0, 0.35, Animation::springWithDuration(0.5, 0.3))}}});

        ViewList hanging {
            creature.accessibilityLabel(QStringLiteral("Mascot"))
                .rotationEffect(st.tickled() ? std::sin(22 * t) * 7 * degrees : 0, UnitPoint::top)
                .offset(0, bob - drop(shown))
                .animation(Animation::spring(0.42, shown ? 0.62 : 0.9), QVariant(shown)),
            hands(st, t)
                .offset(0, bob - 7)
                .opacity(shown ? 1 : 0)
                .animation(shown ? Animation::easeOut(0.25).delay(0.12) : Animation::easeOut(0.12), QVariant(shown)),
        };
        if (const std::optional<QString> emote = st.emote(); emote && shown) {
            const double x = emoteOffset(*emote, st.waving());
            hanging.push_back(Text(*emote)
                                  .font(Font::system(18))
                                  .fixedSize()
                                  .accessibilityLabel(QStringLiteral("Emote"))
                                  .offset(x, 22 + 2 * std::sin(3 * t))
                                  .transition(Transition::scale(0.00001).combined(Transition::opacity())));
        }
        const View hangingView = ZStack(Alignment::top, std::move(hanging)).frame(220, std::nullopt, Alignment::top);
        return ZStack(Alignment::top,
            {
                ColorView(Color::clear()),
                hangingView.scaleEffect(scale(size), UnitPoint::top)
                    .animation(Animation::spring(0.45, 0.7), QVariant(int(size)))
                    .offset(0, notch + hang)
                    .animation(Animation::spring(0.35, 0.85), QVariant(hang)),
            })
            .frame(220, notch + 96 + hang, Alignment::top)
            .frame(FrameLimits {.maxWidth = infinity, .maxHeight = infinity, .alignment = Alignment::top});
    });
}

} // namespace ostrel
