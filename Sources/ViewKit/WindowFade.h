#pragma once

#include "ViewKit/Animation.h"
#include "ViewKit/FrameClock.h"

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

namespace viewkit {

// Fades a whole window's opacity (a panel appearing from 0 to 1). Where no compositor
// draws window opacity the window simply shows at the end value.
class WindowFade : public QObject {
    Q_OBJECT
public:
    explicit WindowFade(QWidget* window, std::shared_ptr<FrameClock> clock = std::make_shared<SystemFrameClock>());
    ~WindowFade() override;

    // Moves the window's opacity from where it is to `to` (at once without an animation).
    void fade(double to, std::optional<Animation> animation);
    bool isRunning() const { return clock_->isRunning(); }

signals:
    void finished();

private:
    void step(double time);

    QPointer<QWidget> window_;
    std::shared_ptr<FrameClock> clock_;
    std::optional<Animation> animation_;
    double from_ = 1, to_ = 1, start_ = 0;
};

} // namespace viewkit
