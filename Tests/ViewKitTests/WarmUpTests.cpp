// Fonts loaded ahead of their first text: what fontconfig is asked when the text comes.
#include "ViewKit/Font.h"
#include "ViewKit/FontWarmUp.h"
#include "ViewKit/Image.h"

#include <QCoreApplication>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

#include <dlfcn.h>

using namespace viewkit;

namespace {

// Every first load of a font engine on a thread asks fontconfig for the face's settings once.
std::atomic<int> fontMatches {0};

} // namespace

// Qt's own call reaches this definition first; it counts and hands on to fontconfig's.
extern "C" void* FcFontMatch(void* config, void* pattern, int* result)
{
    using Match = void* (*)(void*, void*, int*);
    static const auto real = reinterpret_cast<Match>(dlsym(RTLD_NEXT, "FcFontMatch"));
    ++fontMatches;
    return real(config, pattern, result);
}

namespace {

// How many times fontconfig is asked while `text` is laid out in `font`.
int matchesLayingOut(const QString& text, const QFont& font)
{
    const int before = fontMatches;
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    return fontMatches - before;
}

void runTurns(int turns)
{
    for (int turn = 0; turn < turns; ++turn)
        QCoreApplication::processEvents();
}

} // namespace

TEST(FontWarmUp, TextInAWarmedFontFindsItsEngineMadeAndOnlyWhileTheContextLived)
{
    // Sizes no other case lays out, so that each engine is new to this thread.
    const QFont regular = Font::system(17.25).toQFont();
    const QFont bold = Font::system(19.25, Font::Weight::bold).toQFont();
    const QFont symbols = symbolFont(43);
    const QFont neverWarmed = Font::system(21.25, Font::Weight::medium).toQFont();
    const QFont contextGone = Font::system(23.25).toQFont();

    QObject context;
    warmFonts({regular, bold, symbols}, &context);
    {
        auto gone = std::make_unique<QObject>();
        warmFonts({contextGone}, gone.get());
    }
    runTurns(10);

    struct Case {
        const char* name;
        QString text;
        QFont font;
        bool asks;
    };
    const Case cases[] = {
        {"regular", QStringLiteral("Since 9:41"), regular, false},
        {"bold", QStringLiteral("Focus"), bold, false},
        {"symbols", QStringLiteral("home"), symbols, false},
        {"never warmed", QStringLiteral("Shelf"), neverWarmed, true},
        {"context gone first", QStringLiteral("Today"), contextGone, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(matchesLayingOut(c.text, c.font) > 0, c.asks) << c.name;
}
