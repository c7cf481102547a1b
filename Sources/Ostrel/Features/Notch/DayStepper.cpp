#include "Ostrel/Features/Notch/DayStepper.h"

#include "Ostrel/App/AppModel.h"
#include "Ostrel/DesignSystem/Palette.h"
#include "Ostrel/DesignSystem/Tint.h"
#include "OstrelCore/Support/Clock.h"
#include "ViewKit/Button.h"
#include "ViewKit/ContentTransition.h"
#include "ViewKit/Image.h"
#include "ViewKit/Shape.h"
#include "ViewKit/Text.h"

namespace ostrel {

using namespace viewkit;

namespace {

View plain(View label, std::function<void()> action)
{
    return Button(std::move(label), std::move(action)).buttonStyle([](const ButtonStyleConfiguration& c) {
        return c.label;
    });
}

View arrow(const QString& symbol, const QString& name, bool enabled, std::function<void()> action)
{
    const View label = Image::system(symbol)
                           .font(Font::system(11, Font::Weight::bold))
                           .foregroundColor(enabled ? Palette::notchInk : Palette::notchSecondary.opacity(0.4))
                           .frame(24, 24)
                           .contentShape(Rectangle());
    return plain(label, std::move(action)).accessibilityLabel(name).disabled(!enabled);
}

} // namespace

void DayStepper::step(int days) const
{
    model.showDay(model.dayAskedFor().adding(days, model.clock().calendar()));
}

View DayStepper::body() const
{
    const std::optional<LocalDay> past = model.pastDay();
    const LocalDay shown = past.value_or(model.today());
    const bool backEnabled = model.oldestDay() < shown;
    const QString title = model.dayTitle(shown);
    AppModel& m = model;
    const DayStepper stepper = *this;
    const View titleLabel = Text(title)
                                .font(Font::system(12, Font::Weight::semibold))
                                .foregroundColor(past ? Tint::today : Palette::notchInk)
                                .contentTransition(ContentTransition::numericText())
                                .frame(FrameLimits {.minWidth = 82})
                                .contentShape(Rectangle());
    return HStack(2,
        {
            arrow(QStringLiteral("chevron.left"), QStringLiteral("Previous day"), backEnabled,
                [stepper] { stepper.step(-1); }),
            plain(titleLabel, [&m] { m.showDay(std::nullopt); })
                .help(past ? QStringLiteral("Back to today") : QStringLiteral("Today"))
                .accessibilityLabel(title),
            arrow(QStringLiteral("chevron.right"), QStringLiteral("Next day"), past.has_value(),
                [stepper] { stepper.step(1); }),
        })
        .padding(Edge::horizontal, 4)
        .frame(std::nullopt, 30)
        .background(RoundedRectangle(9, Continuous).fill(Color::white().opacity(0.08)))
        .animation(Animation::easeOut(0.15), QVariant(shown.key()));
}

} // namespace ostrel
