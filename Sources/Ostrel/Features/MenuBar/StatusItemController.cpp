#include "Ostrel/Features/MenuBar/StatusItemController.h"

#include "Ostrel/App/AppModel.h"
#include "Ostrel/App/QuitTavrin.h"
#include "Ostrel/DesignSystem/TrayGlyph.h"
#include "Ostrel/Features/Export/ExportView.h"
#include "OstrelCore/Reports/ReportRange.h"
#include "OstrelCore/Support/Clock.h"
#include "OstrelCore/Support/CompactDuration.h"

#include <QMenu>
#include <QPointer>
#include <QSystemTrayIcon>

namespace ostrel {

namespace {

const qint64 timerPresets[] = {5, 10, 15, 25, 45, 60};
// The tag of "Add 5 minutes": negative tags extend the running countdown.
const qint64 addFiveMinutes = -5;

} // namespace

QString StatusItemController::Appearance::toolTip() const
{
    if (title.isEmpty() || accessibilityLabel.contains(title))
        return accessibilityLabel;
    return accessibilityLabel + QStringLiteral(" — ") + title;
}

StatusItemController::Appearance StatusItemController::appearance(const AppModel& model, const QDateTime& now)
{
    const std::optional<WorkTracker::Session>& session = model.tracker().current();
    const std::optional<CountdownTimer>& timer = model.timer();
    Appearance shown;
    if (model.nudgePending()) {
        shown.symbol = QStringLiteral("cup.and.saucer.fill");
        shown.title = QStringLiteral("Break");
    } else if (timer) {
        shown.symbol = QStringLiteral("timer");
        shown.title = QString::number(timer->minutesLeft(now)) + u'm';
    } else if (!session) {
        shown.symbol = QStringLiteral("moon.zzz");
    } else {
        shown.symbol = QStringLiteral("circle.grid.3x3.fill");
        if (model.settings().menuBarShowsWorkTime)
            shown.title = compactDuration(session->activeSeconds);
    }
    shown.accessibilityLabel = session ? QStringLiteral("Tavrin, working ") + compactDuration(session->activeSeconds)
            + QStringLiteral(" since your last break")
                                       : QStringLiteral("Tavrin");
    return shown;
}

StatusItemController::StatusItemController(AppModel& model, std::function<void()> onClick, QObject* parent)
    : QObject(parent)
    , m_model(model)
    , m_onClick(std::move(onClick))
    , m_menu(std::make_unique<QMenu>())
{
    // Built anew at every opening, so it shows the countdown as it is then.
    connect(m_menu.get(), &QMenu::aboutToShow, this, &StatusItemController::rebuildMenu);
    refresh();
    observe();
}

StatusItemController::~StatusItemController()
{
    m_observation.cancel();
}

void StatusItemController::refresh()
{
    if (!m_model.settings.untracked().menuBarItemEnabled) {
        m_item.reset();
        m_shown.reset();
        return;
    }
    if (!m_item) {
        m_item = std::make_unique<QSystemTrayIcon>();
        m_item->setContextMenu(m_menu.get());
        connect(m_item.get(), &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
            if (reason == QSystemTrayIcon::Trigger)
                click();
        });
    }
    const Appearance shown = appearance(m_model, m_model.clock().now());
    if (!m_shown || m_shown->symbol != shown.symbol || m_shown->title != shown.title)
        m_item->setIcon(shown.title.isEmpty() ? TrayGlyph::icon(shown.symbol) : TrayGlyph::text(shown.title));
    m_item->setToolTip(shown.toolTip());
    m_shown = shown;
    m_item->show();
}

void StatusItemController::observe()
{
    m_observation = viewkit::withObservationTracking(
        [this] {
            m_model.tracker();
            m_model.nudgePending();
            m_model.settings();
            m_model.timer();
        },
        [self = QPointer(this)] {
            QMetaObject::invokeMethod(
                self,
                [self] {
                    self->refresh();
                    self->observe();
                },
                Qt::QueuedConnection);
        });
}

void StatusItemController::rebuildMenu()
{
    m_menu->clear();
    qDeleteAll(m_menu->findChildren<QMenu*>(Qt::FindDirectChildrenOnly));

    m_menu->addAction(QStringLiteral("Open Tavrin"), this, &StatusItemController::click);

    const bool counting = m_model.timer.untracked().has_value();
    QMenu* timer = m_menu->addMenu(counting ? QStringLiteral("Timer") : QStringLiteral("Start timer"));
    if (counting) {
        timer->addAction(QStringLiteral("Stop timer"), this, [this] { m_model.stopTimer(); });
        timer->addAction(QStringLiteral("Add 5 minutes"), this, [this] { startTimer(addFiveMinutes); });
    } else {
        for (const qint64 minutes : timerPresets)
            timer->addAction(
                QString::number(minutes) + QStringLiteral(" minutes"), this, [this, minutes] { startTimer(minutes); });
    }

    QMenu* exports = m_menu->addMenu(QStringLiteral("Export to Excel"));
    const QString ranges[] = {QStringLiteral("Today"), QStringLiteral("Yesterday"), QStringLiteral("Last 7 days"),
        QStringLiteral("Custom range…")};
    for (int tag = 1; tag <= 4; ++tag)
        exports->addAction(ranges[tag - 1], this, [this, tag] { exportReport(tag); });

    m_menu->addAction(QStringLiteral("Open Tavrin"), this, [this] { m_model.showApp(AppPage::overview); });
    // Ctrl+, opens the settings inside the main window only, so the tray item names no shortcut.
    m_menu->addAction(QStringLiteral("Settings…"), this, [this] { m_model.showApp(AppPage::general); });
    m_menu->addSeparator();
    m_menu->addAction(QStringLiteral("Quit Tavrin"), QKeySequence(Qt::CTRL | Qt::Key_Q), this, &quitTavrin);
}

void StatusItemController::startTimer(qint64 tag)
{
    if (tag < 0)
        m_model.extendTimer(-tag);
    else
        m_model.startTimer(tag);
}

void StatusItemController::exportReport(int tag)
{
    switch (tag) {
    case 1: m_model.exportReport(ReportRange::today()); break;
    case 2: m_model.exportReport(ReportRange::yesterday()); break;
    case 3: m_model.exportReport(ReportRange::lastSevenDays()); break;
    default:
        // The custom range is picked in the notch; an export that is being written keeps its state.
        ExportView::forgetResult(m_model);
        break;
    }
    m_model.showExport = true;
    click();
}

void StatusItemController::click()
{
    if (m_onClick)
        m_onClick();
}

} // namespace ostrel
