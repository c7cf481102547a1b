// Views that read the theme and accent from the stored defaults redraw when another page
// writes them.
#include "DesignSystemTests/DesignSystemTesting.h"
#include "Ostrel/DesignSystem/AppTheme.h"
#include "Ostrel/Infrastructure/System/StoredUserDefaults.h"
#include "Platform/Linux/SettingsUserDefaults.h"
#include "Support/EventLoop.h"
#include "ViewKit/Element.h"
#include "ViewKit/Shape.h"
#include "ViewKit/Text.h"

#include <QTemporaryDir>

using namespace ostrel;
using namespace viewkit;

namespace {

// Shows the stored palette: its background and accent as two swatches.
struct ThemeSwatches {
    int* evaluations;
    View body() const
    {
        ++*evaluations;
        const ThemePalette palette = storedPalette();
        return HStack(0,
            {Rectangle().fill(palette.glassTint).frame(10, 10).accessibilityLabel("background"),
                Rectangle().fill(palette.accent).frame(10, 10).accessibilityLabel("accent")});
    }
};

// A page that writes the stored theme through a binding, as the settings' picker does.
struct ThemeWriter {
    std::optional<Binding<QString>>* binding;
    View body() const
    {
        *binding = storedBinding<QString>(QString::fromLatin1(appThemeKey), QStringLiteral("graphite"));
        return Text("Theme");
    }
};

class StoredThemeTest : public testing::Test {
protected:
    QTemporaryDir folder;
    platform::SettingsUserDefaults defaults {QStringLiteral("app.tavrin.mac"), folder.path()};
    StoredUserDefaults stored {defaults};
    int evaluations = 0;

    std::unique_ptr<ViewHost> host(View view)
    {
        auto h = std::make_unique<ViewHost>([this, view] { return view.environment<StoredDefaultsKey>(&stored); });
        h->layout(QSizeF(40, 20));
        return h;
    }
    static QColor fill(const ViewHost& h, const char* label)
    {
        const Element* swatch = h.root()->findAccessibilityLabel(QString::fromLatin1(label));
        return swatch->find([](const Element& e) { return e.info.fill.has_value(); })->fillColor();
    }
};

TEST_F(StoredThemeTest, AThemeWrittenElsewhereRedrawsAReadingView)
{
    const auto reader = host(View(ThemeSwatches {&evaluations}));
    const QColor graphite = fill(*reader, "background");
    EXPECT_EQ(graphite, palette(AppTheme::graphite, AccentColor::ember).glassTint.resolve(ColorScheme::light));
    EXPECT_EQ(fill(*reader, "accent"), color(AccentColor::ember).resolve(ColorScheme::light));

    // Another page writes both keys straight to the user defaults.
    const int before = evaluations;
    defaults.setValue(QString::fromLatin1(appThemeKey), QStringLiteral("cream"));
    defaults.setValue(QString::fromLatin1(accentColorKey), QStringLiteral("mint"));
    ASSERT_TRUE(waitUntil([&] { return evaluations > before; }));
    reader->layout(QSizeF(40, 20));
    EXPECT_EQ(evaluations, before + 1) << "two writes in one turn redraw once";
    EXPECT_EQ(
        fill(*reader, "background"), palette(AppTheme::cream, AccentColor::mint).glassTint.resolve(ColorScheme::light));
    EXPECT_EQ(fill(*reader, "accent"), color(AccentColor::mint).resolve(ColorScheme::light));

    // A page writing through its own binding reaches the reader, and every other reader of the file.
    std::optional<Binding<QString>> binding;
    const auto writer = host(View(ThemeWriter {&binding}));
    ASSERT_TRUE(binding);
    EXPECT_EQ(binding->get(), QStringLiteral("cream"));
    binding->set(QStringLiteral("midnight"));
    ASSERT_TRUE(waitUntil([&] {
        reader->updateNow();
        reader->layout(QSizeF(40, 20));
        return fill(*reader, "background")
            == palette(AppTheme::midnight, AccentColor::mint).glassTint.resolve(ColorScheme::light);
    }));
    EXPECT_EQ(platform::SettingsUserDefaults(QStringLiteral("app.tavrin.mac"), folder.path())
                  .string(QString::fromLatin1(appThemeKey)),
        QStringLiteral("midnight"));
}

TEST_F(StoredThemeTest, OnlyTheKeysAViewReadRedrawIt)
{
    const auto reader = host(View(ThemeSwatches {&evaluations}));
    const int before = evaluations;
    defaults.setValue(QStringLiteral("menuBarShowsWorkTime"), true);
    runFor(50);
    reader->updateNow();
    EXPECT_EQ(evaluations, before) << "a key the view never read";

    defaults.remove(QString::fromLatin1(accentColorKey));
    ASSERT_TRUE(waitUntil([&] { return evaluations > before; })) << "removing a key it read";
}

TEST(StoredValueTest, FallsBackWhenAbsentUnconvertibleOrWithoutDefaults)
{
    QTemporaryDir folder;
    platform::SettingsUserDefaults defaults(QStringLiteral("app.tavrin.mac"), folder.path());
    StoredUserDefaults stored(defaults);
    defaults.setValue(QStringLiteral("count"), 3);
    defaults.setValue(QStringLiteral("list"), QStringList {QStringLiteral("a"), QStringLiteral("b")});
    std::vector<int> seen;
    struct Reader {
        std::vector<int>* out;
        View body() const
        {
            out->push_back(storedValue<int>(QStringLiteral("count"), -1));
            out->push_back(storedValue<int>(QStringLiteral("absent"), -1));
            out->push_back(storedValue<int>(QStringLiteral("list"), -1));
            return Text("x");
        }
    };
    for (StoredDefaults* source : {static_cast<StoredDefaults*>(&stored), static_cast<StoredDefaults*>(nullptr)}) {
        seen.clear();
        ViewHost h([&seen, source] { return View(Reader {&seen}).environment<StoredDefaultsKey>(source); });
        h.layout(QSizeF(20, 20));
        EXPECT_EQ(seen, source ? (std::vector<int> {3, -1, -1}) : (std::vector<int> {-1, -1, -1}));
    }
}

} // namespace
