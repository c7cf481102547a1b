#pragma once

#include "ViewKit/View.h"

#include <QDate>
#include <QTime>

namespace viewkit {

// A hosted date editor; dates after `maximum` cannot be chosen. `displayFormat` is a QDateTimeEdit
// format ("MMM d"); the locale's short date without one.
View DatePicker(Binding<QDate> date, std::optional<QDate> maximum = std::nullopt, QString displayFormat = {});
// A hosted editor of an hour and a minute.
View HourMinutePicker(Binding<QTime> time);

} // namespace viewkit
