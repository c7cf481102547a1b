#pragma once

#include "ViewKit/View.h"

#include <QSizeF>

QT_FORWARD_DECLARE_CLASS(QWidget)

namespace viewkit {

// How a hosted widget takes space: its ideal size for the environment (measured from its
// content in the environment's font), and along which axes it takes what it is offered.
// Ideal sizes are measured once per `measureKey` and font, and reused.
struct HostedSizing {
    std::function<QSizeF(const Environment&)> ideal;
    QString measureKey; // names everything besides the font that the ideal size depends on
    bool flexibleWidth = true;
    bool flexibleHeight = false;
};

// A leaf view shown by a native widget that the hosting view places at its rectangle (clipped
// by the clipping views around it). The widget takes the environment's font and colours;
// `update` runs after every layout with the view's environment and a fresh context object for
// signal connections, so that the widget always calls the view's current closures.
using HostedUpdate = std::function<void(QWidget& widget, QObject& connections, const Environment& env)>;
View HostedView(QString kind, HostedSizing sizing, std::function<QWidget*(QWidget* parent)> make, HostedUpdate update);

// The same, for widgets of one type.
template <class W>
View Hosted(QString kind, HostedSizing sizing, std::function<void(W&, QObject&, const Environment&)> update)
{
    return HostedView(
        std::move(kind), std::move(sizing), [](QWidget* parent) -> QWidget* { return new W(parent); },
        [update = std::move(update)](
            QWidget& w, QObject& c, const Environment& env) { update(static_cast<W&>(w), c, env); });
}

// The ideal size of a widget of type W in the environment's font, after `configure`.
template <class W>
std::function<QSizeF(const Environment&)> measuredIdeal(std::function<void(W&)> configure = {})
{
    return [configure = std::move(configure)](const Environment& env) {
        W widget;
        widget.setFont(env.font.toQFont());
        if (configure) {
            configure(widget);
        }
        return QSizeF(widget.sizeHint());
    };
}

} // namespace viewkit
