// Renders the main window's screens to PNGs under build/gallery for people to look at: the
// overview on a busy and on an empty day, About, and the recap card plain and for sharing, in a
// light and a dark theme.
#include "DashboardFixture.h"
#include "MainWindowTesting.h"

#include "Ostrel/Features/Overview/RecapCard.h"
#include "OstrelCore/Capture/ClipboardContent.h"
#include "OstrelCore/Support/Clock.h"

#include <QFile>

#include <unistd.h>

using namespace ostrel;
using namespace viewkit;
using namespace modeltest;
using namespace mainwindowtest;

namespace {

class MainWindowGallery : public DashboardTest {
protected:
    void busyDay()
    {
        bringToFront(editor);
        model->start();
        work(95 * 60);
        leave(12 * 60);
        bringToFront(browser);
        work(50 * 60);
        // Time in our own windows is worked all the same: the split shows it as "Other".
        platform.workspace.activate({getpid(), QStringLiteral("tavrin-notch"), QStringLiteral("Tavrin"), {}, true});
        work(20 * 60);
        for (int i = 0; i < 2; ++i) {
            const QString path = home.filePath(QStringLiteral("Screenshot 2024-03-05 at 11.0%1.png").arg(i));
            QImage picture(320, 200, QImage::Format_RGB32);
            picture.fill(QColor(i ? 0x5A8FD8 : 0xE2708F));
            picture.save(path);
            model->shelf().addCopy(path, ShelfKind::screenshot, clock.now(), 40);
        }
        model->clipboard().add(
            ClipboardContent::text(QStringLiteral("The quarterly numbers\nare in the shared folder")), std::nullopt,
            clock.now(), 200);
        model->reloadAll();
    }

    // `loaded` is a text the page shows only once its figures have loaded.
    void saveWindow(AppTheme theme, const QString& name, const QString& loaded = QStringLiteral("This week"))
    {
        platform.userDefaults.setValue(QString::fromLatin1(appThemeKey), toString(theme));
        mainwindowtest::saveWindow(model.get(), platform.userDefaults, name, loaded);
    }
};

TEST_F(MainWindowGallery, OverviewOfABusyDay)
{
    busyDay();
    saveWindow(AppTheme::cream, QStringLiteral("overview-busy-light.png"), QStringLiteral("2 screenshots"));
    saveWindow(AppTheme::graphite, QStringLiteral("overview-busy-dark.png"), QStringLiteral("2 screenshots"));
}

TEST_F(MainWindowGallery, OverviewOfAnEmptyDay)
{
    model->start();
    saveWindow(AppTheme::gray, QStringLiteral("overview-empty-light.png"));
    saveWindow(AppTheme::midnight, QStringLiteral("overview-empty-dark.png"));
}

TEST_F(MainWindowGallery, About)
{
    model->start();
    model->appPage = AppPage::about;
    saveWindow(AppTheme::cream, QStringLiteral("about-light.png"), QStringLiteral("Quit"));
    saveWindow(AppTheme::slate, QStringLiteral("about-dark.png"), QStringLiteral("Quit"));
}

TEST_F(MainWindowGallery, RecapPlainAndForSharing)
{
    busyDay();
    ASSERT_TRUE(waitFor(model->loadTimeline()));
    ASSERT_FALSE(model->recapPicture().isEmpty());
    const DayStats& stats = model->dayStats.untracked();
    RecapCard card {*model->rewindSummary.untracked(), double(stats.longestStretchSeconds), stats.firstStart,
        model->dayHours(), false, clock.now(), clock.calendar()};
    // The peek shows the plain card on the notch's black.
    const Rendering plain = render(View(card).padding(16).background(ColorView(Color::black())),
        RenderOptions {QSizeF(RecapCard::shareWidth, 0), 2, ColorScheme::dark});
    ASSERT_TRUE(plain.image.save(galleryPath(QStringLiteral("recap-plain.png"))));
    QFile shared(galleryPath(QStringLiteral("recap-sharing.png")));
    ASSERT_TRUE(shared.open(QIODevice::WriteOnly));
    shared.write(model->recapPicture());
}

} // namespace
