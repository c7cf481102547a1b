// Fonts loaded ahead of their first text: what fontconfig is asked when the text comes.
#include "ViewKit/Font.h"
#include "ViewKit/FontWarmUp.h"
#include "ViewKit/Image.h"
#include "ViewKit/PageFaults.h"

#include <QCoreApplication>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <atomic>
#include <vector>
#include <memory>

#include <dlfcn.h>
#include <sys/mman.h>
#include <unistd.h>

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

// Memory faulted in ahead of its first touch: every page it spans is mapped, from the one its
// first byte lies in, and what it held is left as it was.
TEST(PageFaults, FaultingInMapsEveryPageItSpansAndWritesNothing)
{
    const auto page = std::size_t(sysconf(_SC_PAGESIZE));
    constexpr std::size_t pages = 16;
    auto* memory = static_cast<unsigned char*>(
        mmap(nullptr, pages * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(memory, MAP_FAILED);
    memory[3 * page + 7] = 42;
    const auto resident = [&] {
        std::vector<unsigned char> in(pages);
        mincore(memory, pages * page, in.data());
        std::vector<bool> mapped;
        for (const unsigned char p : in)
            mapped.push_back(p & 1);
        return mapped;
    };
    ASSERT_FALSE(resident()[0]) << "a fresh mapping has no pages yet";

    // From within its first page, up to partway into its eleventh.
    faultIn(memory + 100, 10 * page);
    const std::vector<bool> after = resident();
    for (std::size_t i = 0; i < pages; ++i)
        EXPECT_EQ(after[i], i <= 10 || i == 3) << "page " << i;
    EXPECT_EQ(memory[3 * page + 7], 42);
    EXPECT_EQ(memory[5 * page], 0);
    munmap(memory, pages * page);
}
