#include "Ostrel/Features/Scripts/ScriptsTab.h"

#include "Ostrel/App/AppModel.h"
#include "Ostrel/Features/Scripts/ScriptActions.h"
#include "Ostrel/DesignSystem/Components/CardHeader.h"
#include "Ostrel/DesignSystem/Components/TintCard.h"
#include "Ostrel/DesignSystem/Palette.h"
#include "Ostrel/DesignSystem/Tint.h"
#include "Ostrel/DesignSystem/Typography.h"
#include "Ostrel/Features/Notch/NotchPill.h"
#include "Ostrel/Features/Scripts/ScriptRow.h"
#include "ViewKit/Image.h"
#include "ViewKit/ScrollView.h"
#include "ViewKit/Text.h"

namespace ostrel {

using namespace viewkit;

View ScriptsTab::body() const
{
    const QList<Script>& scripts = model.scripts.get();
    View content = emptyState();
    if (!scripts.isEmpty()) {
        ViewList rows;
        for (const Script& script : scripts)
            rows.push_back(View(ScriptRow {script, model}).id(script.id));
        content = ScrollView(VStack(4, std::move(rows))).environment<ScrollIndicatorsKey>(ScrollIndicators::hidden);
    }
    return TintCard {Tint::scripts, 14, VStack(10, HorizontalAlignment::leading, {header(), content})};
}

View ScriptsTab::header() const
{
    AppModel* owner = &model;
    const View buttons = HStack(6,
        {
            pillButton(QStringLiteral("Paste script"), QStringLiteral("doc.on.clipboard"), true,
                [owner] { owner->pasteScript(); })
                .help(QStringLiteral("Opens Tavrin with the text on your clipboard as a new script")),
            pillButton(QStringLiteral("New"), QStringLiteral("plus"), false,
                [owner] { ScriptActions::edit(*owner, std::nullopt); })
                .help(QStringLiteral("Write a new script in Tavrin")),
        });
    return CardHeader {QStringLiteral("text.viewfinder"), QStringLiteral("Scripts"),
        QStringLiteral("Read right under the camera while you record"), Tint::scripts, buttons};
}

View ScriptsTab::emptyState() const
{
    // X11 offers no way to keep a window out of screen recordings, so the tab promises nothing
    // about them.
    return VStack(8,
        {
            Image::system(QStringLiteral("text.viewfinder"))
                .font(Font::system(24, Font::Weight::light))
                .foregroundColor(Tint::scripts),
            Text(QStringLiteral("Copy your script, then press Paste script"))
                .font(Typography::callout())
                .foregroundColor(Palette::notchInk),
            Text(QStringLiteral("It scrolls by itself, or follows your voice as you read."))
                .font(Typography::caption())
                .foregroundColor(Palette::notchSecondary),
        })
        .frame(FrameLimits {.maxWidth = infinity, .maxHeight = infinity});
}

} // namespace ostrel
