#include "Ostrel/Features/MainWindow/MainWindow.h"

#include "Ostrel/DesignSystem/AppIconStore.h"
#include "Ostrel/App/AppModel.h"
#include "Ostrel/App/QuitTavrin.h"
#include "Ostrel/DesignSystem/BackdropKey.h"
#include "Ostrel/DesignSystem/VisualEffect.h"
#include "Ostrel/DesignSystem/WindowAppearance.h"
#include "Ostrel/Features/MainWindow/AppRootView.h"
#include "Ostrel/Infrastructure/System/StoredUserDefaults.h"
#include "Platform/PlatformServices.h"
#include "Platform/UserDefaults.h"
#include "Platform/WindowBlur.h"
#include "ViewKit/HostingWindow.h"
#include "ViewKit/StoredDefaults.h"

#include <QEvent>
#include <QShortcut>

namespace ostrel {

using namespace viewkit;

namespace {

// Where the window's frame is kept between runs.
const QString frameKey = QStringLiteral("windowFrame.TavrinApp");

// Saves the frame whenever the window is hidden (closing hides it).
class FrameKeeper final : public QObject {
public:
    FrameKeeper(QWidget& window, platform::UserDefaults& defaults)
        : QObject(&window)
        , m_window(window)
        , m_defaults(defaults)
    {
        if (const std::optional<QVariant> saved = defaults.value(frameKey))
            m_restored = window.restoreGeometry(saved->toByteArray());
        window.installEventFilter(this);
    }
    bool restored() const { return m_restored; }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Hide)
            m_defaults.setValue(frameKey, m_window.saveGeometry());
        return false;
    }

private:
    QWidget& m_window;
    platform::UserDefaults& m_defaults;
    bool m_restored = false;
};

} // namespace

MainWindow::MainWindow(AppModel& model, QObject* parent)
    : QObject(parent)
    , m_defaults(std::make_unique<StoredUserDefaults>(model.platform().userDefaults()))
{
    platform::PlatformServices& platform = model.platform();
    StoredDefaults* defaults = m_defaults.get();
    platform::WindowBackdrop& backdrop = platform.windowBackdrop();
    m_window = std::make_unique<HostingWindow>(
        [this, &model, defaults] {
            return View(AppRootView {&model})
                .environment<StoredDefaultsKey>(defaults)
                .environment<AppIconStoreKey>(&model.icons())
                .environment<BackdropKey>(m_desktop.get())
                .onPreferenceChange<WindowAppearanceKey>([this](const std::optional<bool>& dark) {
                    if (m_window && dark)
                        WindowAppearance::apply(*m_window, *dark);
                })
                .onPreferenceChange<BehindWindowBlurKey>([this](bool blur) {
                    if (m_blur)
                        m_blur->setWanted(blur);
                });
        },
        WindowOptions {.title = QStringLiteral("Tavrin"),
            .minimumSize = QSize(int(AppRootView::minimumWidth), int(AppRootView::minimumHeight)),
            .translucent = true});
    HostingWindow* window = m_window.get();
    // Without a compositing manager the views paint every pixel opaque, and a window without
    // alpha spares the clearing of it before each paint. Followed before the blur hears of a
    // change, so that a blur is asked for on the window as it is made again.
    const auto followDesktop = [this, window, &backdrop] {
        m_desktop.set(backdrop.capability());
        window->setTranslucent(m_desktop.untracked() != platform::WindowBackdrop::Capability::opaque);
    };
    followDesktop();
    connect(&backdrop, &platform::WindowBackdrop::capabilityChanged, this, followDesktop);
    // Before the views are first laid out, when they say whether they want it.
    m_blur = std::make_unique<platform::WindowBlur>(backdrop, *window);
    if (!(new FrameKeeper(*window, platform.userDefaults()))->restored())
        window->resize(1080, 740);

    const auto shortcut = [window](QKeySequence keys, auto action) {
        QObject::connect(new QShortcut(keys, window), &QShortcut::activated, window, action);
    };
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_0), [&model] { model.showApp(AppPage::overview); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Comma), [&model] { model.showApp(AppPage::general); });
    addCloseAndQuitShortcuts(*window);
}

MainWindow::~MainWindow() = default;

void MainWindow::show()
{
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

} // namespace ostrel
