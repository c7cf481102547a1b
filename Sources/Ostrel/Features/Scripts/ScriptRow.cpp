#include "Ostrel/Features/Scripts/ScriptRow.h"

#include "Ostrel/App/AppModel.h"
#include "Ostrel/Features/Scripts/ScriptActions.h"
#include "Ostrel/DesignSystem/Components/IconBadge.h"
#include "Ostrel/DesignSystem/Palette.h"
#include "Ostrel/DesignSystem/Tint.h"
#include "Ostrel/DesignSystem/Typography.h"
#include "Ostrel/Features/Notch/NotchIconButton.h"
#include "Ostrel/Features/Notch/NotchPill.h"
#include "OstrelCore/Support/Clock.h"
#include "OstrelCore/Support/CompactDuration.h"
#include "OstrelCore/Support/CountText.h"
#include "OstrelCore/Support/RelativeDateText.h"
#include "ViewKit/Shape.h"
#include "ViewKit/State.h"
#include "ViewKit/Text.h"

#include <QLocale>

namespace ostrel {

using namespace viewkit;

QString ScriptRow::details(const Script& script, const QDateTime& now)
{
    return countText(script.wordCount(), QStringLiteral("word"), QStringLiteral("words")) + QStringLiteral(" · about ")
        + compactDuration(script.estimatedSeconds()) + QStringLiteral(" · ")
        + RelativeDateText::named(script.updatedAt, now, QLocale());
}

View ScriptRow::body() const
{
    const State<bool> hovering = state(false);
    AppModel* owner = &model;
    const Script shown = script;
    ViewList row {
        IconBadge {QStringLiteral("doc.text"), Tint::scripts, 26},
        VStack(1, HorizontalAlignment::leading,
            {
                Text(script.title)
                    .font(Typography::caption().withWeight(Font::Weight::medium))
                    .foregroundColor(Palette::notchInk)
                    .lineLimit(1),
                Text(details(script, model.clock().now()))
                    .font(Typography::caption())
                    .foregroundColor(Palette::notchSecondary),
            }),
        Spacer(8),
    };
    if (hovering.get()) {
        row.push_back(NotchIconButton {
            QStringLiteral("pencil"), QStringLiteral("Edit"), [owner, shown] { ScriptActions::edit(*owner, shown); }});
        row.push_back(NotchIconButton {QStringLiteral("trash"), QStringLiteral("Delete script"),
            [owner, id = shown.id] { ScriptActions::remove(*owner, id); }});
    }
    row.push_back(pillButton(
        QStringLiteral("Start"), QStringLiteral("play.fill"), true, [owner, shown] { owner->startPrompter(shown); }));
    const Shape background = RoundedRectangle(10, Continuous);
    return HStack(10, std::move(row))
        .padding(EdgeInsets {6, 8, 6, 8})
        .background(background.fill(hovering.get() ? Color::white().opacity(0.07) : Color::clear()))
        .contentShape(background)
        .onHover([hovering](bool inside) { hovering.set(inside); })
        .onTapGesture(2, [owner, shown] { owner->startPrompter(shown); });
}

} // namespace ostrel
