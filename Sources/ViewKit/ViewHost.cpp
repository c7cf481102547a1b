#include "ViewKit/ViewHost.h"

#include <QPainter>
#include <cmath>

namespace viewkit {

ViewHost::ViewHost(std::function<View()> root, QObject* parent) : QObject(parent), rootView_(std::move(root)) {}

ViewHost::~ViewHost() {
    // The observed values may outlive the host.
    buildObservation_.cancel();
    layoutObservation_.cancel();
}

void ViewHost::setEnvironment(Environment env) {
    environment_ = std::move(env);
    dirty_ = true;
}

void ViewHost::invalidate() {
    dirty_ = true;
    if (!scheduled_) {
        scheduled_ = true;
        QMetaObject::invokeMethod(this, &ViewHost::updateNow, Qt::QueuedConnection);
    }
}

void ViewHost::updateNow() {
    scheduled_ = false;
    if (dirty_) {
        rebuild();
        emit updated();
    }
}

void ViewHost::rebuild() {
    buildObservation_.cancel();
    layoutObservation_.cancel();
    detail::TrackingScope scope;
    ++evaluations_;
    // The root is evaluated like a component body, so that it may declare state.
    const View root = session_.evaluateBody(QStringLiteral("root"), environment_, rootView_);
    root_ = session_.build(root, environment_);
    buildObservation_ = scope.subscribe([this] { invalidate(); });
    dirty_ = false;
    rebuilt_ = true;
    laidOutSize_ = QSizeF(-1, -1);
}

const Element& ViewHost::layout(QSizeF size) {
    if (dirty_ || !root_) {
        rebuild();
    }
    if (size != laidOutSize_) {
        detail::TrackingScope scope;
        const bool natural = size.height() <= 0;
        const ProposedSize proposal{size.width(), natural ? std::nullopt : std::optional<double>(size.height())};
        QSizeF chosen = root_->sizeThatFits(proposal);
        // The root fills the given size, its content placed like a frame centres it.
        const QSizeF area(size.width(), natural ? chosen.height() : size.height());
        chosen = chosen.boundedTo(area);
        root_->place(QRectF(QPointF((area.width() - chosen.width()) / 2, (area.height() - chosen.height()) / 2), chosen), proposal);
        laidOutSize_ = size;
        layoutObservation_.cancel();
        layoutObservation_ = scope.subscribe([this] { invalidate(); });
        if (rebuilt_) {
            session_.dropUnusedState();
            rebuilt_ = false;
        }
        dispatchPreferences();
    }
    return *root_;
}

QSizeF ViewHost::fittingSize() {
    if (dirty_ || !root_) {
        rebuild();
    }
    return root_->sizeThatFits(ProposedSize{std::nullopt, std::nullopt});
}

void ViewHost::dispatchPreferences() {
    std::vector<std::pair<const Element*, const PreferenceObserver*>> observers;
    root_->visit([&](const Element& e) {
        for (const auto& observer : e.info.preferenceObservers) {
            observers.emplace_back(&e, &observer);
        }
    });
    std::map<QString, std::shared_ptr<const void>> reported;
    std::vector<std::pair<const PreferenceObserver*, std::shared_ptr<const void>>> changed;
    for (const auto& [element, observer] : observers) {
        const QString key = element->identity() + QLatin1Char('|') + QString::fromLatin1(observer->key.name());
        auto value = observer->collect(*element);
        const auto previous = reportedPreferences_.find(key);
        if (previous == reportedPreferences_.end() || !observer->equal(previous->second.get(), value.get())) {
            changed.emplace_back(observer, value);
        }
        reported[key] = std::move(value);
    }
    reportedPreferences_ = std::move(reported);
    // Handlers may change state, which schedules the next update; the tree stays valid here.
    for (const auto& [observer, value] : changed) {
        observer->call(value.get());
    }
}

QImage ViewHost::render(const RenderOptions& options) {
    if (options.colorScheme && environment_.colorScheme != *options.colorScheme) {
        environment_.colorScheme = *options.colorScheme;
        dirty_ = true;
    }
    const Element& root = layout(options.size);
    const double height = options.size.height() > 0 ? options.size.height() : std::ceil(root.frame().bottom());
    QImage image(QSize(int(std::ceil(options.size.width() * options.devicePixelRatio)),
                       int(std::ceil(height * options.devicePixelRatio))),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(options.devicePixelRatio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    root.paint(painter);
    return image;
}

Rendering render(View view, const RenderOptions& options) {
    auto host = std::make_unique<ViewHost>([view = std::move(view)] { return view; });
    QImage image = host->render(options);
    return Rendering{std::move(image), std::move(host)};
}

}  // namespace viewkit
