#pragma once

#include "Observation/Observation.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QMenu;
class QSystemTrayIcon;

namespace ostrel {

class AppModel;

// The application's item in the desktop's tray: a symbol for the state of the day, a left click
// that toggles the notch, and a menu of countdowns, report exports, the main window and quit.
// It exists while the settings ask for it and follows the model by itself.
class StatusItemController : public QObject {
    Q_OBJECT
public:
    // What the item shows. A tray shows no title text, so the title goes into the tooltip.
    struct Appearance {
        QString symbol;
        QString title;
        QString accessibilityLabel;

        QString toolTip() const;
        bool operator==(const Appearance&) const = default;
    };

    // Decided from the model (a pending break, a countdown, the open session) at `now`.
    static Appearance appearance(const AppModel& model, const QDateTime& now);

    // `onClick` is what a left click and "Open Tavrin" do; none does nothing.
    StatusItemController(AppModel& model, std::function<void()> onClick, QObject* parent = nullptr);
    ~StatusItemController() override;

    // The tray item while it is enabled, else null.
    QSystemTrayIcon* item() const { return m_item.get(); }

private:
    void refresh();
    void observe();
    void rebuildMenu();
    void click();
    void startTimer(qint64 tag);
    void exportReport(int tag);

    AppModel& m_model;
    std::function<void()> m_onClick;
    std::unique_ptr<QMenu> m_menu;
    std::unique_ptr<QSystemTrayIcon> m_item;
    std::optional<Appearance> m_shown;
    viewkit::Observation m_observation;
};

} // namespace ostrel
