#pragma once

#include <QObject>

#include <functional>

class QWheelEvent;
class QWidget;

namespace ostrel {

// While the teleprompter runs: a key pressed in the panel goes to `key` first, which swallows it by
// answering true, and every scroll over the panel moves the script and goes no further. Keys and
// scrolls in other windows pass untouched. Installed for as long as it lives. Main thread only.
class PrompterInput : public QObject {
    Q_OBJECT
public:
    // `content` is the panel's content widget; the panel is whatever window holds it.
    PrompterInput(QWidget& content, std::function<bool(int qtKey)> key, std::function<void(double points)> scroll);
    ~PrompterInput() override;

    // How far a scroll moves the script, positive further in: a touchpad's own pixels, or 12
    // points per notch of a wheel that has only notches.
    static double scrollDistance(const QWheelEvent& event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& m_content;
    std::function<bool(int)> m_key;
    std::function<void(double)> m_scroll;
};

} // namespace ostrel
