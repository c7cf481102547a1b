// Incremental updates: which bodies a change re-evaluates, which elements survive it, what is
// laid out and repainted again, and where state lands when views come and go.
#include "Observation/Observable.h"
#include "ViewKit/ContentTransition.h"
#include "ViewKit/FrameClock.h"
#include "ViewKit/Layout.h"
#include "ViewKit/Reading.h"
#include "ViewKit/RepaintRects.h"
#include "ViewKit/ScrollView.h"
#include "ViewKit/Shape.h"
#include "ViewKit/State.h"
#include "ViewKit/TimelineView.h"
#include "ViewKit/Transaction.h"
#include "ViewKit/Transition.h"

#include "Support/RepaintDirtyArea.h"
#include "ViewKitTesting.h"

#include <QCoreApplication>
#include <QPainter>
#include <functional>
#include <map>
#include <numbers>

using namespace viewkit;
using testsupport::repaintDirtyArea;

namespace {

void runEventLoopTurn()
{
    QCoreApplication::processEvents();
}

// A list row that counts its evaluations and keeps a hover flag as state; row 3 also reads
// the shared model value.
struct Row {
    int index;
    std::map<int, int>* evaluations;
    std::map<int, State<bool>>* hovers;
    const Observable<QString>* note;
    View body() const
    {
        ++(*evaluations)[index];
        const auto hovered = state(false);
        hovers->insert_or_assign(index, hovered);
        const QString extra = index == 3 ? note->get() : QString();
        return HStack(4, {Text(QStringLiteral("Row %1").arg(index)), Text(extra), Spacer()})
            .padding(4)
            .background(Rectangle().fill(hovered() ? Color::rgb(0x3E8EF7) : Color::clear()))
            .accessibilityLabel(QStringLiteral("row %1").arg(index));
    }
};

struct ListFixture {
    std::map<int, int> evaluations;
    std::map<int, State<bool>> hovers;
    Observable<QString> note;
    Observable<int> count {6};
    int rootEvaluations = 0;
    ViewHost host {[this] {
        ++rootEvaluations;
        ViewList rows;
        for (int i = 0; i < count(); ++i) {
            rows.push_back(View(Row {i, &evaluations, &hovers, &note}).id(QString::number(i)));
        }
        return VStack(0, HorizontalAlignment::leading, std::move(rows));
    }};

    explicit ListFixture(const QString& initialNote = {})
        : note(initialNote)
    {
        host.layout(QSizeF(300, 400));
    }
    void update()
    {
        runEventLoopTurn();
        host.layout(QSizeF(300, 400));
    }
    int totalEvaluations() const
    {
        int n = 0;
        for (const auto& [index, count] : evaluations) {
            n += count;
        }
        return n;
    }
    std::map<QString, const Element*> elementsByIdentity() const
    {
        std::map<QString, const Element*> all;
        host.root()->visit([&](const Element& e) { all[e.identity()] = &e; });
        return all;
    }
};

} // namespace

TEST(IncrementalUpdate, AChangeReEvaluatesOnlyTheBodiesThatReadIt)
{
    ListFixture f;
    ASSERT_EQ(f.totalEvaluations(), 6);

    f.hovers.at(2).set(true); // state read by row 2 alone
    f.update();
    EXPECT_EQ(f.evaluations[2], 2);
    EXPECT_EQ(f.totalEvaluations(), 7);
    EXPECT_EQ(f.rootEvaluations, 1);
    const Element* row2 = f.host.root()->findAccessibilityLabel(QStringLiteral("row 2"));
    EXPECT_NE(row2->findKind(QStringLiteral("Rectangle"))->fillColor(), QColor(Qt::transparent));

    f.note = QStringLiteral("pinned"); // a model value read by row 3 alone
    f.update();
    EXPECT_EQ(f.evaluations[3], 2);
    EXPECT_EQ(f.totalEvaluations(), 8);
    EXPECT_NE(f.host.root()->findText(QStringLiteral("pinned")), nullptr);

    f.hovers.at(2).set(false); // several changes in one turn: each body once
    f.hovers.at(4).set(true);
    f.note = QStringLiteral("again");
    f.update();
    EXPECT_EQ(f.totalEvaluations(), 11);
    EXPECT_EQ(f.rootEvaluations, 1);

    f.count = 7; // the root read the count: the root and every row are evaluated again
    f.update();
    EXPECT_EQ(f.rootEvaluations, 2);
    EXPECT_EQ(f.totalEvaluations(), 18);
}

TEST(IncrementalUpdate, ElementsOutsideTheChangedBodyKeepTheirIdentity)
{
    ListFixture f;
    const auto before = f.elementsByIdentity();
    const Element* row2 = f.host.root()->findAccessibilityLabel(QStringLiteral("row 2"));
    while (row2->node().kind() != QLatin1String("Component")) {
        row2 = row2->parent();
    }
    const QString row2Body = row2->identity() + QLatin1Char('/');
    f.hovers.at(2).set(true);
    f.update();
    const auto after = f.elementsByIdentity();
    ASSERT_EQ(before.size(), after.size());
    int replaced = 0;
    for (const auto& [identity, element] : after) {
        ASSERT_TRUE(before.contains(identity)) << identity.toStdString();
        if (before.at(identity) != element) {
            ++replaced;
            // Only the content of row 2's body is built anew.
            EXPECT_TRUE(identity.startsWith(row2Body)) << identity.toStdString();
        }
    }
    EXPECT_GT(replaced, 0);
    EXPECT_LT(replaced, int(after.size()) / 4);
}

TEST(IncrementalUpdate, APartialUpdateLaysOutLikeAFreshBuild)
{
    // Row 3 grows a second line: the rows below move down, the rows above stay.
    ListFixture f;
    f.note = QStringLiteral("a note long enough to wrap onto a second line in this narrow row");
    f.update();

    const ListFixture fresh(f.note.untracked());
    for (int i = 0; i < 6; ++i) {
        const QString label = QStringLiteral("row %1").arg(i);
        EXPECT_EQ(test::frameOf(f.host, label), test::frameOf(fresh.host, label)) << i;
    }
    EXPECT_GT(test::frameOf(f.host, QStringLiteral("row 3")).height(),
        test::frameOf(f.host, QStringLiteral("row 2")).height());
}

TEST(IncrementalUpdate, OnlyTheChangedAreaIsRepaintedAndAnUnchangedTreeSchedulesNothing)
{
    ListFixture f;
    auto clock = std::make_shared<ManualFrameClock>();
    f.host.setFrameClock(clock);
    int updates = 0;
    QObject::connect(&f.host, &ViewHost::updated, [&] { ++updates; });
    f.host.takeDirtyArea();

    // Nothing changed: no update, no frame, nothing to repaint.
    runEventLoopTurn();
    f.host.layout(QSizeF(300, 400));
    EXPECT_EQ(updates, 0);
    EXPECT_FALSE(clock->isRunning());
    EXPECT_TRUE(f.host.takeDirtyArea().isEmpty());

    f.hovers.at(4).set(true);
    f.update();
    EXPECT_EQ(updates, 1);
    const QRectF dirty = f.host.takeDirtyArea();
    const QRectF row4 = test::frameOf(f.host, QStringLiteral("row 4"));
    EXPECT_TRUE(dirty.contains(row4));
    EXPECT_FALSE(dirty.intersects(test::frameOf(f.host, QStringLiteral("row 2"))));
    EXPECT_FALSE(clock->isRunning());

    // Painting only the dirty area into the last frame gives the same picture as a full paint.
    QImage partial(300, 400, QImage::Format_ARGB32_Premultiplied);
    partial.fill(Qt::transparent);
    f.hovers.at(4).set(false);
    f.update();
    {
        QPainter painter(&partial);
        f.host.paint(painter);
    }
    f.host.takeDirtyArea();
    f.hovers.at(1).set(true);
    f.update();
    repaintDirtyArea(f.host, partial);
    QImage full(300, 400, QImage::Format_ARGB32_Premultiplied);
    full.fill(Qt::transparent);
    {
        QPainter painter(&full);
        f.host.paint(painter);
    }
    EXPECT_EQ(partial, full);
}

namespace {

int tensDrawn = 0;

// Shows a reading in tens, counting how often it is drawn.
View tens(const int& ten)
{
    ++tensDrawn;
    return Text(QStringLiteral("%1 tens").arg(ten)).padding(4);
}

// Reads the model value and shows it in tens.
View readTens(const Observable<int>& value)
{
    return Reading<int> {[&value] { return value.get() / 10; }, &tens};
}

} // namespace

TEST(IncrementalUpdate, AReadingThatShowsTheSameKeepsItsElementAndDrawsNothing)
{
    Observable<int> value {10};
    ViewHost host {[&] {
        return VStack(
            0, {Text(QStringLiteral("Title")), View(Reading<int> {[&value] { return value.get() / 10; }, &tens})});
    }};
    host.layout(QSizeF(200, 100));
    host.takeDirtyArea();
    const auto shown = [&] { return host.root()->findText(QStringLiteral("%1 tens").arg(value.untracked() / 10)); };
    const Element* first = shown();
    ASSERT_NE(first, nullptr);

    struct Step {
        int reading;
        bool drawn;
    };
    for (const Step step : {Step {14, false}, Step {19, false}, Step {25, true}, Step {21, false}, Step {10, true}}) {
        const int before = tensDrawn;
        const Element* was = shown();
        value = step.reading;
        runEventLoopTurn();
        host.layout(QSizeF(200, 100));
        const QRectF dirty = host.takeDirtyArea();
        SCOPED_TRACE(step.reading);
        ASSERT_NE(shown(), nullptr);
        EXPECT_EQ(tensDrawn - before, step.drawn ? 1 : 0);
        EXPECT_EQ(!dirty.isEmpty(), step.drawn);
        if (step.drawn)
            EXPECT_TRUE(dirty.contains(shown()->frame()));
        else
            EXPECT_EQ(shown(), was) << "the element showing the same reading stays";
    }
}

namespace {

struct ShadeKey {
    using Value = int;
    static int defaultValue() { return 0; }
};

// A count above a view made once, in a body that the count's changes evaluate again.
struct CountAbove {
    const Observable<int>* count;
    View below;
    View body() const { return VStack(0, {Text(QString::number(count->get())), below}); }
};

} // namespace

TEST(IncrementalUpdate, EnvironmentModifiersHandTheirValuesToTheirContentAndKeepItAcrossUpdates)
{
    Observable<int> count {1};
    const View styled = Text(QStringLiteral("Styled"))
                            .font(Font::system(15, Font::Weight::semibold))
                            .foregroundColor(Color::rgb(0xFF0000))
                            .environment<ShadeKey>(7)
                            .lineLimit(1);
    ViewHost host {[&] { return View(CountAbove {&count, styled}); }};
    host.layout(QSizeF(200, 100));
    const Element* text = host.root()->findText(QStringLiteral("Styled"));
    ASSERT_NE(text, nullptr);
    // No element stands for the modifiers: the text sits in the stack, with their values.
    EXPECT_EQ(text->parent()->node().kind(), QStringLiteral("VStack"));
    EXPECT_EQ(host.root()->findKind(QStringLiteral("environment")), nullptr);
    EXPECT_EQ(text->font(), Font::system(15, Font::Weight::semibold));
    EXPECT_EQ(text->foregroundColor(), QColor(0xFF, 0, 0));
    EXPECT_EQ(text->environment().value<ShadeKey>(), 7);
    EXPECT_EQ(text->environment().lineLimit, 1);
    const std::uint64_t serial = text->serial();

    // The body built again wraps the same view: its content stays, values and all.
    count = 2;
    runEventLoopTurn();
    host.layout(QSizeF(200, 100));
    ASSERT_NE(host.root()->findText(QStringLiteral("2")), nullptr);
    text = host.root()->findText(QStringLiteral("Styled"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->serial(), serial);
    EXPECT_EQ(text->environment().value<ShadeKey>(), 7);
}

namespace {

// A dot that moves on its own, far from the origin of what scales or turns it.
struct MovingDot {
    const Observable<QPointF>* at;
    View body() const
    {
        const QPointF p = at->get();
        return Circle().fill(Color::rgb(0x3E8EF7)).frame(12, 12).offset(p.x(), p.y());
    }
};

QImage paintedWhole(ViewHost& host, QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    host.paint(painter);
    return image;
}

} // namespace

TEST(IncrementalUpdate, AChangeInsideATransformedShadowedOrBlurredViewRepaintsWhereItIsDrawn)
{
    // Each wraps content whose drawing lands somewhere other than its frame: scaled, turned,
    // cast as a shadow that is moved and blurred, or blurred past its edges.
    struct Case {
        const char* name;
        std::function<View(View)> wrap;
    };
    const auto turned = [](double sx, double sy, double degrees) {
        return [=](View content) {
            return content.rotationEffect(degrees * std::numbers::pi / 180, UnitPoint::top)
                .scaleEffect(sx, sy, UnitPoint::top);
        };
    };
    const Case cases[] = {
        {"scaled down", turned(0.4, 0.4, 0)},
        {"scaled up", turned(2, 2, 0)},
        {"squashed", turned(1, 0.5, 0)},
        {"turned", turned(1, 1, 30)},
        {"scaled and turned back", turned(0.7, 0.7, -20)},
        {"shadow moved down and right", [](View content) { return content.shadow(Color::black(), 4, 30, 25); }},
        {"shadow moved up and left", [](View content) { return content.shadow(Color::black(), 2, -24, -18); }},
        {"wide shadow in place", [](View content) { return content.shadow(Color::black(), 9); }},
        {"blurred", [](View content) { return content.blur(5); }},
        {"shadow of a scaled view",
            [&](View content) { return turned(1.5, 1.5, 0)(content).shadow(Color::black(), 3, 20, 12); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Observable<QPointF> at {QPointF(60, 40)};
        ViewHost host {[&] {
            return c.wrap(ZStack(
                Alignment::topLeading, {Rectangle().fill(Color::rgb(0xF7892E)).frame(20, 20), View(MovingDot {&at})})
                              .frame(160, 120, Alignment::topLeading));
        }};
        const QSize size(320, 240);
        host.layout(QSizeF(size));
        host.takeDirtyArea();
        QImage partial = paintedWhole(host, size);
        for (const QPointF to : {QPointF(66, 44), QPointF(70, 47), QPointF(64, 52)}) {
            at = to;
            runEventLoopTurn();
            host.layout(QSizeF(size));
            const QRectF area = repaintDirtyArea(host, partial);
            EXPECT_LT(area.width() * area.height(), size.width() * size.height() / 2.0) << "only around the dot";
            EXPECT_EQ(partial, paintedWhole(host, size)) << "moved to " << to.x() << ", " << to.y();
        }
    }
}

TEST(IncrementalUpdate, AFigureThatGrowsRepaintsItselfNotTheContainersItResizes)
{
    // Each holds the figure in containers that take its new size; the figure sits between a title
    // and a note on a card, and neither of those nor the card under them is drawn again.
    struct Case {
        const char* name;
        std::function<View(View)> wrap;
    };
    const Case cases[] = {
        {"a stack", [](View figure) { return HStack(4, {figure}); }},
        {"padding", [](View figure) { return figure.padding(6); }},
        {"a frame", [](View figure) { return figure.frame(FrameLimits {.minWidth = 10}); }},
        {"a layered stack", [](View figure) { return ZStack(Alignment::topLeading, {figure}); }},
        {"all of them", [](View figure) { return VStack(2, {ZStack(Alignment::topLeading, {figure.padding(2)})}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Observable<int> value {10};
        ViewHost host {[&] {
            return VStack(6, HorizontalAlignment::leading,
                {Text(QStringLiteral("Title")), c.wrap(readTens(value)), Text(QStringLiteral("Note"))})
                .padding(12)
                .frame(FrameLimits {.maxWidth = infinity, .maxHeight = infinity, .alignment = Alignment::topLeading})
                .background(RoundedRectangle(10).fill(Color::rgb(0xF3E3C8)));
        }};
        const QSize size(240, 120);
        host.layout(QSizeF(size));
        host.takeDirtyArea();
        QImage partial = paintedWhole(host, size);
        for (const int reading : {1000, 100000, 20}) {
            SCOPED_TRACE(reading);
            value = reading;
            runEventLoopTurn();
            host.layout(QSizeF(size));
            const QRectF area = repaintDirtyArea(host, partial);
            const Element* figure = host.root()->findText(QStringLiteral("%1 tens").arg(reading / 10));
            ASSERT_NE(figure, nullptr);
            EXPECT_TRUE(area.contains(figure->frame()));
            for (const char* other : {"Title", "Note"})
                EXPECT_FALSE(area.intersects(host.root()->findText(QString::fromLatin1(other))->frame())) << other;
            EXPECT_EQ(partial, paintedWhole(host, size));
        }
    }
}

TEST(IncrementalUpdate, EachAnimationFrameRepaintsOnlyWhatMovedAndLeavesNoStalePixels)
{
    const Color blue = Color::rgb(0x3E8EF7);
    const Color orange = Color::rgb(0xF7892E);
    // A still backdrop that a repaint of the whole view would draw again, beside what animates.
    const auto onBackdrop = [&](View animated) {
        return ZStack(
            Alignment::topLeading, {Rectangle().fill(orange).frame(30, 30).padding(4), std::move(animated).padding(40)})
            .frame(260, 180, Alignment::topLeading);
    };
    const auto eye = [&] { return Capsule().fill(blue).frame(60, 30); };
    struct Case {
        const char* name;
        std::function<View(bool)> view;
    };
    const Case cases[] = {
        {"blink", [&](bool on) { return eye().scaleEffect(1, on ? 0.1 : 1); }},
        {"pulse", [&](bool on) { return eye().scaleEffect(on ? 1.6 : 1, on ? 1.6 : 1); }},
        {"turn", [&](bool on) { return eye().rotationEffect(on ? 3 : 0); }},
        {"fade", [&](bool on) { return eye().opacity(on ? 0.2 : 1); }},
        {"moved frame", [&](bool on) { return eye().offset(on ? 90 : 0, on ? 50 : 0); }},
        {"resized frame", [&](bool on) { return Rectangle().fill(blue).frame(on ? 120 : 20, 30); }},
        {"insertion and removal",
            [&](bool on) {
                return ZStack(Alignment::center,
                    {on ? eye().transition(Transition::move(Edge::bottom).combined(Transition::scale(0.2)))
                        : View(EmptyView())})
                    .frame(60, 30);
            }},
        {"blurred insertion and removal",
            [&](bool on) {
                return ZStack(Alignment::center,
                    {on ? eye().transition(Transition::offset(40, 20).combined(Transition::blur(6)))
                        : View(EmptyView())})
                    .frame(60, 30);
            }},
        {"replaced content",
            [&](bool on) {
                return Text(on ? QStringLiteral("129") : QStringLiteral("131"))
                    .font(Font::system(24))
                    .contentTransition(ContentTransition::numericText());
            }},
        {"moving child in a scaled ancestor",
            [&](bool on) {
                return ZStack(Alignment::topLeading, {eye().offset(on ? 70 : 0, on ? 40 : 0)})
                    .frame(150, 90, Alignment::topLeading)
                    .scaleEffect(0.6, 0.6, UnitPoint::topLeading);
            }},
        {"moving child in a scaling ancestor",
            [&](bool on) {
                return ZStack(Alignment::topLeading, {eye().offset(on ? 70 : 0, on ? 40 : 0)})
                    .frame(150, 90, Alignment::topLeading)
                    .scaleEffect(on ? 1.3 : 0.6, on ? 1.3 : 0.6, UnitPoint::center);
            }},
    };
    // The part that animates, reading the change in a body of its own.
    struct Animated {
        const Case* c;
        const Observable<bool>* on;
        View body() const { return c->view(on->get()); }
    };
    const QSize size(300, 220);
    // Plays the change there and back, frame by frame; stops at the first stale frame. The change
    // is read by the root's body, or by the animated part's alone.
    const auto play = [&](const Case& c, bool inComponent) {
        Observable<bool> on {false};
        ViewHost host {[&] { return onBackdrop(inComponent ? View(Animated {&c, &on}) : c.view(on())); }};
        auto clock = std::make_shared<ManualFrameClock>();
        host.setFrameClock(clock);
        const auto fullPaint = [&] { return paintedWhole(host, size); };
        host.layout(QSizeF(size));
        host.takeDirtyArea();
        QImage shown = fullPaint();
        const auto repaint = [&] { return repaintDirtyArea(host, shown); };
        for (const bool value : {true, false}) {
            withAnimation(Animation::easeInOut(0.3), [&] { on = value; });
            runEventLoopTurn();
            host.layout(QSizeF(size));
            const QRectF start = repaint();
            ASSERT_EQ(shown, fullPaint()) << "as the change starts, to " << value;
            if (inComponent) {
                EXPECT_FALSE(start.contains(QRectF(4, 4, 30, 30))) << "the start leaves the still backdrop as it was";
            }
            ASSERT_TRUE(clock->isRunning());
            for (int frame = 1; clock->isRunning(); ++frame) {
                clock->advanceTo(clock->now() + 1.0 / 60);
                const QRectF area = repaint();
                ASSERT_EQ(shown, fullPaint()) << "frame " << frame << " towards " << value;
                EXPECT_FALSE(area.contains(QRectF(4, 4, 30, 30))) << "the still backdrop is not painted again";
            }
        }
    };
    for (const Case& c : cases) {
        for (const bool inComponent : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (inComponent ? " in a component" : " in the root"));
            play(c, inComponent);
        }
    }
}

TEST(ViewHostState, StateStaysWithItsViewWhenSiblingsAndDeclarationsComeAndGo)
{
    Observable<bool> showFirst {true};
    Observable<bool> withExtra {false};
    std::map<QString, State<int>> cells;
    struct Cell {
        QString name;
        std::map<QString, State<int>>* cells;
        const Observable<bool>* withExtra;
        View body() const
        {
            if (withExtra->get()) {
                // Declared only sometimes: it must not take the cell of the declaration below.
                const auto extra = state(100);
                cells->insert_or_assign(name + QStringLiteral(".extra"), extra);
            }
            const auto value = state(0);
            cells->insert_or_assign(name, value);
            return Text(name + QLatin1Char('=') + QString::number(value()));
        }
    };
    ViewHost host([&] {
        return VStack(0,
            {showFirst() ? View(Cell {QStringLiteral("a"), &cells, &withExtra}) : EmptyView(),
                Cell {QStringLiteral("b"), &cells, &withExtra}, Cell {QStringLiteral("c"), &cells, &withExtra}});
    });
    const auto relayout = [&] {
        runEventLoopTurn();
        host.layout(QSizeF(200, 200));
    };
    relayout();
    cells.at(QStringLiteral("b")).set(2);
    cells.at(QStringLiteral("c")).set(3);
    relayout();

    showFirst = false; // a sibling before them goes
    relayout();
    EXPECT_NE(host.root()->findText(QStringLiteral("b=2")), nullptr);
    EXPECT_NE(host.root()->findText(QStringLiteral("c=3")), nullptr);

    showFirst = true; // and comes back, with state of its own
    relayout();
    EXPECT_NE(host.root()->findText(QStringLiteral("a=0")), nullptr);
    EXPECT_NE(host.root()->findText(QStringLiteral("b=2")), nullptr);

    withExtra = true; // a conditional declaration appears before the kept one
    relayout();
    EXPECT_NE(host.root()->findText(QStringLiteral("b=2")), nullptr);
    EXPECT_NE(host.root()->findText(QStringLiteral("c=3")), nullptr);
    EXPECT_EQ(cells.at(QStringLiteral("b.extra")).get(), 100);
    cells.at(QStringLiteral("b.extra")).set(101);

    withExtra = false; // and goes: its cell is dropped, the other stays
    relayout();
    EXPECT_NE(host.root()->findText(QStringLiteral("b=2")), nullptr);
    withExtra = true;
    relayout();
    EXPECT_EQ(cells.at(QStringLiteral("b.extra")).get(), 100);
}

TEST(ViewHostStateDeathTest, StateDeclaredOutsideABodyIsAnError)
{
    EXPECT_DEBUG_DEATH((void)state(1), "outside a view's body");
}

namespace {

// A column that counts how often it is measured and placed.
struct CountingColumn : LayoutBase<CountingColumn> {
    int* measures;
    int* placements;
    CountingColumn(int* measures, int* placements)
        : measures(measures)
        , placements(placements)
    {
    }
    QSizeF sizeThatFits(const ProposedSize&, std::span<const LayoutSubview> subviews) const override
    {
        ++*measures;
        QSizeF size;
        for (const LayoutSubview& subview : subviews) {
            const QSizeF s = subview.sizeThatFits({});
            size = QSizeF(std::max(size.width(), s.width()), size.height() + s.height());
        }
        return size;
    }
    void placeSubviews(
        const QRectF& bounds, const ProposedSize&, std::span<const LayoutSubview> subviews) const override
    {
        ++*placements;
        double y = bounds.top();
        for (const LayoutSubview& subview : subviews) {
            subview.place(QPointF(bounds.left(), y), UnitPoint::topLeading, {});
            y += subview.sizeThatFits({}).height();
        }
    }
};

// A row that counts its evaluations and shows a counter kept as its state.
struct CountedRow {
    int index;
    int* evaluations;
    std::map<int, State<int>>* counters;
    const Observable<int>* touch;
    View body() const
    {
        ++*evaluations;
        (void)touch->get();
        const auto counter = state(0);
        counters->insert_or_assign(index, counter);
        return Text(QStringLiteral("%1:%2").arg(index).arg(counter()))
            .accessibilityLabel(QStringLiteral("row %1").arg(index));
    }
};

// Content built once and then only moved: by an offset a body reads, by a timeline, by a scroll view.
struct MovedContent {
    int measures = 0;
    int placements = 0;
    int evaluations = 0;
    std::map<int, State<int>> counters;
    Observable<int> touch {0};
    View content;

    MovedContent()
    {
        ViewList rows;
        for (int i = 0; i < 40; ++i) {
            rows.push_back(View(CountedRow {i, &evaluations, &counters, &touch}).id(QString::number(i)));
        }
        content = CountingColumn(&measures, &placements)(std::move(rows));
    }
};

} // namespace

TEST(IncrementalUpdate, MovingPlacedContentEvaluatesAndLaysOutNothingInside)
{
    struct Mover {
        View content;
        const Observable<double>* offset;
        View body() const { return content.offset(0, -offset->get()); }
    };
    enum class Kind { offsetInABody, timeline, scrollView };
    for (const Kind kind : {Kind::offsetInABody, Kind::timeline, Kind::scrollView}) {
        SCOPED_TRACE(int(kind));
        MovedContent moved;
        Observable<double> offset {0};
        auto clock = std::make_shared<ManualFrameClock>();
        ViewHost host([&]() -> View {
            switch (kind) {
            case Kind::offsetInABody: return Mover {moved.content, &offset};
            case Kind::timeline:
                return TimelineView(TimelineSchedule::animation(),
                    [&moved](const TimelineContext& context) { return moved.content.offset(0, -60 * context.time); });
            case Kind::scrollView: break;
            }
            return ScrollView(Axis::vertical, moved.content,
                Binding<double>([&] { return offset.get(); }, [&](double v) { offset = v; }));
        });
        host.setFrameClock(clock);
        const QSizeF size(200, 150);
        host.layout(size);
        ASSERT_EQ(moved.evaluations, 40);
        moved.counters.at(5).set(7); // state of a row inside: kept through the moves
        runEventLoopTurn();
        host.layout(size);
        host.takeDirtyArea();
        const QRectF before = test::frameOf(host, QStringLiteral("row 10"));
        const int rootEvaluations = host.evaluations();
        const int measures = moved.measures, placements = moved.placements, evaluations = moved.evaluations;

        for (int step = 1; step <= 3; ++step) {
            if (kind == Kind::timeline) {
                clock->advance(0.5);
            } else {
                offset = 30.0 * step;
                runEventLoopTurn();
            }
            host.layout(size);
            EXPECT_NEAR(test::frameOf(host, QStringLiteral("row 10")).top(), before.top() - 30 * step, 1e-9) << step;
            EXPECT_FALSE(host.takeDirtyArea().isEmpty()) << "what moved is repainted";
        }
        EXPECT_EQ(host.evaluations(), rootEvaluations);
        EXPECT_EQ(moved.evaluations, evaluations) << "no row is evaluated again";
        EXPECT_EQ(moved.measures, measures);
        EXPECT_EQ(moved.placements, placements);
        const Element* hit = host.root()->hitTest(test::frameOf(host, QStringLiteral("row 10")).center());
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->info.text, QStringLiteral("10:0")) << "input finds the rows where they were moved";

        moved.touch = 1; // every row evaluated again: row 5 still has its counter
        runEventLoopTurn();
        host.layout(size);
        EXPECT_NE(host.root()->findText(QStringLiteral("5:7")), nullptr);
    }
}

TEST(IncrementalUpdate, MovedContentIsDrawnHitAndMeasuredWhereItMoved)
{
    // Nested content built once, with a geometry reader inside that reports where it is.
    const Color red = Color::rgb(0xFF0000), blue = Color::rgb(0x0000FF);
    auto readerTop = std::make_shared<double>(-1);
    const View content = VStack(0, HorizontalAlignment::leading,
        {HStack(0,
             {Rectangle().fill(red).frame(40, 20).accessibilityLabel("red"),
                 GeometryReader([readerTop](const GeometryProxy& proxy) {
                     *readerTop = proxy.frame().top();
                     return EmptyView();
                 }).frame(10, 20)}),
            Rectangle().fill(blue).frame(40, 20).accessibilityLabel("blue")});
    struct Mover {
        View content;
        const Observable<double>* offset;
        View body() const { return content.offset(0, offset->get()).frame(200, 200, Alignment::topLeading); }
    };
    Observable<double> offset {0};
    auto clock = std::make_shared<ManualFrameClock>();
    ViewHost host([&] { return View(Mover {content, &offset}); });
    host.setFrameClock(clock);
    const QSizeF size(200, 200);
    host.layout(size);
    const QRectF start = test::frameOf(host, QStringLiteral("red"));
    const auto pixel = [&](QPointF at) { return host.render(RenderOptions {size}).pixelColor(at.toPoint()); };

    for (const double step : {30.0, 75.0, 45.0}) {
        SCOPED_TRACE(step);
        offset = step;
        runEventLoopTurn();
        host.layout(size);
        const QRectF shown = test::frameOf(host, QStringLiteral("red"));
        EXPECT_EQ(shown, start.translated(0, step));
        EXPECT_EQ(test::frameOf(host, QStringLiteral("blue")), start.translated(0, step + 20));
        EXPECT_DOUBLE_EQ(*readerTop, step) << "a reader inside is placed again where it moved";
        EXPECT_EQ(pixel(shown.center()), QColor(Qt::red));
        EXPECT_EQ(pixel(start.center() + QPointF(0, step - 25)).alpha(), 0) << "nothing left above it";
        const Element* hit = host.root()->hitTest(shown.center());
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->fillColor(), QColor(Qt::red));
    }

    // An animated move carries what is inside along, frame by frame.
    const double from = test::frameOf(host, QStringLiteral("blue")).top();
    withAnimation(Animation::linear(1), [&] { offset = 145.0; });
    host.updateNow();
    host.layout(size);
    clock->advanceTo(0.5);
    EXPECT_NEAR(test::frameOf(host, QStringLiteral("blue")).top(), from + 50, 1e-6);
    clock->advanceTo(1);
    EXPECT_NEAR(test::frameOf(host, QStringLiteral("blue")).top(), from + 100, 1e-6);
    EXPECT_EQ(pixel(test::frameOf(host, QStringLiteral("blue")).center()), QColor(Qt::blue));
}

TEST(RepaintRectsTest, EachChangeIsPaintedInOnePassAndNothingTwice)
{
    const QRect page(217, 0, 863, 740);
    const QRect row(10, 200, 197, 34);
    struct Case {
        const char* name;
        QRegion changed;
        std::vector<QRect> passes;
    };
    const std::vector<Case> cases {
        {"nothing", QRegion(), {}},
        {"one change", QRegion(row), {row}},
        {"a tall change beside a small one", QRegion(page) + row, {page, row}},
        {"two changes one above the other, touching", QRegion(0, 0, 50, 10) + QRect(0, 10, 50, 20),
            {QRect(0, 0, 50, 30)}},
        {"two changes one above the other, apart", QRegion(0, 0, 50, 10) + QRect(0, 20, 50, 10),
            {QRect(0, 0, 50, 10), QRect(0, 20, 50, 10)}},
        {"overlapping changes of different widths", QRegion(0, 0, 50, 20) + QRect(0, 10, 80, 20),
            {QRect(0, 0, 50, 10), QRect(0, 10, 80, 20)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<QRect> passes = repaintRects(c.changed);
        EXPECT_EQ(passes, c.passes);
        QRegion covered;
        for (const QRect& pass : passes) {
            EXPECT_FALSE(covered.intersects(pass)) << "painted twice";
            covered += pass;
        }
        EXPECT_EQ(covered, c.changed);
    }
}
