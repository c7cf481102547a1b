#include "Ostrel/Features/System/FolderRow.h"

#include "Ostrel/App/AppModel.h"
#include "Ostrel/DesignSystem/Components/DotMeter.h"
#include "Ostrel/DesignSystem/Palette.h"
#include "Ostrel/DesignSystem/Tint.h"
#include "Ostrel/DesignSystem/Typography.h"
#include "Ostrel/Features/Notch/AppIcons.h"
#include "Ostrel/Features/Notch/NotchIconButton.h"
#include "OstrelCore/Support/ByteCountText.h"
#include "Platform/PlatformServices.h"
#include "ViewKit/Image.h"
#include "ViewKit/Shape.h"
#include "ViewKit/State.h"
#include "ViewKit/Text.h"

#include <QLocale>

namespace ostrel {

using namespace viewkit;

namespace {

// The icon's 18 points at two pixels per point.
constexpr int iconPixels = 36;

} // namespace

View FolderRow::body() const
{
    const auto hovering = state(false);
    platform::Workspace& workspace = model.platform().workspace();
    const QString path = folder.path;

    ViewList trailing;
    if (hovering.get()) {
        trailing.push_back(NotchIconButton {QStringLiteral("magnifyingglass"), QStringLiteral("Show in Folder"),
            [&workspace, path] { workspace.revealInFileManager(path); }});
    }
    if (open) {
        trailing.push_back(Image::system(QStringLiteral("chevron.right"))
                               .font(Font::system(9, Font::Weight::semibold))
                               .foregroundColor(Palette::notchSecondary));
    }

    const QImage& icon = AppIcons::fileIcon(workspace, path, iconPixels);
    View row = HStack(10,
        {
            (icon.isNull() ? Image::system(QStringLiteral("folder")) : Image(icon)).resizable().frame(18, 18),
            Text(folder.name)
                .font(Typography::caption().withWeight(Font::Weight::medium))
                .foregroundColor(Palette::notchInk)
                .lineLimit(1)
                .frame(160, std::nullopt, Alignment::leading),
            DotMeter {fraction, Tint::storage, 24, 6, 2.5},
            Spacer(8),
            Text(ByteCountText::file(folder.bytes, QLocale()))
                .font(Typography::caption().withWeight(Font::Weight::medium).monospacedDigit())
                .foregroundColor(Palette::notchInk)
                .frame(70, std::nullopt, Alignment::trailing),
            HStack(4, std::move(trailing)).frame(40, std::nullopt, Alignment::trailing),
        })
                   .accessibilityElement(AccessibilityChildren::combine)
                   .padding(EdgeInsets {5, 8, 5, 8})
                   .background(RoundedRectangle(10, RoundedCornerStyle::continuous)
                                   .fill(hovering.get() ? Color::white().opacity(0.07) : Color::clear()))
                   .contentShape(RoundedRectangle(10, RoundedCornerStyle::continuous))
                   .onHover([hovering](bool inside) { hovering.set(inside); });
    if (!open)
        return row;
    return row.onTapGesture(open);
}

} // namespace ostrel
