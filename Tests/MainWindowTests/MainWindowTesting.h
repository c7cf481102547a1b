#pragma once

#include "Ostrel/DesignSystem/AppTheme.h"
#include "Ostrel/DesignSystem/PaletteKey.h"
#include "Support/EventLoop.h"
#include "ViewKit/Element.h"
#include "ViewKit/HostingView.h"
#include "ViewKit/ViewDriver.h"
#include "ViewKit/ViewHost.h"

#include <QDir>

#include <functional>

namespace mainwindowtest {

// A main-window view in the palette of a theme, as the window's root hands it down.
inline viewkit::View themed(viewkit::View view, ostrel::AppTheme theme = ostrel::AppTheme::graphite)
{
    const ostrel::ThemePalette p = ostrel::palette(theme, ostrel::AccentColor::ember);
    return view.environment<ostrel::PaletteKey>(p).colorScheme(p.isDark ? viewkit::ColorScheme::dark : viewkit::ColorScheme::light);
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

} // namespace mainwindowtest
