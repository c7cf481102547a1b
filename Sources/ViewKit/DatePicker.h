#pragma once

#include "ViewKit/View.h"

#include <QDate>
#include <QTime>

namespace viewkit {

// A hosted date editor; dates after `maximum` cannot be chosen.
View DatePicker(Binding<QDate> date, std::optional<QDate> maximum = std::nullopt);
// A hosted editor of an hour and a minute.
View HourMinutePicker(Binding<QTime> time);

} // namespace viewkit
