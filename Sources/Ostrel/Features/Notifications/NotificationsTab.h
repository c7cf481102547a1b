#pragma once

#include "OstrelCore/Notifications/AppCount.h"
#include "ViewKit/View.h"

#include <QList>

#include <optional>

namespace ostrel {

class AppModel;

// The notifications kept today or yesterday, in time-of-day sections, with a count and a filter
// chip per application, a search, the capture switches and clearing everything. The store is read
// on the model's pool; until a read is in, the tab shows the one before it.
struct NotificationsTab {
    AppModel& model;

    // The day's notifications of every application.
    static qint64 total(const QList<AppCount>& counts);
    // "12 from 3 apps", or "None yet today" / "None yesterday".
    static QString subtitle(const QList<AppCount>& counts, bool yesterday);
    // A chip's label: at most the first 16 characters of an application's name.
    static QString chipLabel(const QString& appName);

    viewkit::View body() const;
};

} // namespace ostrel
