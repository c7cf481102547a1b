#include "ViewKit/DatePicker.h"

#include "ViewKit/HostedView.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QTextCharFormat>
#include <QTimeEdit>

namespace viewkit {

View DatePicker(Binding<QDate> date, std::optional<QDate> maximum, QString displayFormat)
{
    const auto format = [displayFormat](QDateEdit& edit) {
        edit.setCalendarPopup(true);
        if (!displayFormat.isEmpty() && edit.displayFormat() != displayFormat)
            edit.setDisplayFormat(displayFormat);
    };
    const auto ideal = measuredIdeal<QDateEdit>(format);
    return Hosted<QDateEdit>(QStringLiteral("DatePicker"), {ideal, displayFormat, false, false},
        [date, maximum, format](QDateEdit& edit, QObject& connections, const Environment&) {
            format(edit);
            // The calendar it opens is a window of its own: it takes the field's colours, weekends too.
            QCalendarWidget& calendar = *edit.calendarWidget();
            calendar.window()->setAttribute(Qt::WA_WindowPropagation);
            QTextCharFormat day;
            day.setForeground(edit.palette().color(QPalette::Text));
            for (const Qt::DayOfWeek weekend : {Qt::Saturday, Qt::Sunday}) {
                calendar.setWeekdayTextFormat(weekend, day);
            }
            edit.setMaximumDate(maximum.value_or(QDate(9999, 12, 31)));
            edit.setDate(date.get());
            QObject::connect(&edit, &QDateEdit::dateChanged, &connections, [date](QDate d) {
                if (d != date.get()) {
                    date.set(d);
                }
            });
        });
}

View HourMinutePicker(Binding<QTime> time)
{
    const auto ideal
        = measuredIdeal<QTimeEdit>([](QTimeEdit& edit) { edit.setDisplayFormat(QStringLiteral("HH:mm")); });
    return Hosted<QTimeEdit>(QStringLiteral("HourMinutePicker"), {ideal, {}, false, false},
        [time](QTimeEdit& edit, QObject& connections, const Environment&) {
            edit.setDisplayFormat(QStringLiteral("HH:mm"));
            const QTime t = time.get();
            edit.setTime(QTime(t.hour(), t.minute()));
            QObject::connect(&edit, &QTimeEdit::timeChanged, &connections, [time](QTime t) {
                if (t != time.get()) {
                    time.set(t);
                }
            });
        });
}

} // namespace viewkit
