// The notch's Scripts tab and the main window's Scripts page on the real model and database,
// driven through ViewKit's queries on the offscreen platform, and their gallery renderings.
#include "Ostrel/DesignSystem/Palette.h"
#include "Ostrel/DesignSystem/PaletteKey.h"
#include "Ostrel/Features/Scripts/ScriptRow.h"
#include "Ostrel/Features/Scripts/ScriptsPage.h"
#include "Ostrel/Features/Scripts/ScriptsTab.h"
#include "ViewKit/Element.h"
#include "ViewKit/FrameClock.h"
#include "ViewKit/HostingView.h"
#include "ViewKit/ViewDriver.h"
#include "ViewKit/ViewHost.h"

#include "MainWindowTests/MainWindowTesting.h"
#include "ModelFixture.h"

#include <QCoreApplication>
#include <QDir>

using namespace ostrel;
using namespace modeltest;
using namespace Qt::StringLiterals;
using viewkit::Element;

namespace {

QString words(int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << u"word"_s;
    return list.join(u' ');
}

class ScriptsViewsTest : public ModelTest {
protected:
    ScriptsViewsTest()
    {
        build();
        model->startPrompter = [this](const Script& script) { started.append(script); };
        model->showApp = [this](AppPage page) { shownPages.append(page); };
    }

    // A script last saved `secondsAgo` before now.
    Script store(const QString& title, const QString& body, qint64 secondsAgo = 0)
    {
        const Script saved = model->scriptStore().save(
            Script(u"ID-%1"_s.arg(++ids), title, body, clock.now()), clock.now().addSecs(-secondsAgo));
        model->scripts = model->scriptStore().scripts();
        return saved;
    }

    void show(std::function<viewkit::View()> build, QSize size)
    {
        view = std::make_unique<viewkit::HostingView>(std::move(build));
        view->host().setFrameClock(std::make_shared<viewkit::ManualFrameClock>(clock.now()));
        view->resize(size);
        view->show();
        view->layoutNow();
        driver = std::make_unique<viewkit::ViewDriver>(*view);
        settle();
    }
    void showTab()
    {
        show([this] { return viewkit::View(ScriptsTab {*model}); }, QSize(780, 300));
    }
    void settle()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            view->layoutNow();
        }
    }
    bool shows(const QString& text) { return driver->find(text) != nullptr; }
    void tap(const QString& label)
    {
        const Element* element = driver->find(label);
        ASSERT_NE(element, nullptr) << label.toStdString();
        driver->tap(*element);
        settle();
    }

    QList<Script> started;
    QList<AppPage> shownPages;
    int ids = 0;
    std::unique_ptr<viewkit::HostingView> view;
    std::unique_ptr<viewkit::ViewDriver> driver;
};

} // namespace

TEST_F(ScriptsViewsTest, RowDetailsTellLengthReadingTimeAndAge)
{
    const QDateTime now = clock.now();
    const struct {
        int words;
        qint64 secondsAgo;
        QString expected;
    } cases[] = {
        {0, 0, u"0 words · about 0s · now"_s},
        {75, 2 * 3600, u"75 words · about 30s · 2 hours ago"_s},
        {150, 86400, u"150 words · about 1m · yesterday"_s},
        {420, 3 * 86400, u"420 words · about 2m · 3 days ago"_s},
        {9000, 60, u"9000 words · about 1h · 1 minute ago"_s},
    };
    for (const auto& c : cases) {
        const Script script(u"X"_s, u"T"_s, words(c.words), now.addSecs(-c.secondsAgo));
        EXPECT_EQ(ScriptRow::details(script, now), c.expected) << c.words;
    }
}

TEST_F(ScriptsViewsTest, TheEmptyTabInvitesAPasteAndPromisesNothingAboutRecordings)
{
    showTab();
    EXPECT_TRUE(shows(u"Copy your script, then press Paste script"_s));
    EXPECT_TRUE(shows(u"It scrolls by itself, or follows your voice as you read."_s));
    EXPECT_FALSE(driver->root().find([](const Element& e) { return e.info.text.contains(u"screen recordings"_s); }));
    EXPECT_FALSE(driver->root().findKind(u"ScrollView"_s));

    tap(u"New"_s);
    ASSERT_TRUE(model->scriptRequest.untracked());
    EXPECT_EQ(model->scriptRequest.untracked()->script, std::nullopt);
    EXPECT_EQ(model->scriptRequest.untracked()->text, std::nullopt);
    EXPECT_EQ(shownPages, QList<AppPage> {AppPage::scripts});

    platform.pasteboard.copyFromElsewhere({{u"text/plain"_s, QByteArray("  Read this  ")}});
    tap(u"Paste script"_s);
    EXPECT_EQ(model->scriptRequest.untracked()->text, u"Read this"_s);
}

TEST_F(ScriptsViewsTest, RowsStartEditAndDeleteTheirScript)
{
    const Script older = store(u"Older"_s, u"First take"_s, 600);
    const Script newer = store(u"Newer"_s, u"Second take"_s);
    showTab();
    const Element* newerTitle = driver->find(u"Newer"_s);
    const Element* olderTitle = driver->find(u"Older"_s);
    ASSERT_TRUE(newerTitle && olderTitle);
    EXPECT_LT(newerTitle->frame().top(), olderTitle->frame().top());

    // Edit and delete show only while the pointer is over that row.
    EXPECT_FALSE(shows(u"Edit"_s));
    driver->hover(*olderTitle);
    settle();
    EXPECT_EQ(
        driver->root().findAll([](const Element& e) { return e.info->accessibilityLabel == u"Edit"_s; }).size(), 1u);
    tap(u"Edit"_s);
    ASSERT_TRUE(model->scriptRequest.untracked());
    EXPECT_EQ(model->scriptRequest.untracked()->script, older);

    driver->doubleTap(*driver->find(u"Newer"_s));
    settle();
    ASSERT_EQ(started.size(), 1);
    EXPECT_EQ(started[0], newer);

    driver->hover(*driver->find(u"Older"_s));
    settle();
    tap(u"Delete script"_s);
    EXPECT_FALSE(shows(u"Older"_s));
    EXPECT_EQ(model->scriptStore().scripts().size(), 1);

    driver->hover(*driver->find(u"Newer"_s));
    settle();
    tap(u"Delete script"_s);
    EXPECT_TRUE(shows(u"Copy your script, then press Paste script"_s));
}

TEST_F(ScriptsViewsTest, ThePageOpensTheNewestScriptAndLandsRequests)
{
    store(u"Older"_s, u"First take"_s, 600);
    store(u"Newer"_s, u"Second take is here"_s, 60);
    show([this] { return viewkit::View(ScriptsPage {model.get()}); }, QSize(900, 600));
    EXPECT_TRUE(shows(u"4 words · about 1s to read"_s));
    EXPECT_FALSE(shows(u"Not saved yet"_s));

    // A request while the page shows: a new script with pasted text, unsaved, with "New script"
    // heading the list.
    platform.pasteboard.copyFromElsewhere({{u"text/plain"_s, QByteArray("Pasted words")}});
    model->pasteScript();
    settle();
    EXPECT_EQ(model->scriptRequest.untracked(), std::nullopt);
    EXPECT_TRUE(shows(u"Not saved yet"_s));
    EXPECT_TRUE(shows(u"New script"_s));
    EXPECT_TRUE(shows(u"· unsaved"_s));

    // Leaving the page keeps the edits.
    view.reset();
    driver.reset();
    ASSERT_EQ(model->scriptStore().scripts().size(), 3);
    EXPECT_EQ(model->scriptStore().scripts().first().body, u"Pasted words"_s);
}

// Renderings for people to look at (build/gallery): the Scripts tab empty and with scripts, and
// the Scripts page with a script open, in both colour schemes.
TEST_F(ScriptsViewsTest, Gallery)
{
    const QString folder = QStringLiteral(TAVRIN_BINARY_DIR "/gallery");
    QDir().mkpath(folder);
    const auto save = [&](const QString& name, QSizeF size, std::function<viewkit::View()> build) {
        for (const auto scheme : {viewkit::ColorScheme::light, viewkit::ColorScheme::dark}) {
            viewkit::ViewHost host(build);
            host.setFrameClock(std::make_shared<viewkit::ManualFrameClock>(clock.now()));
            host.render(viewkit::RenderOptions {size, 2, scheme});
            QCoreApplication::processEvents();
            const QImage image = host.render(viewkit::RenderOptions {size, 2, scheme});
            ASSERT_FALSE(image.isNull());
            const QString file
                = folder + u"/"_s + name + (scheme == viewkit::ColorScheme::light ? u"-light.png"_s : u"-dark.png"_s);
            EXPECT_TRUE(image.save(file)) << file.toStdString();
        }
    };
    const auto tab = [this] {
        return viewkit::View(ScriptsTab {*model})
            .padding(viewkit::EdgeInsets {8, 16, 8, 16})
            .background(viewkit::ColorView(Palette::notchInverse));
    };
    save(u"scripts-tab-empty"_s, QSizeF(812, 290), tab);
    store(u"Quarterly update"_s, words(420), 3 * 86400);
    store(u"Launch video intro with a title far too long to fit in one line of the notch's narrow row"_s, words(150),
        2 * 3600);
    store(u"Podcast opener"_s, words(75), 60);
    save(u"scripts-tab"_s, QSizeF(812, 290), tab);
    // The page in the real window, light and dark, with the newest script open.
    for (const auto& [theme, name] : {std::pair {AppTheme::cream, "scripts-page-light.png"},
             std::pair {AppTheme::graphite, "scripts-page-dark.png"}}) {
        platform.userDefaults.setValue(QString::fromLatin1(appThemeKey), toString(theme));
        model->appPage = AppPage::scripts;
        mainwindowtest::saveWindow(
            model.get(), platform.userDefaults, QString::fromLatin1(name), u"75 words · about 30s to read"_s);
    }
}
