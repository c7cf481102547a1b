// Layout rules pinned with small trees: the parent proposes, the child chooses, stacks
// share space by flexibility and priority.
#include "ViewKit/TextLayout.h"
#include "ViewKitTesting.h"
#include "ViewKit/Transition.h"

#include <QFontMetricsF>

using namespace viewkit;

using namespace viewkit::test;

TEST(Layout, HStackSharesSpaceAmongFlexibleChildrenAfterRigidOnes)
{
    struct Case {
        const char* name;
        View stack;
        std::vector<std::pair<QString, QRectF>> expected;
    };
    const std::vector<Case> cases = {
        {"rigid boxes are centred in the row", HStack(10, {box("a", 20, 10), box("b", 30, 10)}),
            {{"a", QRectF(70, 45, 20, 10)}, {"b", QRectF(100, 45, 30, 10)}}},
        {"a spacer pushes the rest to the trailing edge", HStack(0, {Spacer(), box("a", 20, 10)}),
            {{"a", QRectF(180, 45, 20, 10)}}},
        {"two spacers split what is left evenly",
            HStack(0,
                {box("a", 20, 10), Spacer().accessibilityLabel("s1"), box("b", 20, 10),
                    Spacer().accessibilityLabel("s2")}),
            {{"s1", QRectF(20, 50, 80, 0)}, {"b", QRectF(100, 45, 20, 10)}, {"s2", QRectF(120, 50, 80, 0)}}},
        {"a spacer's minimum length is kept",
            HStack(0, {box("a", 150, 10), Spacer(80).accessibilityLabel("s"), Rectangle().accessibilityLabel("flex")}),
            {{"s", QRectF(150, 50, 80, 0)}}},
        {"flexible shapes share equally after spacing",
            HStack(10, {Rectangle().accessibilityLabel("a"), Rectangle().accessibilityLabel("b")}),
            {{"a", QRectF(0, 0, 95, 100)}, {"b", QRectF(105, 0, 95, 100)}}},
        {"a maxWidth frame takes all that is left beside a fixed one",
            HStack(0,
                {box("a", 50, 10),
                    Rectangle()
                        .frame(FrameLimits {.maxWidth = infinity})
                        .frame(std::nullopt, 10)
                        .accessibilityLabel("b")}),
            {{"a", QRectF(0, 45, 50, 10)}, {"b", QRectF(50, 45, 150, 10)}}},
        {"higher priority is served before lower, which keeps its minimum",
            HStack(0,
                {Rectangle().frame(FrameLimits {.minWidth = 30, .maxWidth = infinity}).accessibilityLabel("low"),
                    Rectangle()
                        .frame(FrameLimits {.maxWidth = infinity})
                        .layoutPriority(1)
                        .accessibilityLabel("high")}),
            {{"low", QRectF(0, 0, 30, 100)}, {"high", QRectF(30, 0, 170, 100)}}},
        {"negative padding grows past the content", VStack(0, {box("a", 40, 40).padding(-5)}),
            {{"a", QRectF(80, 30, 40, 40)}}},
        {"padding per edge offsets the content",
            HStack(0, {box("a", 40, 40).padding(Edge::leading, 20).padding(Edge::top, 10), Spacer()})
                .frame(FrameLimits {.maxHeight = infinity, .alignment = Alignment::top}),
            {{"a", QRectF(20, 10, 40, 40)}}},
        {"a VStack aligns children to its leading edge",
            VStack(4, HorizontalAlignment::leading, {box("a", 20, 10), box("b", 60, 10)}),
            {{"a", QRectF(70, 38, 20, 10)}, {"b", QRectF(70, 52, 60, 10)}}},
        {"a ZStack aligns children bottom-trailing in their union",
            ZStack(Alignment::bottomTrailing, {box("a", 60, 40), box("b", 20, 10)}),
            {{"a", QRectF(70, 30, 60, 40)}, {"b", QRectF(110, 60, 20, 10)}}},
        {"a fixed frame aligns its content top-leading", box("a", 20, 10).frame(100, 50, Alignment::topLeading),
            {{"a", QRectF(50, 25, 20, 10)}}},
        {"a frame with infinite maxima fills the area and aligns bottom",
            box("a", 20, 10)
                .frame(FrameLimits {.maxWidth = infinity, .maxHeight = infinity, .alignment = Alignment::bottom}),
            {{"a", QRectF(90, 90, 20, 10)}}},
        {"a minWidth frame widens a narrow child",
            box("a", 20, 10).frame(FrameLimits {.minWidth = 82}).background(Rectangle().accessibilityLabel("bg")),
            {{"bg", QRectF(59, 45, 82, 10)}}},
        {"offset moves the frame but not the layout", HStack(0, {box("a", 20, 10).offset(5, -3), box("b", 20, 10)}),
            {{"a", QRectF(85, 42, 20, 10)}, {"b", QRectF(100, 45, 20, 10)}}},
        {"a divider in a column is one point high and takes all the width offered",
            VStack(0, {box("a", 60, 10), Divider().accessibilityLabel("rule"), box("b", 60, 10)}),
            {{"rule", QRectF(0, 49.5, 200, 1)}, {"b", QRectF(70, 50.5, 60, 10)}}},
        {"a divider in a row is one point wide and takes all the height offered",
            HStack(0, {box("a", 10, 30), Divider().accessibilityLabel("rule"), box("b", 10, 30)}),
            {{"rule", QRectF(99.5, 0, 1, 100)}}},
        {"overlay aligned top-trailing over its content",
            box("a", 100, 60).overlay(box("dot", 8, 8), Alignment::topTrailing), {{"dot", QRectF(142, 20, 8, 8)}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto host = laidOut(c.stack, 200, 100);
        for (const auto& [label, rect] : c.expected) {
            EXPECT_EQ(frameOf(*host, label), rect) << label.toStdString();
        }
    }
}

TEST(Layout, TextTruncatesInARowWhileItsFixedSizeNeighbourKeepsItsIdealWidth)
{
    // A header row: the title column truncates first, the trailing view never shrinks.
    const auto host = laidOut(HStack(10,
                                  {Text("A rather long title that cannot fit").lineLimit(1).layoutPriority(0),
                                      Spacer(8), Text("Trailing").fixedSize().layoutPriority(1)}),
        200, 40);
    const Element* title = host->root()->findKind("Text");
    const Element* trailing = host->root()->findText("Trailing");
    ASSERT_TRUE(title && trailing);
    EXPECT_LE(title->frame().right() + 10 + 8 + 10, trailing->frame().left() + 0.5);
    EXPECT_NEAR(trailing->frame().right(), 200, 0.5);
    const auto* t = title->frame().width() < 200 ? title : nullptr;
    ASSERT_TRUE(t);
    EXPECT_GT(trailing->frame().width(), 40);
}

TEST(Layout, TextWrapsToTheProposedWidthAndRespectsTheLineLimit)
{
    const QString words = QStringLiteral("one two three four five six seven eight nine ten eleven twelve");
    const auto unbounded = laidOut(Text(words).fixedSize(), 2000, 100);
    const double lineHeight = unbounded->root()->findKind("Text")->frame().height();
    const double natural = unbounded->root()->findKind("Text")->frame().width();

    struct Case {
        const char* name;
        int lineLimit;
        double width;
        int lines;
    };
    for (const Case& c : {Case {"wraps into several lines", 0, 120, 5}, Case {"stops at two lines", 2, 120, 2},
             Case {"one line when it fits", 0, 2000, 1}}) {
        SCOPED_TRACE(c.name);
        const auto host = laidOut(Text(words).lineLimit(c.lineLimit).frame(c.width, std::nullopt), 2000, 400);
        const Element* text = host->root()->findKind("Text");
        ASSERT_TRUE(text);
        if (c.lines == 1) {
            EXPECT_NEAR(text->frame().height(), lineHeight, 0.5);
            EXPECT_NEAR(text->frame().width(), natural, 0.5);
        } else if (c.lineLimit > 0) {
            EXPECT_NEAR(text->frame().height(), lineHeight * c.lines, 1.5);
        } else {
            EXPECT_GE(text->frame().height(), lineHeight * 3);
        }
        EXPECT_LE(text->frame().width(), c.width);
    }
}

TEST(Layout, MinimumScaleFactorShrinksBeforeTruncating)
{
    const auto full = laidOut(Text("12h 45m").font(Font::system(22)).fixedSize(), 400, 100);
    const double natural = full->root()->findKind("Text")->frame().width();
    // Room for 70 % of the width: a factor of 0.6 fits, so nothing is cut.
    const auto shrunk = laidOut(
        Text("12h 45m").font(Font::system(22)).lineLimit(1).minimumScaleFactor(0.6).frame(natural * 0.7, std::nullopt),
        400, 100);
    const Element* text = shrunk->root()->findKind("Text");
    EXPECT_LE(text->frame().width(), natural * 0.7);
    EXPECT_LT(text->frame().height(), full->root()->findKind("Text")->frame().height());
}

// A text that does not fit shrinks by steps of 2 % and takes the first (largest) that fits,
// down to its minimum scale factor, below which it is cut; the steps are tried as stacks ask
// for every width from none at all to more than it needs.
TEST(Layout, AShrinkingTextTakesTheLargestStepThatFits)
{
    Environment env;
    env.font = Font::system(22);
    env.lineLimit = 1;
    const QString text = QStringLiteral("12h 45m");
    const double natural = TextLayout::make(text, env, std::nullopt).size.width();
    Environment shrinking = env;
    shrinking.minimumScaleFactor = 0.6;
    for (const double share : {0.0, 0.3, 0.55, 0.66, 0.75, 0.9, 0.99, 1.2}) {
        const double width = natural * share;
        std::optional<double> fits;
        for (double scale = 1; scale > 0.6 + 1e-9 && !fits; scale -= 0.02) {
            Environment at = env;
            at.font = env.font.scaled(scale);
            if (!TextLayout::make(text, at, width).truncated) {
                fits = scale;
            }
        }
        const TextLayout layout = TextLayout::make(text, shrinking, width);
        EXPECT_DOUBLE_EQ(layout.scale, fits.value_or(0.6)) << share;
        EXPECT_EQ(layout.truncated, !fits) << share;
    }
}

// A truncated line shows the rest of the text from that line on, cut to the width as the font's
// metrics cut it, however long the rest is and wherever its line breaks fall.
TEST(Layout, ATruncatedLineShowsTheRestOfTheTextCutToTheWidth)
{
    const QString sentence = QStringLiteral("The quick brown fox jumps over the lazy dog. ");
    QString book;
    for (int i = 0; i < 400; ++i)
        book += sentence;
    struct Case {
        const char* name;
        QString text;
        int lineLimit;
        std::optional<double> width;
        TruncationMode mode;
    };
    for (const Case& c : {
             Case {"a long text on two lines", book, 2, 120.0, TruncationMode::tail},
             Case {"a long text on one line", book, 1, 300.0, TruncationMode::tail},
             Case {"nothing in no width at all", sentence, 0, 0.0, TruncationMode::tail},
             Case {"short lines that fit together", QStringLiteral("a\nb\nc\nd"), 1, 400.0, TruncationMode::tail},
             Case {"lines of their own, unbounded", QStringLiteral("first line\nsecond\nthird"), 1, std::nullopt,
                 TruncationMode::tail},
             Case {"cut at the head", book, 2, 120.0, TruncationMode::head},
             Case {"cut in the middle", book, 1, 200.0, TruncationMode::middle},
         }) {
        SCOPED_TRACE(c.name);
        Environment env;
        env.lineLimit = c.lineLimit;
        env.truncationMode = c.mode;
        const TextLayout layout = TextLayout::make(c.text, env, c.width);
        ASSERT_TRUE(layout.truncated);
        const QFontMetricsF metrics(layout.font);
        const Qt::TextElideMode mode = c.mode == TruncationMode::head ? Qt::ElideLeft
            : c.mode == TruncationMode::middle                        ? Qt::ElideMiddle
                                                                      : Qt::ElideRight;
        for (const TextLayout::Line& line : layout.lines) {
            if (!line.elided)
                continue;
            QString rest = c.text.mid(line.start);
            rest.replace(QLatin1Char('\n'), QLatin1Char(' '));
            const double limit
                = c.width ? *c.width : metrics.horizontalAdvance(c.text.section(QLatin1Char('\n'), 0, 0));
            EXPECT_EQ(line.text, limit > 0 ? metrics.elidedText(rest, mode, limit) : QString())
                << "line from " << line.start;
        }
        EXPECT_TRUE(layout.lines.back().elided);
    }
}

TEST(Layout, FirstTextBaselineAlignmentLinesUpTextsOfDifferentSizes)
{
    const auto host = laidOut(HStack(4, VerticalAlignment::firstTextBaseline,
                                  {Text("Big").font(Font::system(28)), Text("small").font(Font::system(10))}),
        300, 100);
    const Element* big = host->root()->findText("Big");
    const Element* small = host->root()->findText("small");
    ASSERT_TRUE(big && small);
    Element& bigMut = const_cast<Element&>(*big);
    Element& smallMut = const_cast<Element&>(*small);
    const double bigBaseline = big->frame().top() + *bigMut.firstBaseline(big->frame().size());
    const double smallBaseline = small->frame().top() + *smallMut.firstBaseline(small->frame().size());
    EXPECT_NEAR(bigBaseline, smallBaseline, 0.01);
    EXPECT_GT(small->frame().top(), big->frame().top());
}

TEST(Layout, FixedSizeLetsTextIgnoreTheProposedWidth)
{
    const auto host = laidOut(Text("A line much wider than the frame").fixedSize(true, false).frame(50, 30), 300, 100);
    EXPECT_GT(host->root()->findKind("Text")->frame().width(), 50);
    EXPECT_NEAR(host->root()->findKind("Text")->frame().center().x(), 150, 1);
}

TEST(Layout, GeometryReaderBuildsItsContentForTheOfferedSize)
{
    QSizeF seen;
    const auto host = laidOut(VStack(0, {box("top", 10, 20), GeometryReader([&seen](const GeometryProxy& proxy) {
                                             seen = proxy.size;
                                             return box("inner", proxy.size.width() / 2, 5);
                                         })}),
        200, 100);
    EXPECT_EQ(seen, QSizeF(200, 80));
    EXPECT_EQ(frameOf(*host, "inner"), QRectF(0, 20, 100, 5));
}

namespace {
// A header, a body that should take whatever the column leaves and a footer, as a component.
struct Panel {
    View body() const
    {
        return VStack(0,
            {box("header", 100, 20),
                box("body", 50, 10)
                    .frame(
                        FrameLimits {.maxWidth = infinity, .maxHeight = infinity, .alignment = Alignment::topLeading})
                    .accessibilityLabel("body area"),
                box("footer", 100, 20)});
    }
};
} // namespace

TEST(Layout, AFlexibleFrameAroundRigidContentTakesWhatItsColumnLeavesBehindWrappers)
{
    const auto host = laidOut(
        VStack(0, {View(Panel {}).transition(Transition::opacity())}).frame(200, 100, Alignment::top), 300, 200);
    EXPECT_EQ(frameOf(*host, "header"), QRectF(100, 50, 100, 20));
    EXPECT_EQ(frameOf(*host, "body area"), QRectF(50, 70, 200, 60));
    EXPECT_EQ(frameOf(*host, "footer"), QRectF(100, 130, 100, 20));
    for (const QString kind : {"transition", "Component"}) {
        const Element* wrapper = host->root()->findKind(kind);
        ASSERT_NE(wrapper, nullptr) << kind.toStdString();
        EXPECT_EQ(wrapper->frame(), QRectF(50, 50, 200, 100)) << kind.toStdString();
    }
    // A wrapper lays its content out again for the proposal it was sized for: a row that chose
    // less than it was offered (a shape shares first, a capped frame stops short) fills the
    // wrapper instead of sharing out the smaller size it chose.
    const View row = HStack(0,
        {Rectangle().accessibilityLabel("greedy"),
            Rectangle().frame(FrameLimits {.maxWidth = 70}).accessibilityLabel("capped")});
    const auto wrapped
        = laidOut(HStack(0, {row.transition(Transition::opacity())}).frame(300, 20, Alignment::leading), 300, 20);
    EXPECT_EQ(wrapped->root()->findKind("transition")->frame(), QRectF(0, 0, 220, 20));
    EXPECT_EQ(frameOf(*wrapped, "greedy"), QRectF(0, 0, 150, 20));
    EXPECT_EQ(frameOf(*wrapped, "capped"), QRectF(150, 0, 70, 20));
}

TEST(Layout, EmptyViewsAndGroupsTakeNoPlaceInStacks)
{
    const bool show = false;
    const auto host = laidOut(HStack(10,
                                  {box("a", 20, 10), show ? box("hidden", 20, 10) : EmptyView(),
                                      Group({box("b", 20, 10), box("c", 20, 10)})}),
        200, 100);
    EXPECT_EQ(frameOf(*host, "a"), QRectF(60, 45, 20, 10));
    EXPECT_EQ(frameOf(*host, "b"), QRectF(90, 45, 20, 10));
    EXPECT_EQ(frameOf(*host, "c"), QRectF(120, 45, 20, 10));
}

TEST(Layout, TextTakesItsIdealWidthBesideSpacersAndWrapsOnlyWhenTheRowIsNarrower)
{
    // A title of ideal width w in a row with other pieces; each case says which width the
    // title gets in a 300-point row, given w and the widths the other pieces need.
    const QString title = QStringLiteral("Your working day, at a glance");
    const auto idealOf = [](const QString& text) {
        return laidOut(Text(text).fixedSize(), 2000, 100)->root()->findKind("Text")->frame().width();
    };
    const double w = idealOf(title);
    const double row = 300;
    ASSERT_GT(w, row / 2) << "the fixture must be wider than half the row";
    ASSERT_LT(w, row - 80) << "and narrower than the row less its neighbours";

    const auto titled = [&](int lineLimit) { return Text(title).lineLimit(lineLimit).accessibilityLabel("title"); };
    enum Shown { whole, wrapped, truncated };
    struct Case {
        const char* name;
        View stack;
        Shown shown;
        double width; // the title's width; wrapped or truncated text may fall short of it by a word
    };
    const double besideBox = row - 8 - 12 - 8 - 100;
    const std::vector<Case> cases = {
        {"beside a spacer", HStack(0, {titled(0), Spacer()}), whole, w},
        {"between two spacers", HStack(0, {Spacer(), titled(0), Spacer()}), whole, w},
        {"beside a spacer with a minimum and a fixed box", HStack(8, {titled(0), Spacer(12), box("b", 40, 10)}), whole,
            w},
        {"in a column beside a spacer, with a trailing button",
            HStack(10,
                {VStack(2, HorizontalAlignment::leading, {Text("Tavrin"), titled(0)}), Spacer(12), box("b", 60, 20)}),
            whole, w},
        {"a row narrower than the title wraps it to what is left",
            HStack(8, {titled(0), Spacer(12), box("b", 100, 10)}), wrapped, besideBox},
        {"one line at most truncates to what is left", HStack(8, {titled(1), Spacer(12), box("b", 100, 10)}), truncated,
            besideBox},
        {"a flexible shape shares the row equally with the title", HStack(0, {titled(0), Rectangle()}), wrapped,
            row / 2},
        {"a higher priority title takes its ideal width before a flexible shape",
            HStack(0, {titled(0).layoutPriority(1), Rectangle()}), whole, w},
        {"a higher priority shape leaves the title its minimum",
            HStack(0,
                {titled(1), Rectangle().frame(FrameLimits {.minWidth = 10, .maxWidth = infinity}).layoutPriority(1)}),
            truncated, 15},
    };
    const double lineHeight = laidOut(Text(title).fixedSize(), 2000, 100)->root()->findKind("Text")->frame().height();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto host = laidOut(c.stack, row, 100);
        const QRectF frame = frameOf(*host, "title");
        if (c.shown == whole) {
            EXPECT_NEAR(frame.width(), c.width, 1);
        } else {
            EXPECT_LE(frame.width(), c.width + 0.5);
            EXPECT_GT(frame.width(), c.width - 50);
        }
        if (c.shown == wrapped) {
            EXPECT_GE(frame.height(), 2 * lineHeight - 1);
        } else {
            EXPECT_NEAR(frame.height(), lineHeight, 1);
        }
    }
}

TEST(Layout, TwoTextsShareARowByFlexibilityAndSpacersTakeWhatIsLeft)
{
    // A short text keeps its ideal width; the long one takes the rest before any spacer does.
    const auto host = laidOut(
        HStack(0,
            {Text("Short").accessibilityLabel("short"), Spacer().accessibilityLabel("gap"),
                Text("A much longer label that needs most of the row").lineLimit(1).accessibilityLabel("long")}),
        260, 40);
    const double shortIdeal = laidOut(Text("Short").fixedSize(), 2000, 40)->root()->findKind("Text")->frame().width();
    EXPECT_NEAR(frameOf(*host, "short").width(), shortIdeal, 0.5);
    EXPECT_LT(frameOf(*host, "gap").width(), 2)
        << "a spacer without a minimum gives way to text, keeping what truncation leaves";
    EXPECT_NEAR(frameOf(*host, "long").right(), 260, 0.5);
    EXPECT_NEAR(frameOf(*host, "short").width() + frameOf(*host, "long").width(), 260, 1);
}
