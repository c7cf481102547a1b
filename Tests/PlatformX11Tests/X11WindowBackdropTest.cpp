// The compositor's offer read from the private X server, with a stand-in compositor that owns
// the compositing selection and lists what it supports, as KWin does.
#include "Platform/Linux/X11Display.h"
#include "Platform/Linux/X11PanelWindow.h"
#include "Platform/Linux/X11WindowBackdrop.h"
#include "Support/EventLoop.h"

#include <QPainterPath>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <optional>
#include <vector>

// After Qt's headers: Xlib defines names they use.
#include "Support/BlurHint.h"

using namespace platform;
using Capability = WindowBackdrop::Capability;

namespace {

class StandInCompositor {
public:
    explicit StandInCompositor(bool blurs)
    {
        const Window root = m_x.root();
        m_window = XCreateSimpleWindow(m_x.get(), root, 0, 0, 1, 1, 0, 0, 0);
        XSetSelectionOwner(m_x.get(), atom("_NET_WM_CM_S0"), m_window, CurrentTime);
        std::vector<long> supported {long(atom("_NET_WM_STATE"))};
        if (blurs)
            supported.push_back(long(atom("_KDE_NET_WM_BLUR_BEHIND_REGION")));
        XChangeProperty(m_x.get(), root, atom("_NET_SUPPORTED"), XA_ATOM, 32, PropModeReplace,
            reinterpret_cast<const unsigned char*>(supported.data()), int(supported.size()));
        XSync(m_x.get(), False);
    }
    ~StandInCompositor()
    {
        XDeleteProperty(m_x.get(), m_x.root(), atom("_NET_SUPPORTED"));
        XDestroyWindow(m_x.get(), m_window); // gives up the selection
    }
    Atom atom(const char* name) const { return m_x.atom(name); }

    // The blur hint on `window` as the compositor reads it: absent, or its rectangles.
    std::optional<int> blurRectangles(unsigned long window) const { return blurHint(m_x, window); }

private:
    X11Display m_x;
    Window m_window;
};

} // namespace

TEST(X11WindowBackdropTest, CapabilityFollowsTheCompositorAsItComesAndGoesAndSaysSo)
{
    X11WindowBackdrop backdrop;
    int changes = 0;
    QObject::connect(&backdrop, &WindowBackdrop::capabilityChanged, [&] { ++changes; });
    const auto becomes = [&](Capability wanted) {
        const int before = changes;
        return waitUntil([&] { return backdrop.capability() == wanted && changes > before; });
    };
    EXPECT_EQ(backdrop.capability(), Capability::opaque); // no compositor yet
    {
        StandInCompositor compositor(false);
        EXPECT_TRUE(becomes(Capability::translucent));
    }
    EXPECT_TRUE(becomes(Capability::opaque));
    {
        StandInCompositor compositor(true);
        EXPECT_TRUE(becomes(Capability::blurred));
    }
    EXPECT_TRUE(becomes(Capability::opaque));
    EXPECT_EQ(X11WindowBackdrop(":none").capability(), Capability::opaque);
}

TEST(X11WindowBackdropTest, APanelAsksForABlurBehindItsOutlineOnlyWhileTheDesktopOffersOne)
{
    X11WindowBackdrop backdrop;
    X11PanelWindow panel(backdrop);
    auto* content = new QWidget;
    panel.setContent(content);
    panel.setFrame(QRect(100, 100, 200, 100));
    QPainterPath top;
    top.addRect(0, 0, 200, 40);
    panel.setShape(top);
    panel.orderFront();
    ASSERT_TRUE(waitUntil([&] { return content->window()->windowHandle()->isExposed(); }));
    const unsigned long window = content->window()->winId();
    panel.setBlurBehind(true);
    std::optional<StandInCompositor> compositor;
    const X11Display x;
    const auto blurred
        = [&](std::optional<int> numbers) { return waitUntil([&] { return blurHint(x, window) == numbers; }); };
    compositor.emplace(false);
    EXPECT_TRUE(blurred(std::nullopt)) << "no blur on offer";
    compositor.reset();
    compositor.emplace(true);
    EXPECT_TRUE(blurred(4)) << "the outline, one rectangle, not the whole window";
    QPainterPath twoBars = top;
    twoBars.addRect(0, 60, 100, 20);
    panel.setShape(twoBars);
    EXPECT_TRUE(blurred(8));
    panel.setBlurBehind(false);
    EXPECT_TRUE(blurred(std::nullopt));
    panel.setBlurBehind(true);
    EXPECT_TRUE(blurred(8));
    compositor.reset();
    EXPECT_TRUE(blurred(std::nullopt)) << "withdrawn with the compositor";
}

TEST(X11WindowBackdropTest, BlurHintCoversTheWholeWindowUntilWithdrawn)
{
    StandInCompositor compositor(true);
    QWindow window;
    window.resize(200, 100);
    window.show();
    // Qt sends its requests on its own connection: the window exists once it is shown.
    ASSERT_TRUE(waitUntil([&] { return window.isExposed(); }));
    X11WindowBackdrop backdrop;
    EXPECT_EQ(compositor.blurRectangles(window.winId()), std::nullopt);
    backdrop.setBlurBehind(window, true, QRegion());
    EXPECT_EQ(compositor.blurRectangles(window.winId()), 0); // an empty region: all of it
    backdrop.setBlurBehind(window, true, QRegion(10, 20, 30, 40) + QRegion(10, 60, 50, 5));
    EXPECT_EQ(compositor.blurRectangles(window.winId()), 8); // two rectangles of four numbers
    backdrop.setBlurBehind(window, false, QRegion());
    EXPECT_EQ(compositor.blurRectangles(window.winId()), std::nullopt);
}
