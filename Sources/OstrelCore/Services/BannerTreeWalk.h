#pragma once

#include "OstrelCore/Models/CapturedBanner.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace ostrel {

// One element of the notification display's on-screen tree, read by named attribute.
class BannerElement {
public:
    virtual ~BannerElement() = default;
    // The attribute as text; none when it is missing or holds something else.
    virtual std::optional<QString> text(const QString& attribute) const = 0;
    // The attribute as a list of elements; none when it is missing or holds something else.
    virtual std::optional<QList<const BannerElement*>> elements(const QString& attribute) const = 0;
};

// Finds the banners in the notification display's windows. A banner is reported each time a walk
// sees it; telling sightings of one banner apart is the store's business.
struct BannerTreeWalk {
    using Report = std::function<void(const CapturedBanner&)>;

    // Every banner of the windows, in tree order (depth first).
    static void scan(const QList<const BannerElement*>& windows, const Report& onBanner);
    // Walks one element and what lies below it; ten levels are examined, a window being level 0.
    static void collect(const BannerElement& element, int depth, const Report& onBanner);
    // The banner an element shows; none when it has neither a description nor identified texts.
    static std::optional<CapturedBanner> banner(const BannerElement& element);
};

} // namespace ostrel
