#pragma once

#include "OstrelCore/Notifications/NotificationRecord.h"
#include "ViewKit/View.h"

namespace ostrel {

class AppModel;

// One captured notification: the sender's icon and name, the time, its texts and a chip that
// copies a verification code. Hovered, it offers copying, deleting and excluding its application;
// a click opens the application.
struct NotificationRow {
    NotificationRecord item;
    AppModel& model;

    // The present ones of title, subtitle and body, one per line.
    static QString copyText(const NotificationRecord& record);
    // The installed application a click opens: the record's path only while it is an installed
    // desktop entry, so a stored path never starts anything else.
    static std::optional<QString> launchablePath(const AppModel& model, const NotificationRecord& record);
    // Opens the application; false when the record has none to open.
    static bool open(AppModel& model, const NotificationRecord& record);

    viewkit::View body() const;
};

} // namespace ostrel
