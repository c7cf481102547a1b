#pragma once

#include "ViewKit/View.h"

#include <QImage>
#include <QString>

#include <optional>

namespace ostrel {

// The card at the top of a page: a large icon (the application's own unless given), a title,
// a subtitle and the page's actions.
struct HeroCard {
    QString title;
    QString subtitle;
    std::optional<QImage> icon;
    viewkit::View trailing = viewkit::EmptyView();

    viewkit::View body() const;
};

} // namespace ostrel
