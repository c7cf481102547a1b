// The main window on a private X server while a compositing manager starts and stops: a glass
// theme shows the window beneath only while one runs, solid otherwise, and asks for a blur
// behind it only while the desktop lists the blur hint.
#include "Ostrel/Features/MainWindow/MainWindow.h"
#include "Platform/Linux/X11Display.h"
#include "Platform/Linux/X11WindowBackdrop.h"
#include "Platform/Testing/FakePlatform.h"
#include "Support/ChildProcess.h"
#include "Support/ModelStack.h"
#include "ViewKit/HostingWindow.h"

// Last: Xlib defines names that the view headers use.
#include "Support/BlurHint.h"
#include "X11Windows.h"

using namespace ostrel;
using namespace x11test;
using Capability = platform::WindowBackdrop::Capability;

namespace {

platform::PlatformServices::Parts realBackdrop()
{
    platform::PlatformServices::Parts parts = platform::FakePlatform::fakeParts();
    parts.windowBackdrop = std::make_unique<platform::X11WindowBackdrop>();
    return parts;
}

class MainWindowGlassTest : public testing::Test, protected testsupport::ModelStack<> {
protected:
    MainWindowGlassTest()
        : ModelStack(realBackdrop())
    {
    }

    void SetUp() override
    {
        ASSERT_TRUE(x.isOpen());
        beneath.setAutoFillBackground(true);
        QPalette red = beneath.palette();
        red.setColor(QPalette::Window, QColor(220, 30, 30));
        beneath.setPalette(red);
        beneath.setGeometry(0, 0, 1200, 780);
        beneath.show();
        ASSERT_TRUE(shownOnScreen(beneath));
        main = std::make_unique<MainWindow>(buildModel());
        main->window().setGeometry(100, 40, 1000, 700);
        main->show();
        ASSERT_TRUE(shownOnScreen(main->window()));
    }

    Window window() const { return Window(main->window().winId()); }
    int depth() const
    {
        XWindowAttributes attributes {};
        return XGetWindowAttributes(x.get(), window(), &attributes) ? attributes.depth : 0;
    }
    // Whether the page area's empty bottom edge comes to show the red window beneath, or not.
    bool showsThrough(bool wanted)
    {
        const QRect frame = main->window().geometry();
        const QPoint point(frame.left() + 500, frame.bottom() - 4);
        return waitUntil(
            [&] {
                const QRgb seen = screenImage(x.get(), QRect(point, QSize(1, 1))).pixel(0, 0);
                return (qRed(seen) > qGreen(seen) + 30) == wanted;
            },
            5000);
    }
    bool asksForBlur(bool wanted)
    {
        return waitUntil([&] { return hasBlurHint() == wanted; }, 5000);
    }
    bool hasBlurHint() const { return blurHint(x, window()).has_value(); }
    // The desktop lists the blur hint among what it supports, as KWin does, or stops.
    void listBlur(bool listed)
    {
        if (listed) {
            const long hint = long(x.atom("_KDE_NET_WM_BLUR_BEHIND_REGION"));
            XChangeProperty(x.get(), x.root(), x.atom("_NET_SUPPORTED"), XA_ATOM, 32, PropModeReplace,
                reinterpret_cast<const unsigned char*>(&hint), 1);
        } else {
            XDeleteProperty(x.get(), x.root(), x.atom("_NET_SUPPORTED"));
        }
        XSync(x.get(), False);
    }

    platform::X11Display x;
    QWidget beneath;
    std::unique_ptr<MainWindow> main;
};

} // namespace

TEST_F(MainWindowGlassTest, GlassAndItsBlurFollowTheCompositorStartingAndStopping)
{
    ASSERT_EQ(services.windowBackdrop().capability(), Capability::opaque);
    EXPECT_EQ(depth(), 24) << "no alpha channel for Qt to clear while nothing composites";
    EXPECT_TRUE(showsThrough(false)) << "solid without a compositor, not dark where translucent";
    EXPECT_FALSE(hasBlurHint());
    {
        testsupport::ChildProcess compositor({"xcompmgr"});
        ASSERT_TRUE(waitUntil([&] { return services.windowBackdrop().capability() == Capability::translucent; }));
        EXPECT_TRUE(showsThrough(true));
        EXPECT_EQ(depth(), 32) << "made again with an alpha channel";
        EXPECT_TRUE(shownOnScreen(main->window()));
        EXPECT_FALSE(hasBlurHint()) << "xcompmgr does not blur";
        listBlur(true);
        EXPECT_TRUE(asksForBlur(true));
        EXPECT_TRUE(showsThrough(true));
        listBlur(false);
        EXPECT_TRUE(asksForBlur(false));
    }
    ASSERT_TRUE(waitUntil([&] { return services.windowBackdrop().capability() == Capability::opaque; }));
    EXPECT_TRUE(showsThrough(false));
    EXPECT_EQ(depth(), 24);
    EXPECT_TRUE(shownOnScreen(main->window()));
    EXPECT_FALSE(hasBlurHint());
}
