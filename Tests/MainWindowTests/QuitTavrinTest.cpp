// Quitting while windows are shown: ours hide instead of closing, which Qt's own quit takes as a
// refusal.
#include "ModelFixture.h"

#include "Ostrel/Features/About/AboutPage.h"
#include "ViewKit/HostingWindow.h"
#include "ViewKit/Shape.h"
#include "ViewKit/ViewDriver.h"

#include <QApplication>
#include <QTimer>

using namespace ostrel;
using namespace viewkit;

namespace {

class QuitTavrinTest : public modeltest::ModelTest {
protected:
    QuitTavrinTest() { build(); }
};

TEST_F(QuitTavrinTest, TheAboutPagesQuitEndsTavrinWhileItsWindowsAreShown)
{
    // The main window, the notch panel and the prompter: windows that hide when asked to close.
    AppModel* m = model.get();
    HostingWindow main([m] { return View(AboutPage {m}); }, {.title = "Tavrin"});
    HostingWindow notch([] { return View(Rectangle()); }, {.title = "Notch"});
    HostingWindow prompter([] { return View(Rectangle()); }, {.title = "Prompter"});
    main.resize(860, 700);
    for (HostingWindow* window : {&main, &notch, &prompter})
        window->show();
    main.layoutNow();
    ViewDriver driver(main);
    ASSERT_TRUE(driver.find(QStringLiteral("Quit")));

    QTimer::singleShot(0, &main, [&driver] { driver.tap(*driver.find(QStringLiteral("Quit"))); });
    // A refused quit ends the test with a failure instead of hanging it.
    QTimer::singleShot(10000, [] { QCoreApplication::exit(1); });
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_FALSE(main.isVisible()) << "its frame was saved on the way out";
}

} // namespace
