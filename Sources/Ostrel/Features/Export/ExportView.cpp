#include "Ostrel/Features/Export/ExportView.h"

#include "Ostrel/App/AppModel.h"
#include "Ostrel/DesignSystem/Components/CardHeader.h"
#include "Ostrel/DesignSystem/Components/IconBadge.h"
#include "Ostrel/DesignSystem/Components/Spinner.h"
#include "Ostrel/DesignSystem/Components/TintCard.h"
#include "Ostrel/DesignSystem/Palette.h"
#include "Ostrel/DesignSystem/Tint.h"
#include "Ostrel/DesignSystem/Typography.h"
#include "Ostrel/Features/Notch/NotchController.h"
#include "Ostrel/Features/Notch/NotchPill.h"
#include "OstrelCore/Reports/ReportRange.h"
#include "OstrelCore/Support/Calendar.h"
#include "OstrelCore/Support/Clock.h"
#include "OstrelCore/Support/DateText.h"
#include "Platform/PanelWindow.h"
#include "Platform/PlatformServices.h"
#include "Platform/Workspace.h"
#include "ViewKit/Button.h"
#include "ViewKit/DatePicker.h"
#include "ViewKit/Image.h"
#include "ViewKit/Lifecycle.h"
#include "ViewKit/Shape.h"
#include "ViewKit/State.h"
#include "ViewKit/Text.h"

#include <QFileInfo>

namespace ostrel {

using namespace viewkit;

namespace {

struct QuickChoice {
    const char* title;
    ReportRange range;
    const char* symbol;
    const char* tooltip;
};

const QuickChoice quickChoices[] = {
    {"Today", ReportRange::today(), "sun.max", "Download today's data as an Excel file"},
    {"Yesterday", ReportRange::yesterday(), "moon", "Download yesterday's data as an Excel file"},
    {"Last 7 days", ReportRange::lastSevenDays(), "calendar", "Download the last 7 days' data as an Excel file"},
};

View wash(View content)
{
    return content.padding(12).background(RoundedRectangle(12, Continuous).fill(Color::white().opacity(0.35)));
}

View centredInCard(View content)
{
    return content.frame(FrameLimits {.maxWidth = infinity, .maxHeight = infinity});
}

// "Jun 3", or "Jun 1 – Jun 7" for several days.
QString dateLine(const QList<LocalDay>& days, const Calendar& calendar)
{
    if (days.isEmpty())
        return QString();
    const auto text = [&calendar](const LocalDay& day) {
        return DateText::format(day.startDate(calendar), DateText::Fields::abbreviatedMonthDay, calendar);
    };
    return days.size() == 1 ? text(days.first()) : text(days.first()) + QStringLiteral(" – ") + text(days.last());
}

LocalDay dayOf(QDate date)
{
    return LocalDay(date.toString(Qt::ISODate));
}

struct Choices {
    AppModel& model;
    State<QDate> from;
    State<QDate> to;

    View quick(const QuickChoice& choice, const Calendar& calendar) const
    {
        AppModel& m = model;
        const ReportRange range = choice.range;
        const QString title = QString::fromUtf8(choice.title);
        const View label = HStack(10,
            {
                View(IconBadge {QString::fromLatin1(choice.symbol), Tint::today, 30}),
                VStack(HorizontalAlignment::leading, 1,
                    {
                        Text(title)
                            .font(Typography::callout().withWeight(Font::Weight::semibold))
                            .foregroundColor(Palette::notchInk),
                        Text(dateLine(range.days(model.today(), calendar), calendar))
                            .font(Typography::caption())
                            .foregroundColor(Palette::notchSecondary)
                            .lineLimit(1),
                    }),
                Spacer(4),
                Image::system(QStringLiteral("arrow.down.circle.fill"))
                    .font(Font::system(16))
                    .foregroundColor(Tint::today),
            });
        return Button(wash(label.frame(FrameLimits {.maxWidth = infinity})).contentShape(Rectangle()),
            [&m, range] { m.exportReport(range); })
            .buttonStyle([](const ButtonStyleConfiguration& c) { return c.label; })
            .help(QString::fromUtf8(choice.tooltip))
            .accessibilityLabel(title);
    }

    View custom(const Calendar& calendar) const
    {
        AppModel& m = model;
        const QDate today = model.clock().now().toTimeZone(calendar.timeZone()).date();
        // The days written as the quick choices write theirs, with the year only when it is another.
        const auto picker = [today, &calendar](const State<QDate>& date) {
            const auto fields = date().year() == today.year() ? DateText::Fields::abbreviatedMonthDay
                                                              : DateText::Fields::abbreviatedMonthDayYear;
            return DatePicker(date.binding(), today, DateText::editorFormat(fields, calendar)).frame(120, std::nullopt);
        };
        const auto small = [](const char* text) {
            return Text(QString::fromLatin1(text)).font(Typography::caption()).foregroundColor(Palette::notchSecondary);
        };
        return wash(HStack(10,
            {
                Image::system(QStringLiteral("calendar.badge.clock"))
                    .font(Font::system(13))
                    .foregroundColor(Tint::today),
                Text(QStringLiteral("Custom"))
                    .font(Typography::callout().withWeight(Font::Weight::semibold))
                    .foregroundColor(Palette::notchInk),
                small("From"),
                picker(from).accessibilityLabel(QStringLiteral("From")),
                small("to"),
                picker(to).accessibilityLabel(QStringLiteral("To")),
                Spacer(),
                pillButton(QStringLiteral("Export"), QStringLiteral("arrow.down.doc"), true,
                    [&m, from = from, to = to] { m.exportReport(ReportRange::custom(dayOf(from()), dayOf(to()))); }),
            }));
    }

    View body() const
    {
        const Calendar calendar = model.clock().calendar();
        ViewList quick;
        for (const QuickChoice& choice : quickChoices)
            quick.push_back(this->quick(choice, calendar));
        return VStack(HorizontalAlignment::leading, 12,
            {
                HStack(10, std::move(quick)),
                custom(calendar),
                Text(QStringLiteral(
                         "Saved to your Downloads folder and added to your Shelf. Everything stays on this computer."))
                    .font(Typography::caption())
                    .foregroundColor(Palette::notchSecondary),
            });
    }
};

View working()
{
    return centredInCard(HStack(8,
        {
            View(Spinner {Tint::today, 14}),
            Text(QStringLiteral("Building your workbook…"))
                .font(Typography::callout())
                .foregroundColor(Palette::notchInk),
        }));
}

View done(AppModel& model, const ExportState::Done& result)
{
    AppModel& m = model;
    platform::Workspace& workspace = model.platform().workspace();
    const QUrl file = result.file;
    const QFileInfo info(file.toLocalFile());
    const QString folder = QFileInfo(info.absolutePath()).fileName();
    const QList<ShelfItem>& shelf = model.shelfItems();
    const bool onShelf = std::any_of(
        shelf.begin(), shelf.end(), [&info](const ShelfItem& item) { return item.filePath == info.filePath(); });
    return centredInCard(VStack(HorizontalAlignment::center, 12,
        {
            Image::system(QStringLiteral("checkmark.circle.fill")).font(Font::system(30)).foregroundColor(Tint::memory),
            Text(QStringLiteral("Saved “") + info.fileName() + QStringLiteral("”"))
                .font(Typography::callout().withWeight(Font::Weight::semibold))
                .foregroundColor(Palette::notchInk)
                .lineLimit(1),
            // The shelf is named only when the file really is on it.
            Text(QStringLiteral("In ") + folder + (onShelf ? QStringLiteral(" and on your Shelf") : QString()))
                .font(Typography::caption())
                .foregroundColor(Palette::notchSecondary),
            HStack(8,
                {
                    pillButton(QStringLiteral("Open"), QStringLiteral("arrow.up.forward.app"), true,
                        [&workspace, file] { workspace.open(file); }),
                    pillButton(QStringLiteral("Show in Folder"), QStringLiteral("folder"), false,
                        [&workspace, file] { workspace.revealInFileManager(file.toLocalFile()); }),
                    pillButton(QStringLiteral("Export another"), QStringLiteral("arrow.clockwise"), false,
                        [&m] { m.exportState = ExportState {ExportState::Idle {}}; }),
                }),
        }));
}

View failed(AppModel& model, const QString& message)
{
    AppModel& m = model;
    return centredInCard(VStack(HorizontalAlignment::center, 8,
        {
            Text(QStringLiteral("Couldn't save the report: ") + message)
                .font(Typography::callout())
                .foregroundColor(Palette::notchInk),
            pillButton(QStringLiteral("Try again"), QStringLiteral("arrow.clockwise"), true,
                [&m] { m.exportState = ExportState {ExportState::Idle {}}; }),
        }));
}

} // namespace

void ExportView::forgetResult(AppModel& model)
{
    if (!std::holds_alternative<ExportState::Working>(model.exportState.untracked().value))
        model.exportState = ExportState {ExportState::Idle {}};
}

View ExportView::body() const
{
    AppModel& m = model;
    platform::PanelWindow& panel = controller.panel();
    const View close = Button(Image::system(QStringLiteral("xmark"))
                                  .font(Font::system(11, Font::Weight::semibold))
                                  .foregroundColor(Palette::notchSecondary),
        [&m] {
            m.showExport = false;
            forgetResult(m);
        }).buttonStyle([](const ButtonStyleConfiguration& c) {
              return c.label;
          }).accessibilityLabel(QStringLiteral("Close export"));
    const View header = View(CardHeader {QStringLiteral("square.and.arrow.down"), QStringLiteral("Export your data"),
        QStringLiteral(
            "An Excel workbook: summary, days, hours, apps, timeline, sessions, notifications, clipboard, shelf"),
        Tint::today, close});

    // The custom dates live as long as the card, through an export and its result: the last 14
    // days including today at first.
    const QDate today = model.clock().now().toTimeZone(model.clock().calendar().timeZone()).date();
    const State<QDate> from = state(today.addDays(-13));
    const State<QDate> to = state(today);

    const ExportState state = model.exportState();
    View content;
    if (const auto* result = std::get_if<ExportState::Done>(&state.value))
        content = done(model, *result);
    else if (const auto* failure = std::get_if<ExportState::Failed>(&state.value))
        content = failed(model, failure->message);
    else if (std::holds_alternative<ExportState::Working>(state.value))
        content = working();
    else
        content = View(Choices {model, from, to});

    // The date fields need the keyboard, which the notch panel takes only when allowed.
    return View(TintCard {Tint::today, 14, VStack(HorizontalAlignment::leading, 12, {header, content})})
        .onAppear([&panel] {
            panel.setAllowsKey(true);
            panel.makeKey();
        });
}

} // namespace ostrel
