// The notch panel on a real X server with openbox and a tint2 panel along the top edge: the real
// panel windows, pointer and screens, and everything else faked.
#include "Ostrel/Features/Notch/NotchController.h"
#include "OstrelCore/Support/DelayedSteps.h"
#include "Support/ChildProcess.h"
#include "Support/ModelStack.h"
#include "ViewKit/HostingWindow.h"

#include "RealWindowParts.h"

#include <QDrag>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QProcess>
#include <QScreen>
#include <QTimer>
#include <QToolTip>

// Last: Xlib defines names that the view headers use.
#include "X11Windows.h"

#include <X11/Xutil.h>

using namespace ostrel;
using namespace x11test;

namespace {

constexpr int panelHeight = 30;

// A tint2 panel 30 pixels tall across the top with a task list, reserving its strut.
QString writeTint2Config(const testsupport::TemporaryHome& home)
{
    const QString path = home.filePath(QStringLiteral("tint2rc"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("panel_items = T\n"
               "panel_position = top center horizontal\n"
               "panel_size = 100% 30\n"
               "panel_layer = top\n"
               "strut_policy = follow_size\n"
               "panel_dock = 0\n"
               "wm_menu = 0\n"
               "taskbar_mode = single_desktop\n"
               "background_color = #303030 100\n");
    return path;
}

// The top-level (the window manager's frame) of the client whose WM_CLASS class is `name`.
Window frameOfClass(Display* display, const char* name)
{
    for (const Window top : stackingOrder(display)) {
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        std::vector<Window> candidates {top};
        if (XQueryTree(display, top, &root, &parent, &children, &count) && children) {
            candidates.insert(candidates.end(), children, children + count);
            XFree(children);
        }
        for (const Window window : candidates) {
            XClassHint hint {};
            if (!XGetClassHint(display, window, &hint))
                continue;
            const bool match = hint.res_class && std::string(hint.res_class) == name;
            XFree(hint.res_name);
            XFree(hint.res_class);
            if (match)
                return top;
        }
    }
    return 0;
}

bool viewable(Display* display, Window window)
{
    XWindowAttributes attributes {};
    return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

long currentDesktop(Display* display)
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    long desktop = -1;
    if (XGetWindowProperty(display, DefaultRootWindow(display), XInternAtom(display, "_NET_CURRENT_DESKTOP", False), 0,
            1, False, XA_CARDINAL, &type, &format, &count, &remaining, &data)
            == Success
        && data && count == 1)
        desktop = long(*reinterpret_cast<unsigned long*>(data));
    if (data)
        XFree(data);
    return desktop;
}

class NotchOnDesktop : public testing::Test, protected testsupport::ModelStack<> {
protected:
    NotchOnDesktop()
        : ModelStack(realWindowParts())
        , tint2(std::make_unique<testsupport::ChildProcess>(
              std::vector<std::string> {"tint2", "-c", writeTint2Config(home).toStdString()}))
    {
    }

    void SetUp() override
    {
        ASSERT_TRUE(pointer.isOpen());
        ASSERT_TRUE(windowManagerRunning(pointer.display()));
        // The strut reaches the screen's available area once the panel is up (in the screen's
        // scaled points when run scaled).
        ASSERT_TRUE(waitUntil(
            [] {
                const QScreen* screen = QGuiApplication::primaryScreen();
                return screen->availableGeometry().top() == int(panelHeight / screen->devicePixelRatio());
            },
            30000));
        buildModel();
        notch = std::make_unique<NotchController>(*model, steps);
        ASSERT_TRUE(waitUntil([&] { return viewable(pointer.display(), window()); }, 30000));
    }

    Window window() const { return Window(notch->view().window()->winId()); }
    // The window's frame as the X server has it.
    QRect serverFrame() const { return notch->panel().serverFrame().value_or(QRect()); }

    testsupport::ChildProcess windowManager {{"openbox", "--sm-disable"}};
    std::unique_ptr<testsupport::ChildProcess> tint2;
    FakePointer pointer;
    QtDelayedSteps steps;
    std::unique_ptr<NotchController> notch;
};

} // namespace

TEST_F(NotchOnDesktop, SitsAtTheTopCentreOverThePanelOnEveryDesktopAndOutOfTheTaskList)
{
    Display* display = pointer.display();
    const int width = QGuiApplication::primaryScreen()->geometry().width();
    EXPECT_TRUE(waitUntil([&] { return serverFrame() == QRect((width - 190) / 2, 0, 190, panelHeight); }))
        << "server frame " << serverFrame().x() << "," << serverFrame().y() << " " << serverFrame().width() << "x"
        << serverFrame().height();

    const Window panel = frameOfClass(display, "Tint2");
    ASSERT_NE(panel, 0u);
    const auto order = stackingOrder(display);
    const auto ours = std::find(order.begin(), order.end(), window());
    EXPECT_GT(ours, std::find(order.begin(), order.end(), panel)) << "stacked over the top panel";
    EXPECT_FALSE(managed(display, window())) << "no task list or pager lists it";

    ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("set_desktop"), QStringLiteral("1")}), 0);
    EXPECT_TRUE(waitUntil([&] {
        XSync(display, False);
        return currentDesktop(display) == 1;
    }));
    EXPECT_TRUE(viewable(display, window())) << "still shown on another desktop";
}

TEST_F(NotchOnDesktop, OnlyTheShapeTakesThePointerSoAClickBesideItReachesTheWindowBelow)
{
    int below = 0;
    viewkit::HostingWindow beneath(
        [&] { return viewkit::Rectangle().fill(viewkit::Color::white()).onTapGesture([&] { ++below; }); },
        {.title = "Beneath"});
    beneath.setGeometry(100, 60, 1000, 500);
    beneath.show();
    ASSERT_TRUE(shownOnScreen(beneath));
    notch->open(NotchTab::today);
    const QRect frame = notch->panel().frame();
    ASSERT_TRUE(waitUntil([&] { return serverFrame() == frame; }));

    // The open panel's bottom-left corner is rounded off: the window beneath is under the pointer there.
    const QPoint corner = frame.bottomLeft() + QPoint(2, -2);
    pointer.moveTo(corner);
    EXPECT_TRUE(waitUntil([&] { return topLevelUnderPointer(pointer.display()) != window(); }, 5000));
    pointer.click();
    EXPECT_TRUE(waitUntil([&] { return below == 1; }));

    pointer.moveTo(frame.center());
    EXPECT_TRUE(waitUntil([&] { return topLevelUnderPointer(pointer.display()) == window(); }, 5000));
    pointer.click();
    runFor(200);
    EXPECT_EQ(below, 1);
    EXPECT_EQ(notch->state().mode.untracked(), NotchMode::open()) << "a click inside is no click outside";

    // A click in the window below is a click in another application: the panel closes.
    pointer.moveTo(QPoint(150, 450));
    pointer.click();
    EXPECT_TRUE(waitUntil([&] { return notch->state().mode.untracked() == NotchMode::closed(); }));
}

TEST_F(NotchOnDesktop, HoveringTheClosedNotchOpensThePanelAndLeavingClosesIt)
{
    const QRect closed = notch->panel().frame();
    pointer.moveTo(closed.center());
    EXPECT_TRUE(waitUntil([&] { return notch->state().mode.untracked() == NotchMode::open(); }));
    EXPECT_TRUE(waitUntil([&] { return serverFrame().size() == QSize(780, panelHeight + 318); }));
    pointer.moveTo(QPoint(20, 600));
    EXPECT_TRUE(waitUntil([&] { return notch->state().mode.untracked() == NotchMode::closed(); }));
    EXPECT_TRUE(waitUntil([&] { return serverFrame() == closed; }));
}

TEST_F(NotchOnDesktop, HoveringTheNotchAndKeepingStillLeavesThePanelOpenAndItsTabsNameThemselves)
{
    pointer.moveTo(notch->panel().frame().center());
    ASSERT_TRUE(waitUntil([&] { return notch->state().mode.untracked() == NotchMode::open(); }));
    ASSERT_TRUE(waitUntil([&] { return serverFrame() == notch->panel().frame(); }));
    // The window grew under the resting pointer, which the server reports as leaving and entering.
    runFor(3000);
    EXPECT_EQ(notch->state().mode.untracked(), NotchMode::open()) << "the panel stays while the pointer rests on it";

    // Resting on a tab shows its name, though the panel is never the active window.
    const viewkit::Element* today
        = notch->view().root().find([](const viewkit::Element& e) { return e.info->help == "Today"; });
    ASSERT_NE(today, nullptr);
    pointer.moveTo(notch->view().mapToGlobal(today->frame().center().toPoint()));
    EXPECT_TRUE(waitUntil([] { return QToolTip::isVisible() && QToolTip::text() == "Today"; }, 5000))
        << QToolTip::text().toStdString();
    EXPECT_EQ(notch->state().mode.untracked(), NotchMode::open());
}

TEST_F(NotchOnDesktop, AMenuOrDialogOpenedFromThePanelKeepsItOpenUntilItCloses)
{
    notch->open(NotchTab::notifications);
    ASSERT_TRUE(waitUntil([&] { return serverFrame() == notch->panel().frame(); }));
    runFor(800); // the tab has come in
    const viewkit::Element* options = notch->view().root().find(
        [](const viewkit::Element& e) { return e.info->accessibilityLabel == "Notification options"; });
    ASSERT_NE(options, nullptr);
    pointer.moveTo(notch->view().mapToGlobal(options->frame().center().toPoint()));
    pointer.click();
    QMenu* menu = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (menu = notch->view().findChild<QMenu*>()) && menu->isVisible(); }));

    // The menu takes the pointer, which goes over it and rests there.
    pointer.moveTo(menu->geometry().center());
    runFor(2000);
    EXPECT_EQ(notch->state().mode.untracked(), NotchMode::open());

    // A press on one of its items is no click elsewhere; the dialog it asks for keeps the panel too.
    const QAction* clear = nullptr;
    for (const QAction* action : menu->actions())
        if (action->text() == "Clear all history")
            clear = action;
    ASSERT_NE(clear, nullptr);
    pointer.moveTo(menu->mapToGlobal(menu->actionGeometry(const_cast<QAction*>(clear)).center()));
    XTestFakeButtonEvent(pointer.display(), 1, True, CurrentTime);
    XFlush(pointer.display());
    runFor(300);
    XTestFakeButtonEvent(pointer.display(), 1, False, CurrentTime);
    XFlush(pointer.display());
    QWidget* dialog = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (dialog = notch->view().openedWindow()) && dialog != menu; }));
    pointer.moveTo(QPoint(20, 600));
    runFor(2000);
    EXPECT_EQ(notch->state().mode.untracked(), NotchMode::open()) << "the dialog is up";

    // Once it is answered with the pointer away, the panel closes as after any leaving.
    dialog->close();
    EXPECT_TRUE(waitUntil([&] { return notch->state().mode.untracked() == NotchMode::closed(); }));
}

TEST_F(NotchOnDesktop, NothingBesideTheNotchIsPaintedBlackWhileItOpensAndCloses)
{
    viewkit::HostingWindow beneath(
        [] { return viewkit::Rectangle().fill(viewkit::Color::white()); }, {.title = "Beneath"});
    beneath.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    beneath.show();
    ASSERT_TRUE(shownOnScreen(beneath));
    const QRect closed = notch->panel().frame();
    ASSERT_TRUE(waitUntil([&] { return serverFrame() == closed; }));

    // Sampled through the opening: a corner of the open panel's frame lies outside the notch's
    // outline all along, so it shows the window beneath, never black.
    notch->open(NotchTab::today);
    const QRect open = notch->panel().frame();
    const QRect below = open.adjusted(0, panelHeight, 0, 0);
    const QPoint corner = open.bottomLeft() + QPoint(3, -3); // outside the rounded corner, always
    int frames = 0;
    int blackCorners = 0;
    QElapsedTimer elapsed;
    elapsed.start();
    // At least 20 samples however slowly a loaded machine takes them.
    while (elapsed.elapsed() < 1200 || frames < 20) {
        const QImage shown = screenImage(pointer.display(), below);
        blackCorners += blackish(shown.pixel(corner - below.topLeft())) ? 1 : 0;
        ++frames;
        runFor(16);
    }
    EXPECT_EQ(blackCorners, 0) << "of " << frames << " frames";

    // Open and settled: beside the outline the window beneath shows; inside, the notch is drawn.
    const QImage settled = screenImage(pointer.display(), below);
    EXPECT_FALSE(blackish(settled.pixel(corner - below.topLeft())));
    EXPECT_FALSE(blackish(settled.pixel(QPoint(open.width() - 4, open.height() - panelHeight - 4))));

    // Closed again, the frame of the open panel shows the window beneath once more.
    notch->setMode(NotchMode::closed());
    ASSERT_TRUE(waitUntil([&] { return serverFrame() == closed; }));
    runFor(500);
    const QImage after = screenImage(pointer.display(), below);
    int black = 0;
    for (int y = 0; y < after.height(); y += 4)
        for (int x = 0; x < after.width(); x += 4)
            black += blackish(after.pixel(x, y)) ? 1 : 0;
    EXPECT_EQ(black, 0);
}

// Run as a peer on a screen scaled by 2, where the server's pixels are twice Qt's coordinates.
TEST_F(NotchOnDesktop, DISABLED_ScaledByTwoAClickInsideTheOpenPanelKeepsItOpen)
{
    const double ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
    ASSERT_EQ(ratio, 2);
    model->updateSettings([](AppSettings& s) { s.openOnHover = false; });
    notch->open(NotchTab::today);
    const QRect frame = notch->panel().frame();
    ASSERT_TRUE(waitUntil([&] { return serverFrame() == frame; }));
    const auto device = [ratio](QPoint logical) { return (QPointF(logical) * ratio).toPoint(); };
    // The lower right of the panel: outside the frame if the pointer were read in the server's pixels.
    for (const QPoint inside : {frame.center(), frame.bottomRight() - QPoint(60, 40)}) {
        pointer.moveTo(device(inside));
        pointer.click();
        runFor(400);
        EXPECT_EQ(notch->state().mode.untracked(), NotchMode::open())
            << "a click at " << inside.x() << "," << inside.y() << " inside " << frame.width() << "x" << frame.height();
    }
    pointer.moveTo(device(QPoint(frame.left() - 20, frame.bottom() + 40)));
    pointer.click();
    EXPECT_TRUE(waitUntil([&] { return notch->state().mode.untracked() == NotchMode::closed(); }));
}

TEST(NotchOnAScaledScreen, AClickInsideTheOpenPanelKeepsItOpen)
{
    const testsupport::ThisTestRun scaled
        = testsupport::runThisTest("NotchOnDesktop.DISABLED_ScaledByTwoAClickInsideTheOpenPanelKeepsItOpen",
            {"QT_SCALE_FACTOR=2", "TAVRIN_TEST_SCREEN=2560x1600x24"});
    EXPECT_TRUE(scaled.passed) << scaled.log;
}

TEST_F(NotchOnDesktop, TheKeyboardComesToThePanelOnlyWhereItMayTypeAndGoesBackWhenTheTabChanges)
{
    const QWindow* ours = notch->view().window()->windowHandle();
    model->updateSettings([](AppSettings& s) { s.openOnHover = false; });
    notch->open(NotchTab::today);
    ASSERT_TRUE(waitUntil([&] { return serverFrame() == notch->panel().frame(); }));
    pointer.moveTo(notch->panel().frame().center());
    pointer.click();
    runFor(300);
    EXPECT_NE(QGuiApplication::focusWindow(), ours);

    model->tab = NotchTab::clipboard;
    ASSERT_TRUE(waitUntil([&] { return notch->panel().allowsKey(); }));
    pointer.click();
    EXPECT_TRUE(waitUntil([&] { return QGuiApplication::focusWindow() == ours; }));

    model->tab = NotchTab::today;
    EXPECT_TRUE(waitUntil([&] { return QGuiApplication::focusWindow() != ours; }));
}

TEST_F(NotchOnDesktop, FollowsTheTopPanelWhenItsHeightChanges)
{
    tint2.reset();
    ASSERT_TRUE(waitUntil([] { return QGuiApplication::primaryScreen()->availableGeometry().top() == 0; }, 30000));
    EXPECT_TRUE(waitUntil([&] { return serverFrame().height() == 24; })) << "without a panel the notch is 24 tall";
}

TEST_F(NotchOnDesktop, AFileDraggedFromAnotherWindowLandsOnTheShelfAsAReference)
{
    const QString path = home.filePath(QStringLiteral("dropped.txt"));
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("dropped");
    out.close();
    QWidget source;
    source.setWindowTitle(QStringLiteral("Source"));
    source.setGeometry(100, 300, 300, 200);
    source.show();
    ASSERT_TRUE(shownOnScreen(source));

    // The drag runs a loop of its own: the hand moves from inside it, one step as each is reached.
    pointer.moveTo(source.mapToGlobal(QPoint(150, 100)));
    XTestFakeButtonEvent(pointer.display(), 1, True, CurrentTime);
    XFlush(pointer.display());
    int step = 0;
    int wobble = 0;
    QTimer hand;
    QElapsedTimer elapsed;
    elapsed.start();
    QObject::connect(&hand, &QTimer::timeout, [&] {
        const NotchMode mode = notch->state().mode.untracked();
        if (step < 3 && elapsed.elapsed() > 30000) {
            // A step that never comes ends the drag, so the test fails instead of hanging.
            ADD_FAILURE() << "the drag stopped at step " << step;
            XTestFakeButtonEvent(pointer.display(), 1, False, CurrentTime);
            XFlush(pointer.display());
            step = 3;
        } else if (step == 0) {
            pointer.moveTo(notch->panel().frame().center());
            step = 1;
        } else if (step == 1 && mode == NotchMode::open() && serverFrame() == notch->panel().frame()) {
            // The shelf's half of the open panel.
            pointer.moveTo(notch->panel().frame().topLeft() + QPoint(200, 150));
            step = 2;
        } else if (step == 2 && notch->state().dropTargeted.untracked()) {
            XTestFakeButtonEvent(pointer.display(), 1, False, CurrentTime);
            XFlush(pointer.display());
            step = 3;
        } else if (step == 2) {
            // A hand is never still: the panel under it may still be settling from opening.
            pointer.moveTo(notch->panel().frame().topLeft() + QPoint(200 + (++wobble % 2), 150));
        }
    });
    hand.start(50);
    auto* drag = new QDrag(&source);
    auto* data = new QMimeData;
    data->setUrls({QUrl::fromLocalFile(path)});
    drag->setMimeData(data);
    drag->exec(Qt::CopyAction);
    hand.stop();

    EXPECT_TRUE(waitUntil([&] {
        const QList<ShelfItem> items = model->shelfItems.untracked();
        return items.size() == 1 && items.first().filePath == path;
    }));
    EXPECT_TRUE(QFile::exists(path)) << "a reference: the file stays where it was";
    EXPECT_EQ(model->tab.untracked(), NotchTab::shelf);
}
