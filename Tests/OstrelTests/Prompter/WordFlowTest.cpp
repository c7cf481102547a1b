#include "Ostrel/Features/Prompter/StartsParagraph.h"
#include "Ostrel/Features/Prompter/WordFlow.h"
#include "OstrelCore/Scripts/ScriptText.h"
#include "ViewKit/Font.h"
#include "ViewKitTests/ViewKitTesting.h"

using namespace ostrel;
using namespace viewkit;
using namespace viewkit::test;
using namespace Qt::StringLiterals;

namespace {

const Element& flowOf(const ViewHost& host)
{
    const Element* flow = host.root()->findKind(u"Layout"_s);
    EXPECT_NE(flow, nullptr);
    return *flow;
}

// A child's top-left corner inside the flow.
QPointF placed(const ViewHost& host, const QString& label)
{
    return frameOf(host, label).topLeft() - flowOf(host).frame().topLeft();
}

View word(const QString& label, double width, bool opens = false)
{
    return box(label, width, 20).layoutValue<StartsParagraph>(opens);
}

TEST(WordFlow, PlacesTheChildrenOfTheViewTree)
{
    struct Case {
        const char* name;
        double width;
        std::vector<bool> opens;
        QList<QPointF> positions;
        double height;
    };
    const Case cases[] = {
        {"Wraps", 100, {false, false, false}, {{0, 0}, {45, 0}, {0, 24}}, 44},
        {"ParagraphWithRoomLeft", 100, {false, true, false}, {{0, 0}, {0, 34}, {45, 34}}, 54},
        {"FirstChildOpensAParagraph", 100, {true}, {{0, 14}}, 34},
        {"NoChildren", 100, {}, {}, 0},
    };
    for (const Case& c : cases) {
        ViewList children;
        for (std::size_t i = 0; i < c.opens.size(); ++i)
            children.push_back(word(QString::number(i), 40, c.opens[i]));
        const auto host = laidOut(WordFlow(4, 5, 10)(std::move(children)), c.width, 300);
        for (qsizetype i = 0; i < c.positions.size(); ++i)
            EXPECT_EQ(placed(*host, QString::number(i)), c.positions[i]) << c.name << " child " << i;
        EXPECT_EQ(flowOf(*host).frame().size(), QSizeF(c.width, c.height)) << c.name;
    }
}

TEST(WordFlow, AChildThatSetsNothingOpensNoParagraph)
{
    const auto host = laidOut(WordFlow(4, 5, 10)({box(u"a"_s, 40, 20), box(u"b"_s, 40, 20)}), 100, 300);
    EXPECT_EQ(placed(*host, u"b"_s), QPointF(45, 0));
}

TEST(WordFlow, WithoutAnOfferedWidthItWrapsAtSixHundred)
{
    ViewList children;
    for (int i = 0; i < 20; ++i)
        children.push_back(word(QString::number(i), 100));
    const auto host = laidOut(WordFlow(4, 5, 10)(std::move(children)).fixedSize(), 2000, 1000);
    // Five 100-point words and their spacing fit in 600 points; the sixth wraps.
    EXPECT_EQ(placed(*host, u"4"_s), QPointF(420, 0));
    EXPECT_EQ(placed(*host, u"5"_s), QPointF(0, 24));
    EXPECT_EQ(flowOf(*host).frame().size(), QSizeF(600, 4 * 24 - 4));
}

TEST(WordFlow, SetsAScriptsWordsAsRunningText)
{
    const double fontSize = 30;
    const QList<ScriptWord> words
        = ScriptText::words(u"Good evening everyone and welcome to the show.\n\nTonight: three short stories."_s);
    ViewList children;
    for (const ScriptWord& w : words)
        children.push_back(
            Text(w.display).font(Font::system(fontSize)).layoutValue<StartsParagraph>(w.startsParagraph));
    const double width = 360;
    const auto host
        = laidOut(WordFlow(0.32 * fontSize, 0.28 * fontSize, 0.6 * fontSize)(std::move(children)), width, 1000);
    const QRectF flow = flowOf(*host).frame();

    double lastTop = 0;
    double lastBottom = 0;
    for (const ScriptWord& w : words) {
        const Element* text = host->root()->findText(w.display);
        ASSERT_NE(text, nullptr) << w.display.toStdString();
        const QRectF frame = text->frame().translated(-flow.topLeft());
        EXPECT_LE(frame.right(), width + 0.01) << w.display.toStdString();
        if (w.startsParagraph) {
            // A new line, a line spacing and a paragraph gap below the line before.
            EXPECT_EQ(frame.left(), 0);
            EXPECT_NEAR(frame.top(), lastBottom + 0.32 * fontSize + 0.6 * fontSize, 0.01);
        }
        EXPECT_GE(frame.top(), lastTop);
        lastTop = frame.top();
        lastBottom = std::max(lastBottom, frame.bottom());
    }
    // More than one line before the paragraph: the first sentence wrapped at the width.
    EXPECT_GT(host->root()->findText(u"show."_s)->frame().top(), host->root()->findText(u"Good"_s)->frame().top());
    EXPECT_NEAR(flow.height(), lastBottom, 0.01);
}

} // namespace
