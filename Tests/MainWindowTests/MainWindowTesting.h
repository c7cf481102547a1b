#pragma once

#include "Ostrel/DesignSystem/AppTheme.h"
#include "Ostrel/DesignSystem/PaletteKey.h"
#include "Ostrel/Features/MainWindow/AppRootView.h"
#include "Ostrel/Infrastructure/System/StoredUserDefaults.h"
#include "Support/EventLoop.h"
#include "ViewKit/Element.h"
#include "ViewKit/HostingView.h"
#include "ViewKit/StoredDefaults.h"
#include "ViewKit/ViewDriver.h"
#include "ViewKit/ViewHost.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include <functional>

namespace mainwindowtest {

// A main-window view in the palette of a theme, as the window's root hands it down.
inline viewkit::View themed(viewkit::View view, ostrel::AppTheme theme = ostrel::AppTheme::graphite)
{
    const ostrel::ThemePalette p = ostrel::palette(theme, ostrel::AccentColor::ember);
    return view.environment<ostrel::PaletteKey>(p).colorScheme(
        p.isDark ? viewkit::ColorScheme::dark : viewkit::ColorScheme::light);
}

// A root view in a shown hosting widget, so that its tasks run, with a driver for input.
struct Shown {
    explicit Shown(std::function<viewkit::View()> root, QSize size = QSize(860, 900))
        : view(std::move(root))
        , driver(view)
    {
        view.resize(size);
        view.show();
        view.layoutNow();
    }
    const viewkit::Element* find(const QString& labelOrText) { return driver.find(labelOrText); }
    // Waits until the text or label shows.
    bool showsSoon(const QString& labelOrText)
    {
        return waitUntil([&] {
            view.layoutNow();
            return find(labelOrText) != nullptr;
        });
    }
    viewkit::HostingView view;
    viewkit::ViewDriver driver;
};

// Where people look at the screens: PNGs under the build folder's "gallery".
inline QString galleryPath(const QString& name)
{
    const QString folder = QStringLiteral(TAVRIN_BINARY_DIR "/gallery");
    QDir().mkpath(folder);
    return folder + QLatin1Char('/') + name;
}

// Saves what `shown` draws to the gallery as `name` once `loaded` (a text or label) shows and the
// changes it brought have settled.
inline void saveShown(Shown& shown, const QString& name, const QString& loaded)
{
    ASSERT_TRUE(shown.showsSoon(loaded)) << loaded.toStdString();
    runFor(50);
    shown.view.layoutNow();
    const QString path = galleryPath(name);
    ASSERT_TRUE(shown.view.grab().save(path)) << path.toStdString();
    EXPECT_GT(QFileInfo(path).size(), 0);
}

// The main window's root as the application shows it, its stored settings read from `defaults`,
// saved to the gallery as `name` once `loaded` shows; a long page shows whole in a taller window.
inline void saveWindow(ostrel::AppModel* model, platform::UserDefaults& defaults, const QString& name,
    const QString& loaded, QSize size = QSize(1080, 900))
{
    ostrel::StoredUserDefaults stored(defaults);
    viewkit::StoredDefaults* d = &stored;
    Shown shown(
        [model, d] { return viewkit::View(ostrel::AppRootView {model}).environment<viewkit::StoredDefaultsKey>(d); },
        size);
    saveShown(shown, name, loaded);
}

} // namespace mainwindowtest
