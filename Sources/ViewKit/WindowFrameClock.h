#pragma once

#include "ViewKit/FrameBeat.h"
#include "ViewKit/FrameClock.h"

#include <QObject>
#include <QPointer>

QT_FORWARD_DECLARE_CLASS(QWidget)
QT_FORWARD_DECLARE_CLASS(QWindow)

namespace viewkit {

// The clock of a view on screen. A frame due now is delivered when the widget's window asks for
// its next update (QWindow::requestUpdate), so it joins whatever else the window repaints; a frame
// due later is delivered by the UI thread's frame beat at its time, never sooner, so frames come no
// faster than the views ask, and frames of all windows due together cost one wakeup. The widget
// then repaints only what the frame changed. A widget without a window is served by the beat alone.
class WindowFrameClock final : public QObject, public FrameClock {
    Q_OBJECT
public:
    explicit WindowFrameClock(QWidget* widget);
    ~WindowFrameClock() override;

    double now() const override;
    QDateTime date(double time) const override;
    void requestFrame(double time) override;
    void cancel() override;
    bool isRunning() const override { return requested_.has_value(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Hands the requested frame to the views.
    void deliver();
    // Asks the window for an update, or waits on the timer without one.
    void askWindow();

    QPointer<QWidget> widget_;
    QPointer<QWindow> window_; // the window whose update requests are watched
    FrameBeat::Wait wait_;
    std::optional<double> requested_;
    bool asked_ = false; // an update request of ours is on its way
};

} // namespace viewkit
