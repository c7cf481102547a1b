#pragma once

#include "ViewKit/View.h"

#include <QSizeF>

QT_FORWARD_DECLARE_CLASS(QWidget)

namespace viewkit {

// How a hosted widget takes space: its ideal size, and along which axes it takes what it
// is offered.
struct HostedSizing {
    QSizeF ideal;
    bool flexibleWidth = true;
    bool flexibleHeight = false;
};

// A leaf view shown by a native widget that the hosting view places at its rectangle.
// `update` runs after every layout with the view's environment and a fresh context object
// for signal connections, so that the widget always calls the view's current closures.
using HostedUpdate = std::function<void(QWidget& widget, QObject& connections, const Environment& env)>;
View HostedView(QString kind, HostedSizing sizing, std::function<QWidget*(QWidget* parent)> make, HostedUpdate update);

// The same, for widgets of one type.
template <class W>
View Hosted(QString kind, HostedSizing sizing, std::function<void(W&, QObject&, const Environment&)> update) {
    return HostedView(std::move(kind), sizing, [](QWidget* parent) -> QWidget* { return new W(parent); },
                      [update = std::move(update)](QWidget& w, QObject& c, const Environment& env) {
                          update(static_cast<W&>(w), c, env);
                      });
}

}  // namespace viewkit
