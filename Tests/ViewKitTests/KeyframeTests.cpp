// Keyframe animations, content transitions and symbol effects, on a manual frame clock.
#include "Observation/Observable.h"
#include "ViewKit/Image.h"
#include "ViewKit/KeyframeAnimator.h"
#include "ViewKit/Transaction.h"
#include "ViewKitTesting.h"

using namespace viewkit;

namespace {

struct Stage {
    explicit Stage(std::function<View()> root)
        : host(std::move(root))
    {
        host.setEnvironment(Environment {});
        host.setFrameClock(clock);
        host.layout(size);
    }
    void at(double time)
    {
        host.updateNow();
        host.layout(size);
        clock->advanceTo(time);
    }
    const Element& find(const QString& kind) const
    {
        const Element* e = host.root()->findKind(kind);
        EXPECT_NE(e, nullptr) << kind.toStdString();
        return *e;
    }
    std::shared_ptr<ManualFrameClock> clock = std::make_shared<ManualFrameClock>();
    ViewHost host;
    QSizeF size {120, 60};
};

struct Squash {
    double x = 1, y = 1;
};

} // namespace

TEST(KeyframeTimeline, PassesThroughEveryKeyframeAndRestsAtTheLast)
{
    const KeyframeTimeline timeline(1,
        {CubicKeyframe(1.1, 0.08), CubicKeyframe(0.95, 0.12), LinearKeyframe(0.5, 0.2),
            SpringKeyframe(1.0, 0.6, Animation::springWithDuration(0.5, 0))});
    struct Case {
        double t, value, tolerance;
    };
    for (const Case& c : {Case {0, 1, 1e-12}, Case {0.08, 1.1, 1e-12}, Case {0.2, 0.95, 1e-12},
             Case {0.3, 0.725, 1e-12}, Case {0.4, 0.5, 1e-12}, Case {0.4 + 0.6, 1.0, 1e-3}, Case {5, 1.0, 1e-12}}) {
        EXPECT_NEAR(timeline.value(c.t), c.value, c.tolerance) << c.t;
    }
    EXPECT_DOUBLE_EQ(timeline.duration(), 1.0);
    // Cubic keyframes join smoothly: no kink where the curve passes 1.1.
    const double h = 1e-4;
    const double before = (timeline.value(0.08) - timeline.value(0.08 - h)) / h;
    const double after = (timeline.value(0.08 + h) - timeline.value(0.08)) / h;
    EXPECT_NEAR(before, after, 0.05);
}

TEST(KeyframeAnimator, PlaysWhenItsTriggerChangesAndThenRests)
{
    Observable<int> expression {0};
    Stage stage([&] {
        return KeyframeAnimator<Squash>(Squash {}, expression(),
            [](const Squash& s) { return Rectangle().frame(40, 30).scaleEffect(s.x, s.y, UnitPoint::top); },
            {{&Squash::x,
                 {CubicKeyframe(1.1, 0.08), CubicKeyframe(0.95, 0.12),
                     SpringKeyframe(1.0, 0.35, Animation::springWithDuration(0.5, 0.3))}},
                {&Squash::y,
                    {CubicKeyframe(0.88, 0.08), CubicKeyframe(1.06, 0.12),
                        SpringKeyframe(1.0, 0.35, Animation::springWithDuration(0.5, 0.3))}}});
    });
    EXPECT_EQ(stage.find(QStringLiteral("scaleEffect")).animatableData()[0], 1) << "no play on appearing";
    EXPECT_FALSE(stage.clock->isRunning());

    stage.clock->advanceTo(1.0);
    expression = 1;
    stage.at(1.0);
    EXPECT_TRUE(stage.clock->isRunning());
    stage.at(1.08);
    EXPECT_NEAR(stage.find(QStringLiteral("scaleEffect")).animatableData()[0], 1.1, 1e-9);
    EXPECT_NEAR(stage.find(QStringLiteral("scaleEffect")).animatableData()[1], 0.88, 1e-9);
    stage.at(1.2);
    EXPECT_NEAR(stage.find(QStringLiteral("scaleEffect")).animatableData()[1], 1.06, 1e-9);
    for (int frame = 1; frame <= 30; ++frame) {
        stage.at(1.2 + frame / 60.0);
    }
    EXPECT_EQ(stage.find(QStringLiteral("scaleEffect")).animatableData()[0], 1);
    EXPECT_FALSE(stage.clock->isRunning()) << "at rest once the keyframes are played";
}

TEST(SymbolEffect, BouncesOnEveryChangeUnlessMotionIsReduced)
{
    for (const bool reduce : {false, true}) {
        Observable<int> unread {0};
        Stage stage([&] { return Image::system(QStringLiteral("bell")).symbolEffect(SymbolEffect::bounce, unread()); });
        Environment env;
        env.reduceMotion = reduce;
        stage.host.setEnvironment(env);
        stage.at(0.5);
        unread = 3;
        stage.at(0.5);
        stage.at(0.64);
        const double swell = stage.find(QStringLiteral("scaleEffect")).animatableData()[0];
        if (reduce) {
            EXPECT_EQ(swell, 1);
            EXPECT_FALSE(stage.clock->isRunning());
            continue;
        }
        EXPECT_NEAR(swell, 1.22, 1e-9);
        for (int frame = 1; frame <= 30; ++frame) {
            stage.at(0.64 + frame / 60.0);
        }
        EXPECT_EQ(stage.find(QStringLiteral("scaleEffect")).animatableData()[0], 1);
        EXPECT_FALSE(stage.clock->isRunning());
    }
}

TEST(ContentTransition, OldContentRollsOutWhileTheNewRollsIn)
{
    for (const ContentTransition transition :
        {ContentTransition::numericText(), ContentTransition::numericText(true), ContentTransition::symbolReplace()}) {
        Observable<int> count {1};
        const auto content = [&transition](int n) {
            const View v = transition.kind == ContentTransition::Kind::symbolReplace
                ? View(Image::system(n == 1 ? QStringLiteral("pause.fill") : QStringLiteral("play.fill")))
                : View(Text(QString::number(n)));
            return v.font(Font::system(24)).contentTransition(transition);
        };
        Stage stage([&] { return content(count()); });
        const QImage before = stage.host.render(RenderOptions {stage.size});

        withAnimation(Animation::linear(1), [&] { count = 2; });
        stage.at(0.5);
        const Element& changing = stage.find(QStringLiteral("contentTransition"));
        ASSERT_NE(changing.replacedContent, nullptr) << "the old content is kept while it leaves";
        EXPECT_NEAR(changing.animatableData()[0], 0.5, 1e-9);
        const QImage midway = stage.host.render(RenderOptions {stage.size});

        stage.at(1);
        EXPECT_EQ(stage.find(QStringLiteral("contentTransition")).replacedContent, nullptr);
        EXPECT_FALSE(stage.clock->isRunning());
        const QImage after = stage.host.render(RenderOptions {stage.size});
        EXPECT_EQ(after, viewkit::render(content(2), RenderOptions {stage.size}).image)
            << "ends showing just the new content";
        EXPECT_NE(midway, after);
        EXPECT_NE(midway, before);
    }
}

TEST(ContentTransition, OnlyTheDigitsThatChangeRoll)
{
    // 41 → 42: the 4 stays put mid-roll; 49 → 50: both digits roll.
    struct Case {
        int from, to;
        bool firstDigitStill;
    };
    for (const Case& c : {Case {41, 42, true}, Case {49, 50, false}}) {
        Observable<int> count {c.from};
        const auto counter = [](int n) {
            return Text(QString::number(n))
                .font(Font::system(28).monospacedDigit())
                .contentTransition(ContentTransition::numericText());
        };
        Stage stage([&] { return counter(count()); });
        withAnimation(Animation::linear(1), [&] { count = c.to; });
        stage.at(0.5);
        const QRectF text = stage.host.root()->findKind(QStringLiteral("Text"))->frame();
        const QRect firstDigit = QRectF(text.left(), 0, text.width() / 2 - 1, stage.size.height()).toAlignedRect();
        const QRect lastDigit
            = QRectF(text.center().x() + 1, 0, text.width() / 2 - 1, stage.size.height()).toAlignedRect();
        const QImage midway = stage.host.render(RenderOptions {stage.size});
        const QImage settled = viewkit::render(counter(c.to), RenderOptions {stage.size}).image;
        EXPECT_EQ(midway.copy(firstDigit) == settled.copy(firstDigit), c.firstDigitStill) << c.from;
        EXPECT_NE(midway.copy(lastDigit), settled.copy(lastDigit)) << c.from;
    }
}
