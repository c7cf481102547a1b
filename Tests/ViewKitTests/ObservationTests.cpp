// Observation in views: how often a body is evaluated, and where state lives.
#include "Observation/Observable.h"
#include "ViewKit/KeyframeAnimator.h"
#include "ViewKit/State.h"
#include "ViewKit/TimelineView.h"
#include "ViewKitTesting.h"

#include <QCoreApplication>

using namespace viewkit;

namespace {

struct Model {
    Observable<int> count {0};
    Observable<QString> title {QStringLiteral("Today")};
};

void runEventLoopTurn()
{
    QCoreApplication::processEvents();
}

} // namespace

TEST(ViewHostObservation, AValueChangedAfterItsHostIsGoneIsHarmless)
{
    Model model;
    {
        ViewHost host([&] { return View(Text(QString::number(model.count()))); });
        host.layout(QSizeF(100, 20));
    }
    model.count = 3;
    QCoreApplication::processEvents();
    SUCCEED();
}

TEST(ViewHostObservation, SeveralChangesInOneTurnReEvaluateTheBodyOnce)
{
    Model model;
    ViewHost host([&] { return View(Text(model.title() + QString::number(model.count()))); });
    host.layout(QSizeF(200, 50));
    ASSERT_EQ(host.evaluations(), 1);

    int updates = 0;
    QObject::connect(&host, &ViewHost::updated, [&] { ++updates; });
    model.count = 1;
    model.count = 2;
    model.title = QStringLiteral("Week");
    EXPECT_EQ(host.evaluations(), 1); // nothing happens until the event loop turns
    runEventLoopTurn();
    EXPECT_EQ(host.evaluations(), 2);
    EXPECT_EQ(updates, 1);
    host.layout(QSizeF(200, 50));
    EXPECT_NE(host.root()->findText(QStringLiteral("Week2")), nullptr);

    model.count = 2; // equal: no re-evaluation
    runEventLoopTurn();
    EXPECT_EQ(host.evaluations(), 2);
}

namespace {

// A component with view-local state; it shows how often it was pressed.
struct Counter {
    QString name;
    View body() const
    {
        auto presses = state(0);
        auto hovering = state(false);
        return Text(
            name + QLatin1Char(':') + QString::number(presses()) + (hovering() ? QStringLiteral("!") : QString()))
            .accessibilityLabel(name);
    }
};

} // namespace

TEST(ViewHostState, StateSurvivesReEvaluationAndIsResetByANewId)
{
    Observable<int> generation {0};
    Observable<QString> counterId {QStringLiteral("a")};
    std::optional<State<int>> captured;
    struct Probe {
        std::optional<State<int>>* out;
        View body() const
        {
            auto presses = state(0);
            *out = presses;
            return Text(QString::number(presses()));
        }
    };
    ViewHost host([&] {
        (void)generation();
        return View(VStack(0, {View(Probe {&captured}).id(counterId()), Counter {QStringLiteral("c")}}));
    });
    host.layout(QSizeF(200, 100));
    ASSERT_TRUE(captured);
    captured->set(3); // a write to state re-renders the host
    runEventLoopTurn();
    host.layout(QSizeF(200, 100));
    EXPECT_NE(host.root()->findText(QStringLiteral("3")), nullptr);

    generation = 1; // re-evaluation keeps the state
    runEventLoopTurn();
    host.layout(QSizeF(200, 100));
    EXPECT_NE(host.root()->findText(QStringLiteral("3")), nullptr);

    counterId = QStringLiteral("b"); // a new identity starts over
    runEventLoopTurn();
    host.layout(QSizeF(200, 100));
    EXPECT_NE(host.root()->findText(QStringLiteral("0")), nullptr);
    EXPECT_EQ(host.root()->findText(QStringLiteral("3")), nullptr);

    counterId = QStringLiteral("a"); // and the old identity's state is gone
    runEventLoopTurn();
    host.layout(QSizeF(200, 100));
    EXPECT_NE(host.root()->findText(QStringLiteral("0")), nullptr);
}

TEST(ViewHostState, StateDeclaredByTheRootBodySurvivesItsUpdates)
{
    std::optional<State<int>> captured;
    ViewHost host([&] {
        const auto count = state(0);
        captured = count;
        return Text(QString::number(count()));
    });
    host.layout(QSizeF(100, 50));
    captured->set(3);
    runEventLoopTurn();
    host.layout(QSizeF(100, 50));
    captured->set(captured->get() + 1);
    runEventLoopTurn();
    host.layout(QSizeF(100, 50));
    EXPECT_NE(host.root()->findText(QStringLiteral("4")), nullptr);
}

TEST(ViewHostState, ItemsOfAForEachKeepTheirStateWhenReordered)
{
    Observable<std::vector<int>> order {std::vector<int> {1, 2, 3}};
    std::map<int, State<int>> states;
    struct Row {
        int item;
        std::map<int, State<int>>* states;
        View body() const
        {
            auto value = state(0);
            states->insert_or_assign(item, value);
            return Text(QString::number(item) + QLatin1Char('=') + QString::number(value()));
        }
    };
    ViewHost host([&] {
        return VStack(0,
            {ForEach(
                order(), [](int i) { return i; },
                [&](int i) {
                    return Row {i, &states};
                })});
    });
    host.layout(QSizeF(100, 100));
    states.at(2).set(7);
    order = std::vector<int> {3, 2, 1};
    runEventLoopTurn();
    host.layout(QSizeF(100, 100));
    EXPECT_NE(host.root()->findText(QStringLiteral("2=7")), nullptr);
    EXPECT_NE(host.root()->findText(QStringLiteral("1=0")), nullptr);
}

namespace {
struct AccentKey {
    using Value = QString;
    static Value defaultValue() { return QStringLiteral("ember"); }
};
// Shows the accent it finds in its environment.
struct AccentLabel {
    View body() const { return Text(environmentValue<AccentKey>()); }
};
} // namespace

TEST(Environment, CustomValuesFlowDownToTheirSubtreeOnly)
{
    const auto host = test::laidOut(
        VStack(
            0, {AccentLabel {}, View(AccentLabel {}).environment<AccentKey>(QStringLiteral("ocean")), AccentLabel {}}),
        200, 100);
    EXPECT_EQ(
        host->root()->findAll([](const Element& e) { return e.info.text == QStringLiteral("ember"); }).size(), 2u);
    EXPECT_NE(host->root()->findText(QStringLiteral("ocean")), nullptr);
}

TEST(Environment, AColourSchemeOverrideResolvesDynamicColoursPerSubtree)
{
    const Color ink = Color::dynamic(QColor(0x1C, 0x1B, 0x20), QColor(0xF4, 0xF2, 0xEF));
    const auto host = test::laidOut(VStack(0, {Text("dark"), Text("light").colorScheme(ColorScheme::light)})
                                        .foregroundColor(ink)
                                        .colorScheme(ColorScheme::dark),
        200, 100);
    EXPECT_EQ(host->root()->findText(QStringLiteral("dark"))->foregroundColor(), QColor(0xF4, 0xF2, 0xEF));
    EXPECT_EQ(host->root()->findText(QStringLiteral("light"))->foregroundColor(), QColor(0x1C, 0x1B, 0x20));
}

TEST(ViewHostState, ContentBuiltDuringLayoutIsObservedAndKeepsItsState)
{
    Observable<QString> label {QStringLiteral("one")};
    Observable<int> unrelated {0};
    std::optional<State<int>> captured;
    struct Inner {
        std::optional<State<int>>* out;
        QString label;
        View body() const
        {
            auto count = state(0);
            *out = count;
            return Text(label + QString::number(count()));
        }
    };
    ViewHost host([&] {
        (void)unrelated();
        return GeometryReader([&](const GeometryProxy&) { return View(Inner {&captured, label()}); });
    });
    host.layout(QSizeF(100, 40));
    captured->set(4);
    QCoreApplication::processEvents();
    host.layout(QSizeF(100, 40));
    EXPECT_NE(host.root()->findText(QStringLiteral("one4")), nullptr);

    label = QStringLiteral("two"); // read only while laying out
    QCoreApplication::processEvents();
    host.layout(QSizeF(100, 40));
    EXPECT_NE(host.root()->findText(QStringLiteral("two4")), nullptr);

    unrelated = 1; // a rebuild keeps the state of content built during layout
    QCoreApplication::processEvents();
    host.layout(QSizeF(100, 40));
    EXPECT_NE(host.root()->findText(QStringLiteral("two4")), nullptr);
}

TEST(ViewHostState, ContentBuiltForTheRootKeepsItsStateApartFromTheRootBody)
{
    // Containers whose content is a body of its own, at the root of a host whose root body
    // declares state of the same type.
    const std::vector<std::pair<const char*, std::function<View(std::function<View()>)>>> containers = {
        {"timeline",
            [](std::function<View()> content) {
                return TimelineView(
                    TimelineSchedule::periodic(60), [content](const TimelineContext&) { return content(); });
            }},
        {"geometry reader",
            [](std::function<View()> content) {
                return GeometryReader([content](const GeometryProxy&) { return content(); });
            }},
        {"keyframe animator",
            [](std::function<View()> content) {
                return keyframeAnimator(QVariant(0), 1, [content](double) { return content(); });
            }},
    };
    for (const auto& [name, container] : containers) {
        SCOPED_TRACE(name);
        std::optional<State<int>> outer;
        ViewHost host([&] {
            outer = state(1);
            const int shown = outer->get();
            return container(
                [shown] { return Text(QString::number(shown) + QLatin1Char(' ') + QString::number(state(2).get())); });
        });
        host.layout(QSizeF(100, 40));
        EXPECT_NE(host.root()->findText(QStringLiteral("1 2")), nullptr);
        outer->set(5);
        runEventLoopTurn();
        host.layout(QSizeF(100, 40));
        EXPECT_NE(host.root()->findText(QStringLiteral("5 2")), nullptr);
    }
}
