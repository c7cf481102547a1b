#pragma once

#include "Ostrel/DesignSystem/AppTheme.h"
#include "Ostrel/Features/Notch/NotchRootView.h"
#include "Ostrel/Infrastructure/System/StoredUserDefaults.h"
#include "ViewKit/Element.h"
#include "ViewKit/HostingView.h"
#include "ViewKit/ReduceMotion.h"
#include "ViewKit/StoredDefaults.h"
#include "ViewKit/ViewDriver.h"
#include "Support/EventLoop.h"
#include "ViewKit/ViewHost.h"

#include "NotchFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QMimeData>

#include <memory>

namespace notchtest {

using namespace viewkit;

// The desktop's top edge behind the notch: a light or a dark top panel over a wallpaper.
inline View desktop(bool light)
{
    return VStack(0,
        {ColorView(light ? Color::rgb(0xE8E6E3) : Color::rgb(0x2B2D31)).frame(std::nullopt, 30),
            ColorView(light ? Color::rgb(0x9FB7CF) : Color::rgb(0x1B2636))});
}

inline QString galleryPath(const QString& name)
{
    const QString folder = QStringLiteral(TAVRIN_BINARY_DIR "/gallery");
    QDir().mkpath(folder);
    return folder + QLatin1Char('/') + name;
}

// The notch's root view rendered for people to look at (build/gallery), and the notch's own
// hosting view driven the way a person would.
class NotchGallery : public NotchTest {
protected:
    // Shapes and content take their places at once, so a test reads where they rest.
    NotchGallery() { setDesktopReducesMotion(true); }
    ~NotchGallery() override { setDesktopReducesMotion(false); }

    // The root view exactly as the panel hosts it, over a desktop strip of `size`.
    Rendering draw(bool lightDesktop, QSizeF size = QSizeF(480, 90))
    {
        StoredUserDefaults defaults(platform.userDefaults);
        const View root = ZStack(Alignment::top,
            {desktop(lightDesktop),
                View(NotchRootView {*model, notch().state(), notch()}).environment<StoredDefaultsKey>(&defaults)});
        return render(root, RenderOptions {size, 2, ColorScheme::dark});
    }
    // Saves the notch over both desktops in a dark and a light theme.
    void saveBoth(const QString& name, QSizeF size = QSizeF(480, 90))
    {
        for (const bool light : {true, false}) {
            for (const char* theme : {"graphite", "cream"}) {
                platform.userDefaults.setValue(QString::fromLatin1(appThemeKey), QString::fromLatin1(theme));
                const Rendering rendering = draw(light, size);
                const QString file = galleryPath(
                    QStringLiteral("notch-%1-%2-%3-desktop.png").arg(name, theme, light ? "light" : "dark"));
                EXPECT_TRUE(rendering.image.save(file)) << file.toStdString();
            }
        }
    }

    // The controller's own view at the panel's size, laid out now; call again after the mode changes.
    ViewDriver& drive()
    {
        HostingView& view = notch().view();
        view.resize(panel().frame().size());
        view.show();
        view.layoutNow();
        // One driver for the test: a tap through a driver another call destroyed would use it freed.
        if (!m_driver)
            m_driver = std::make_unique<ViewDriver>(view);
        return *m_driver;
    }
    const Element* find(const QString& labelOrText) { return drive().find(labelOrText); }
    // Taps the element named `labelOrText`, which must be there.
    void tap(const QString& labelOrText)
    {
        ViewDriver& driver = drive();
        const Element* element = driver.find(labelOrText);
        ASSERT_NE(element, nullptr) << labelOrText.toStdString();
        driver.tap(*element);
    }

    // Carries `files` over the notch's view as a drag from another window would: `type` is
    // DragEnter, DragMove or Drop at `at` (view coordinates), DragLeave anywhere. Answers
    // whether the view took it; the view is laid out again afterwards.
    bool dragFiles(QEvent::Type type, QPointF at, const QList<QUrl>& files)
    {
        drive();
        HostingView& view = notch().view();
        QMimeData data;
        data.setUrls(files);
        std::unique_ptr<QEvent> event;
        if (type == QEvent::DragLeave)
            event = std::make_unique<QDragLeaveEvent>();
        else if (type == QEvent::DragEnter)
            event = std::make_unique<QDragEnterEvent>(
                at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        else if (type == QEvent::DragMove)
            event
                = std::make_unique<QDragMoveEvent>(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        else
            event = std::make_unique<QDropEvent>(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        event->setAccepted(type == QEvent::DragLeave);
        QCoreApplication::sendEvent(&view, event.get());
        drive();
        return event->isAccepted();
    }

private:
    std::unique_ptr<ViewDriver> m_driver;
};

} // namespace notchtest
