#pragma once

#include "Platform/PanelWindow.h"

#include <QPainterPath>
#include <QPointer>
#include <QWidget>

#include <vector>

namespace platform {

// A panel that only remembers: frame, visibility, shape and key state, with the server's frame
// scripted by the test.
class FakePanelWindow final : public PanelWindow {
public:
    void setContent(QWidget* content) override { this->content = content; }
    QWidget* takeContent() override
    {
        QWidget* taken = content;
        content = nullptr;
        return taken;
    }
    void setFrame(const QRect& frame) override { m_frame = frame; }
    QRect frame() const override { return m_frame; }
    std::optional<QRect> serverFrame() const override { return server ? server : std::optional<QRect>(); }
    void orderFront() override
    {
        visible = true;
        ++frontOrders;
    }
    void orderOut() override
    {
        visible = false;
        key = false;
    }
    bool isVisible() const override { return visible; }
    void setShape(const QPainterPath& shape) override { this->shape = shape; }
    bool translucent() const override { return true; }
    void setBlurBehind(bool blur) override { blurBehind = blur; }
    void setInputShape(std::optional<QPainterPath> shape) override { input = std::move(shape); }
    std::optional<QPainterPath> inputShape() const override { return input; }
    void setAllowsKey(bool allows) override { m_allowsKey = allows; }
    bool allowsKey() const override { return m_allowsKey; }
    bool isKey() const override { return key; }
    void makeKey() override { key = key || m_allowsKey; }
    void resignKey() override { key = false; }

    QPointer<QWidget> content;
    bool visible = false;
    bool key = false;
    int frontOrders = 0;
    QPainterPath shape;
    bool blurBehind = false;
    std::optional<QPainterPath> input;
    // What the window server says; none when unset.
    std::optional<QRect> server;

private:
    QRect m_frame;
    bool m_allowsKey = false;
};

// Keeps every panel it made, for the test to look at; the newest is `current()`.
class FakePanelWindows final : public PanelWindows {
public:
    std::unique_ptr<PanelWindow> create() override
    {
        auto panel = std::make_unique<FakePanelWindow>();
        made.push_back(panel.get());
        return panel;
    }
    FakePanelWindow& current() const { return *made.back(); }

    // Valid while the controller keeps them; only the newest is sure to be alive.
    std::vector<FakePanelWindow*> made;
};

} // namespace platform
