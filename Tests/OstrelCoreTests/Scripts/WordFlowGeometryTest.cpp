#include "OstrelCore/Scripts/WordFlowGeometry.h"

#include <gtest/gtest.h>

using namespace ostrel;

void PrintTo(const QPointF& p, std::ostream* out)
{
    *out << '(' << p.x() << ", " << p.y() << ')';
}

namespace {

using Word = WordFlowGeometry::Word;

const WordFlowGeometry flow {4, 5, 10};

Word w(double width, double height = 20)
{
    return {QSizeF(width, height), false};
}

Word paragraph(double width, double height = 20)
{
    return {QSizeF(width, height), true};
}

TEST(WordFlowGeometry, PlacesWordsAndParagraphGapsAtAWidth)
{
    struct Case {
        const char* name;
        double width;
        QList<Word> words;
        QList<QPointF> positions;
        double height;
    };
    const Case cases[] = {
        {"WrapsWhenTheWordDoesNotFit", 100, {w(40), w(40), w(40)}, {{0, 0}, {45, 0}, {0, 24}}, 44},
        {"ParagraphThatWouldWrapAnywayGetsOneGap", 100, {w(40), w(40), paragraph(40)}, {{0, 0}, {45, 0}, {0, 34}}, 54},
        {"ParagraphBreaksALineWithRoomLeft", 100, {w(40), paragraph(40), w(40)}, {{0, 0}, {0, 34}, {45, 34}}, 54},
        // The spacing after a word does not count: ending exactly at the width fits.
        {"RightEdgeAtTheWidthFits", 85, {w(40), w(40)}, {{0, 0}, {45, 0}}, 20},
        {"JustOverTheWidthWraps", 84.9, {w(40), w(40)}, {{0, 0}, {0, 24}}, 44},
        {"TooWideForAnyLineOverflows", 30, {w(40)}, {{0, 0}}, 20},
        {"NextWordAfterAnOverflowBreaks", 30, {w(40), w(10)}, {{0, 0}, {0, 24}}, 44},
        {"FirstWordOpeningAParagraphIsPushedDown", 100, {paragraph(40)}, {{0, 14}}, 34},
        {"NoWords", 100, {}, {}, 0},
        // Lines are top-aligned; the next line starts below the tallest word.
        {"TallestWordSetsTheLine", 80, {w(30, 12), w(30, 30), w(30, 12), w(30, 12)},
            {{0, 0}, {35, 0}, {0, 34}, {35, 34}}, 46},
    };
    for (const Case& c : cases) {
        const WordFlowGeometry::Placement placement = flow.place(c.width, c.words);
        EXPECT_EQ(placement.positions, c.positions) << c.name;
        EXPECT_DOUBLE_EQ(placement.height, c.height) << c.name;
    }
}

TEST(WordFlowGeometry, TeleprompterSpacingsScaleWithTheFont)
{
    // The teleprompter's spacings for a 30-point font, over a short two-paragraph script.
    const double fontSize = 30;
    const WordFlowGeometry prompter {0.32 * fontSize, 0.28 * fontSize, 0.6 * fontSize};
    const QList<Word> words {w(100, 36), w(180, 36), w(120, 36), paragraph(90, 36), w(60, 36)};
    const WordFlowGeometry::Placement placement = prompter.place(400, words);
    const double line = 36 + 0.32 * fontSize;
    EXPECT_EQ(placement.positions,
        (QList<QPointF> {{0, 0}, {108.4, 0}, {0, line}, {0, 2 * line + 18}, {98.4, 2 * line + 18}}));
    EXPECT_DOUBLE_EQ(placement.height, 2 * line + 18 + 36);
}

} // namespace
