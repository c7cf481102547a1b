#pragma once

#include "OstrelCore/Notifications/AppCount.h"
#include "ViewKit/View.h"

#include <QList>

#include <optional>

namespace ostrel {

class AppModel;

// The notifications kept today or yesterday, in time-of-day sections, with a count and a filter
// chip per application, a search, the capture switches and clearing everything.
struct NotificationsTab {
    AppModel& model;

    // The day's notifications of every application.
    static qint64 total(const QList<AppCount>& counts);
    // "12 from 3 apps", or "None yet today" / "None yesterday".
    static QString subtitle(const QList<AppCount>& counts, bool yesterday);
    // A chip's label: at most the first 16 characters of an application's name.
    static QString chipLabel(const QString& appName);
    // The filter in force: a chosen application that no longer has notifications that day filters
    // nothing, so the list never looks empty while there is something to show.
    static std::optional<QString> filterInForce(const std::optional<QString>& chosen, const QList<AppCount>& counts);

    viewkit::View body() const;
};

} // namespace ostrel
