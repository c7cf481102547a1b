#pragma once

#include "OstrelCore/Notifications/AppCount.h"
#include "ViewKit/View.h"

#include <QList>

#include <functional>
#include <optional>

namespace ostrel {

class AppModel;
struct AppSettings;

// The one hint above the notifications list: why nothing can be kept, or a question to answer.
struct NotificationNotice {
    enum class Kind {
        // Notifications cannot be heard now: the session bus refused, or the connection dropped.
        noCapture,
        paused,
        // Icons of applications this computer does not have may be looked up on the App Store.
        iconOffer,
    };

    AppModel& model;
    QList<AppCount> counts;

    // The first notice that applies, or none. `hasIcon` answers whether an application known only
    // by its name has an icon without looking anything up.
    static std::optional<Kind> pick(bool capturing, const AppSettings& settings, const QList<AppCount>& counts,
        const std::function<bool(const QString&)>& hasIcon);

    viewkit::View body() const;
};

} // namespace ostrel
