// Windows built in code around hosted views.
#include "InteractionTesting.h"

#include "ViewKit/HostingWindow.h"

#include <QBackingStore>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>

using namespace viewkit;
using namespace viewkit::test;

TEST(Windows, EachKindHasTheWindowFlagsItsBehaviourNeeds)
{
    struct Case {
        const char* name;
        WindowKind kind;
        Qt::WindowFlags present, absent;
        bool translucent, mouseTransparent;
    };
    const Qt::WindowFlags panel
        = Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus;
    const std::vector<Case> cases = {
        {"a titled window", WindowKind::standard, {}, (panel & ~Qt::Window) | Qt::WindowTransparentForInput, false,
            false},
        {"a titled window drawing its own background", WindowKind::standard, {},
            (panel & ~Qt::Window) | Qt::WindowTransparentForInput, true, false},
        {"a floating panel", WindowKind::floatingPanel, panel, Qt::WindowTransparentForInput, true, false},
        {"a panel the pointer passes through", WindowKind::mouseTransparentPanel, panel | Qt::WindowTransparentForInput,
            {}, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HostingWindow window([] { return Text("hi"); },
            {.kind = c.kind,
                .title = "Title",
                .minimumSize = QSize(200, 100),
                .translucent = c.kind == WindowKind::standard && c.translucent});
        EXPECT_EQ(window.windowFlags() & c.present, c.present);
        EXPECT_EQ(window.windowFlags() & c.absent, Qt::WindowFlags());
        EXPECT_EQ(window.testAttribute(Qt::WA_TranslucentBackground), c.translucent);
        EXPECT_EQ(window.testAttribute(Qt::WA_TransparentForMouseEvents), c.mouseTransparent);
        EXPECT_EQ(window.windowType(), c.kind == WindowKind::standard ? Qt::Window : Qt::Tool);
        EXPECT_EQ(window.windowTitle(), "Title");
        EXPECT_EQ(window.minimumSize(), QSize(200, 100));
    }
}

TEST(Windows, APanelCanBeMadeKeyForTextInput)
{
    HostingWindow panel([] { return Text("hi"); }, {.kind = WindowKind::floatingPanel});
    panel.show();
    panel.makeKey();
    EXPECT_FALSE(panel.windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_TRUE(panel.isVisible());
}

TEST(Windows, ClosingHidesAndKeepsStateAndTheFrameIsRestored)
{
    QTemporaryDir dir;
    QSettings settings(dir.filePath("frames.ini"), QSettings::IniFormat);
    std::optional<State<int>> count;
    {
        HostingWindow window(
            [&] {
                const auto c = state(0);
                count = c;
                return Text(QString::number(c()));
            },
            {.title = "Notes", .frameSettings = &settings, .frameKey = "notesWindow"});
        window.show();
        window.setGeometry(120, 80, 420, 300);
        count->set(3);
        window.close();
        EXPECT_FALSE(window.isVisible());
        window.show();
        waitUntil([&] { return window.root().findText("3") != nullptr; }, 2000);
        EXPECT_NE(window.root().findText("3"), nullptr) << "state survives closing";
    }
    HostingWindow reopened(
        [] { return Text("again"); }, {.title = "Notes", .frameSettings = &settings, .frameKey = "notesWindow"});
    EXPECT_EQ(reopened.size(), QSize(420, 300));
}

TEST(Windows, AWindowSizedToItsContentFollowsIt)
{
    auto width = observed(120.0);
    HostingWindow window([&] { return Rectangle().frame(width->get(), 40); },
        {.kind = WindowKind::floatingPanel, .sizeToContent = true});
    EXPECT_EQ(window.size(), QSize(120, 40));
    width->set(200);
    EXPECT_TRUE(waitUntil([&] { return window.size() == QSize(200, 40); }, 2000));
}

// A window that shows or grows has its backing store at its new size while its views are laid out,
// before the event loop paints it, and is then drawn over the whole of it.
TEST(Windows, AWindowThatShowsOrGrowsHasItsStoreSizedAheadAndIsDrawnWhole)
{
    const QColor ink(0x20, 0x90, 0xE0);
    HostingWindow window([&] { return Rectangle().fill(Color(ink)); }, {.kind = WindowKind::floatingPanel});
    const auto drawnAt = [&](QPoint point) {
        const QImage shown = window.screen()->grabWindow(window.winId()).toImage();
        return shown.rect().contains(point) && shown.pixelColor(point) == ink;
    };
    for (const QSize size : {QSize(120, 60), QSize(260, 140), QSize(90, 40)}) {
        SCOPED_TRACE(size.width());
        window.resize(size);
        window.show();
        EXPECT_EQ(window.backingStore()->size(), size) << "sized at the paint, not ahead of it";
        EXPECT_TRUE(waitUntil([&] { return drawnAt(QPoint(size.width() - 1, size.height() - 1)); }, 2000));
        EXPECT_TRUE(drawnAt(QPoint(0, 0)));
    }
}
