// Shadows, drawn from the content's own coverage and kept for content drawn as before, look
// as the content's device-space coverage tinted, blurred and moved would; a shadow whose
// content is unchanged is cast again without drawing the content.
#include "Observation/Observable.h"
#include "ReferenceBlur.h"
#include "ViewKitTesting.h"

#include "Support/ImageDifference.h"

#include <QPainter>
#include <cmath>

using namespace viewkit;

namespace {

struct Case {
    const char* name;
    View content; // placed in a 160 × 120 area
    double ratio;
    double radius;
    QPointF offset;
    // What the content is turned and scaled by (about its centre), outside the shadow.
    double turn = 0;
    double scale = 1;
};

View placed(const View& content, QPointF at)
{
    return content.offset(at.x(), at.y()).frame(160, 120, Alignment::topLeading);
}

View transformed(const View& view, const Case& c)
{
    return view.scaleEffect(c.scale).rotationEffect(c.turn);
}

// The shadow as the definition has it: the drawn content's coverage over the whole target,
// in the shadow's colour, blurred in device pixels, moved by the offset as the content's
// transform maps it, with the content drawn over it.
QImage expected(const Case& c, const QColor& color)
{
    const QImage content = render(transformed(c.content, c), RenderOptions {QSizeF(160, 120), c.ratio}).image;
    QImage shadow = content.copy();
    {
        QPainter p(&shadow);
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(shadow.rect(), color);
    }
    test::referenceBlur(shadow, int(std::round(c.radius * c.scale * c.ratio)));
    QTransform turn;
    turn.rotateRadians(c.turn);
    turn.scale(c.scale, c.scale);
    QImage result(content.size(), QImage::Format_ARGB32_Premultiplied);
    result.setDevicePixelRatio(c.ratio);
    result.fill(Qt::transparent);
    QPainter p(&result);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(turn.map(c.offset), shadow);
    p.drawImage(0, 0, content);
    return result;
}

const Color shade = Color::black().opacity(0.4);

TEST(Shadow, LooksAsTheBlurredCoverageOfTheContent)
{
    const View card = RoundedRectangle(12, Continuous).fill(Color::rgb(0xF4F2EF)).frame(70, 50);
    const View chip = Capsule(Continuous).fill(Color::rgb(0x3E8EF7)).frame(40, 16);
    const View word = Text("Shadow").font(Font::system(20, Font::Weight::bold)).foregroundColor(Color::rgb(0x1F1F22));
    const Case cases[] = {
        {"card", placed(card, {40, 30}), 1, 5, {0, 3}},
        {"card at 2x", placed(card, {40, 30}), 2, 5, {0, 3}},
        {"chip between pixels", placed(chip, {50.3, 40.6}), 2, 2, {0, 1}},
        {"wide blur", placed(chip, {60, 50}), 1, 10, {2, 4}},
        {"text", placed(word, {30, 40}), 2, 3, {1, 2}},
        {"turned card", placed(card, {40, 30}), 2, 4, {0, 2}, 0.4},
        {"scaled chip", placed(chip, {60, 50}), 1, 3, {0, 2}, 0, 1.5},
    };
    for (const Case& c : cases) {
        const QColor color = shade.resolve(ColorScheme::light);
        const QImage actual = render(transformed(c.content.shadow(shade, c.radius, c.offset.x(), c.offset.y()), c),
            RenderOptions {QSizeF(160, 120), c.ratio})
                                  .image;
        const int tolerance = c.turn != 0 || c.scale != 1 ? 6 : 3;
        EXPECT_LE(largestDifference(actual, expected(c, color)), tolerance) << c.name;
    }
}

// Shadows are kept by what the content draws: the same card moved takes its kept shadow, and
// content that differs in shape or colour of shadow, at the same size and place, takes its own.
TEST(Shadow, ContentDrawnAgainOrDifferentlyTakesItsOwnShadow)
{
    const View card = RoundedRectangle(14, Continuous).fill(Color::white()).frame(60, 60);
    const View disc = Circle().fill(Color::white()).frame(60, 60);
    struct Step {
        const char* name;
        View content;
        Color color;
    };
    const Step steps[] = {
        {"card", placed(card, {40, 30}), shade},
        {"card moved", placed(card, {57, 21}), shade},
        {"disc in the card's place", placed(disc, {57, 21}), shade},
        {"card in another colour", placed(card, {57, 21}), Color::rgb(0xC0392B).opacity(0.6)},
        {"card again", placed(card, {40, 30}), shade},
    };
    for (const Step& step : steps) {
        const Case c {step.name, step.content, 2, 4, {0, 3}};
        const QImage actual
            = render(step.content.shadow(step.color, 4, 0, 3), RenderOptions {QSizeF(160, 120), 2}).image;
        EXPECT_LE(largestDifference(actual, expected(c, step.color.resolve(ColorScheme::light))), 3) << step.name;
    }
}

// A shape of its own body, so that changing it builds it alone again inside the shadowed content.
struct Outline {
    const Observable<bool>* round;
    View body() const
    {
        return round->get() ? View(Circle().fill(Color::white()))
                            : View(RoundedRectangle(14, Continuous).fill(Color::white()));
    }
};

// Eyes inside the shadowed outline, drawn over it by a body of their own.
struct Eyes {
    const Observable<double>* look;
    View body() const { return Capsule().fill(Color::rgb(0x1F1F22)).frame(20, 8).offset(look->get(), 0); }
};

// One host drawn frame after frame, as a window draws it: a frame that changes only what lies
// over the shadowed content, or only moves it, draws the content once (for itself) and no
// shadow anew; a change inside the content casts its shadow again. Each frame looks as the
// same view drawn afresh.
TEST(Shadow, AFrameWhereOnlyWhatLiesOverTheContentChangesCastsNoShadowAnew)
{
    Observable<bool> round {false};
    Observable<double> look {0};
    int contentDraws = 0;
    const auto view = [&](bool counted) {
        const View ticks = Canvas([&contentDraws, counted](CanvasContext& c) {
            contentDraws += counted ? 1 : 0;
            c.painter.fillRect(QRectF(0, 0, 6, 6), Qt::white);
        });
        const View content = ZStack(Alignment::topLeading, {View(Outline {&round}), ticks}).frame(60, 60);
        // Centred in the window: a wider window moves it all.
        return ZStack(Alignment::topLeading,
            {placed(content.shadow(shade, 4, 0, 3), {40, 30}), View(Eyes {&look}).offset(60, 56)})
            .frame(160, 120, Alignment::topLeading)
            .frame(FrameLimits {.maxWidth = infinity, .maxHeight = infinity});
    };
    ViewHost host([&] { return view(true); });
    const struct {
        const char* name;
        std::function<void()> change;
        double width;
        int draws; // of the content, in the frame
    } frames[] = {
        {"first", [] {}, 160, 2},
        {"eyes moved", [&] { look.set(6); }, 160, 1},
        {"nothing changed", [] {}, 160, 1},
        {"outline changed inside", [&] { round.set(true); }, 160, 2},
        {"all moved", [] {}, 200, 1},
    };
    for (const auto& frame : frames) {
        frame.change();
        host.updateNow();
        contentDraws = 0;
        const RenderOptions options {QSizeF(frame.width, 120), 2};
        const QImage drawn = host.render(options);
        EXPECT_EQ(contentDraws, frame.draws) << frame.name;
        EXPECT_LE(largestDifference(drawn, render(view(false), options).image), 1) << frame.name;
    }
}

} // namespace
