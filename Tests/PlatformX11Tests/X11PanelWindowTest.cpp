// A panel's shape on a private X server, as the screen shows it: without a compositor only what
// it draws shows and takes the pointer, following each frame; with one the whole window is there
// and its transparent pixels blend. The compositor starts and stops while the panel is up.
#include "Platform/Linux/X11PanelWindow.h"
#include "Platform/Linux/X11WindowBackdrop.h"
#include "PlatformX11Tests/FakeKeyboard.h"
#include "PlatformX11Tests/ServerGrab.h"
#include "Support/ChildProcess.h"

#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>

#include <gtest/gtest.h>

// Last: Xlib defines names that Qt's headers use.
#include "X11Windows.h"

#include <X11/keysym.h>

using namespace platform;
using namespace x11test;
using Capability = WindowBackdrop::Capability;

namespace {

// A red disc of a settable diameter at the top centre, nothing else.
class Disc final : public QWidget {
public:
    void setDiameter(int diameter)
    {
        m_diameter = diameter;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(220, 30, 30));
        painter.drawEllipse(QRectF((width() - m_diameter) / 2.0, 0, m_diameter, m_diameter));
    }

private:
    int m_diameter = 200;
};

class PanelOnTheScreen : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pointer.isOpen());
        beneath.setAutoFillBackground(true);
        QPalette white = beneath.palette();
        white.setColor(QPalette::Window, Qt::white);
        beneath.setPalette(white);
        beneath.setGeometry(50, 50, 500, 400);
        beneath.show();
        ASSERT_TRUE(shownOnScreen(beneath));
        disc = new Disc;
        panel.setContent(disc);
        panel.setFrame(QRect(100, 100, 200, 200));
        QPainterPath all;
        all.addRect(0, 0, 200, 200);
        panel.setShape(all);
        panel.orderFront();
        ASSERT_TRUE(waitUntil([&] { return disc->isVisible() && disc->window()->windowHandle()->isExposed(); }));
    }

    // The screen's colour at `point` once it settles on `wanted`; the last one seen otherwise.
    QRgb settledAt(QPoint point, const std::function<bool(QRgb)>& wanted)
    {
        QRgb seen = 0;
        waitUntil(
            [&] {
                seen = screenImage(pointer.display(), QRect(point, QSize(1, 1))).pixel(0, 0);
                return wanted(seen);
            },
            5000);
        return seen;
    }

    FakePointer pointer;
    QWidget beneath;
    X11WindowBackdrop backdrop;
    X11PanelWindow panel {backdrop};
    Disc* disc = nullptr;
};

bool white(QRgb pixel)
{
    return qRed(pixel) > 230 && qGreen(pixel) > 230 && qBlue(pixel) > 230;
}
bool red(QRgb pixel)
{
    return qRed(pixel) > 180 && qGreen(pixel) < 80 && qBlue(pixel) < 80;
}

// The window that has the keyboard, as another client sees it.
Window inputFocus(const platform::X11Display& display)
{
    int revert = 0;
    Window window = 0;
    XGetInputFocus(display.get(), &window, &revert);
    return window;
}

} // namespace

TEST_F(PanelOnTheScreen, WithoutACompositorOnlyWhatItDrawsShowsAndTakesThePointerFrameAfterFrame)
{
    ASSERT_EQ(backdrop.capability(), Capability::opaque);
    EXPECT_FALSE(panel.translucent());
    const QPoint corner(104, 104);
    const QPoint middle(200, 200);
    const QPoint rim(200, 280); // inside the big disc, below a small one
    EXPECT_TRUE(white(settledAt(corner, white))) << "the window beneath shows beside the disc, not black";
    EXPECT_TRUE(red(settledAt(middle, red)));
    EXPECT_TRUE(red(settledAt(rim, red)));

    // The drawing shrinks: what it no longer covers shows the window beneath again.
    disc->setDiameter(80);
    EXPECT_TRUE(white(settledAt(rim, white)));
    EXPECT_TRUE(white(settledAt(middle + QPoint(0, 40), white)));
    EXPECT_TRUE(red(settledAt(QPoint(200, 140), red)));

    // The pointer passes where nothing is drawn, though the input shape is the whole window.
    pointer.moveTo(corner);
    EXPECT_TRUE(waitUntil([&] { return topLevelUnderPointer(pointer.display()) != Window(disc->winId()); }, 5000));
    pointer.moveTo(QPoint(200, 140));
    EXPECT_TRUE(
        waitUntil([&] { return topLevelUnderPointer(pointer.display()) == Window(disc->window()->winId()); }, 5000));

    // Grown wider about its centre, it draws at once in its new frame, with nothing black around it.
    disc->setDiameter(300);
    panel.setFrame(QRect(50, 100, 300, 300));
    EXPECT_TRUE(red(settledAt(QPoint(200, 250), red)));
    EXPECT_TRUE(white(settledAt(QPoint(56, 104), white)));
    EXPECT_TRUE(white(settledAt(QPoint(344, 104), white)));
}

TEST_F(PanelOnTheScreen, WithoutACompositorNothingShowsOutsideTheShapeItIsGiven)
{
    ASSERT_EQ(backdrop.capability(), Capability::opaque);
    ASSERT_TRUE(red(settledAt(QPoint(200, 250), red)));
    // The disc reaches past the outline it is given, as a size that springs beyond it does.
    QPainterPath top;
    top.addRect(0, 0, 200, 100);
    panel.setShape(top);
    EXPECT_TRUE(white(settledAt(QPoint(200, 250), white))) << "drawn, but outside the shape";
    EXPECT_TRUE(red(settledAt(QPoint(200, 150), red)));
    disc->setDiameter(190);
    EXPECT_TRUE(white(settledAt(QPoint(200, 250), white))) << "and in the next frame too";
    EXPECT_TRUE(red(settledAt(QPoint(200, 150), red)));
}

TEST_F(PanelOnTheScreen, FollowsACompositorStartingAndStopping)
{
    const QPoint corner(104, 104);
    ASSERT_TRUE(white(settledAt(corner, white)));
    int changes = 0;
    QObject::connect(&backdrop, &WindowBackdrop::capabilityChanged, [&] { ++changes; });
    {
        testsupport::ChildProcess compositor({"xcompmgr"});
        ASSERT_TRUE(waitUntil([&] { return backdrop.capability() == Capability::translucent; }));
        EXPECT_TRUE(panel.translucent());
        EXPECT_EQ(changes, 1);
        // The whole window is there; its transparent corner blends with what lies beneath.
        EXPECT_TRUE(white(settledAt(corner, white)));
        EXPECT_TRUE(red(settledAt(QPoint(200, 200), red)));
        disc->setDiameter(120);
        EXPECT_TRUE(white(settledAt(QPoint(200, 280), white)));
    }
    ASSERT_TRUE(waitUntil([&] { return backdrop.capability() == Capability::opaque; }));
    EXPECT_EQ(changes, 2);
    // Shaped again to the last drawing at once, without waiting for another frame.
    EXPECT_TRUE(white(settledAt(corner, white)));
    EXPECT_TRUE(white(settledAt(QPoint(200, 280), white)));
    EXPECT_TRUE(red(settledAt(QPoint(200, 160), red)));
}

// The server is asked where the panel is without waiting for it, and the answer kept while the
// window stays put: with the server held by another client a question comes back at once, unknown
// until the server answers, then known. A change by anyone is in the next one.
TEST_F(PanelOnTheScreen, TheServerFrameIsAskedAgainOnlyAfterTheWindowChanged)
{
    {
        const ServerGrab grab(std::chrono::milliseconds(300));
        EXPECT_EQ(panel.serverFrame(), std::nullopt);
        EXPECT_FALSE(grab.released()) << "the main thread waited for the server";
    }
    ASSERT_TRUE(waitUntil([&] { return panel.serverFrame() == QRect(100, 100, 200, 200); }));
    {
        const ServerGrab grab(std::chrono::milliseconds(300));
        EXPECT_EQ(panel.serverFrame(), QRect(100, 100, 200, 200));
        EXPECT_FALSE(grab.released()) << "the server was asked";
    }
    panel.setFrame(QRect(120, 90, 180, 160));
    EXPECT_TRUE(waitUntil([&] { return panel.serverFrame() == QRect(120, 90, 180, 160); }));
    {
        const platform::X11Display other;
        XMoveWindow(other.get(), disc->window()->winId(), 300, 40);
        XSync(other.get(), False);
    }
    EXPECT_TRUE(waitUntil([&] { return panel.serverFrame() == QRect(300, 40, 180, 160); }));
    panel.orderOut();
    EXPECT_EQ(panel.serverFrame(), std::nullopt);
}

// The panel takes the keyboard and gives it back to the window that had it without waiting for the
// server: with the server held by another client each call comes back at once, and takes effect
// once the server answers.
TEST_F(PanelOnTheScreen, TakesAndGivesBackTheKeyboardWithoutWaitingForTheServer)
{
    const platform::X11Display other;
    const auto focus = [&] { return inputFocus(other); };
    beneath.activateWindow();
    ASSERT_TRUE(waitUntil([&] { return beneath.isActiveWindow() && focus() == Window(beneath.winId()); }));
    panel.setAllowsKey(true);
    {
        const ServerGrab grab(std::chrono::milliseconds(300));
        panel.makeKey();
        EXPECT_FALSE(grab.released()) << "the main thread waited for the server";
    }
    ASSERT_TRUE(waitUntil([&] { return panel.isKey(); }));
    {
        const ServerGrab grab(std::chrono::milliseconds(300));
        panel.resignKey();
        EXPECT_FALSE(grab.released()) << "the main thread waited for the server";
    }
    EXPECT_TRUE(waitUntil([&] { return focus() == Window(beneath.winId()); })) << focus();
}

// A window that had the keyboard and is gone by the time it is given back leaves it with the
// pointer's window.
TEST_F(PanelOnTheScreen, TheKeyboardOfAWindowThatWentGoesWhereThePointerIs)
{
    const platform::X11Display other;
    const auto focus = [&] { return inputFocus(other); };
    auto gone = std::make_unique<QWidget>();
    gone->setGeometry(600, 50, 100, 100);
    gone->show();
    ASSERT_TRUE(shownOnScreen(*gone));
    gone->activateWindow();
    ASSERT_TRUE(waitUntil([&] { return focus() == Window(gone->winId()); }));
    panel.setAllowsKey(true);
    panel.makeKey();
    ASSERT_TRUE(waitUntil([&] { return panel.isKey(); }));
    gone.reset();
    panel.resignKey();
    EXPECT_TRUE(waitUntil([&] { return focus() == PointerRoot; })) << focus();
}

// A click on a field inside an allowed panel gives the panel the keyboard, and the typing goes to
// that field; a panel that isn't allowed the keyboard doesn't take it.
TEST_F(PanelOnTheScreen, AClickOnAFieldInsideTakesTheKeyboardForIt)
{
    const platform::X11Display other;
    beneath.activateWindow();
    ASSERT_TRUE(waitUntil([&] { return inputFocus(other) == Window(beneath.winId()); }));
    auto* field = new QLineEdit(disc);
    field->setGeometry(20, 150, 160, 30);
    field->show();
    const QPoint onField = field->mapToGlobal(field->rect().center());

    pointer.moveTo(onField);
    pointer.click();
    runFor(300);
    EXPECT_FALSE(panel.isKey());
    EXPECT_EQ(inputFocus(other), Window(beneath.winId()));

    panel.setAllowsKey(true);
    pointer.click();
    ASSERT_TRUE(waitUntil([&] { return panel.isKey() && field->hasFocus(); }));
    FakeKeyboard keyboard;
    for (const quint32 key : {XK_a, XK_b, XK_c}) {
        keyboard.down(key);
        keyboard.up(key);
    }
    EXPECT_TRUE(waitUntil([&] { return field->text() == QStringLiteral("abc"); })) << qPrintable(field->text());
}
