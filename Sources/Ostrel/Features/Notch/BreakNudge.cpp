#include "Ostrel/Features/Notch/BreakNudge.h"

#include "Ostrel/App/AppModel.h"
#include "Ostrel/DesignSystem/AccentColor.h"
#include "Ostrel/DesignSystem/Palette.h"
#include "Ostrel/DesignSystem/Typography.h"
#include "Ostrel/Features/Notch/NotchPill.h"
#include "OstrelCore/Support/CompactDuration.h"
#include "ViewKit/BodyContext.h"
#include "ViewKit/Button.h"
#include "ViewKit/Image.h"
#include "ViewKit/Text.h"

namespace ostrel {

using namespace viewkit;

View BreakNudge::body() const
{
    AppModel& m = model;
    const std::function<void()> snoozed = afterSnooze;
    const qint64 snoozeMinutes = model.settings().snoozeMinutes;
    const View message = HStack(10,
        {
            Image::system(QStringLiteral("cup.and.saucer.fill"))
                .font(Font::system(15))
                .foregroundColor(color(environmentValue<AccentColorKey>())),
            VStack(HorizontalAlignment::leading, 2,
                {
                    Text(QStringLiteral("You've been working for ") + compactDuration(worked))
                        .font(Typography::callout().withWeight(Font::Weight::semibold))
                        .foregroundColor(Palette::notchInk),
                    Text(QStringLiteral("Stand up, stretch, drink some water."))
                        .font(Typography::caption())
                        .foregroundColor(Palette::notchSecondary),
                }),
            Spacer(0),
        });
    const View buttons = HStack(8,
        {
            pillButton(QStringLiteral("Taking a break"), QStringLiteral("cup.and.saucer.fill"), true,
                [&m] { m.takingBreak(); }),
            pillButton(QStringLiteral("In %1 min").arg(snoozeMinutes), QStringLiteral("alarm"), false,
                [&m, snoozed] {
                    m.snoozeBreak();
                    snoozed();
                }),
        });
    return VStack(HorizontalAlignment::leading, 10, {message, buttons});
}

} // namespace ostrel
