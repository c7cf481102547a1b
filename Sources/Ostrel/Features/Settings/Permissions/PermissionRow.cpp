#include "Ostrel/Features/Settings/Permissions/PermissionRow.h"

#include "Ostrel/DesignSystem/AccentColor.h"
#include "Ostrel/DesignSystem/Components/PillButtonStyle.h"
#include "Ostrel/DesignSystem/Palette.h"
#include "Ostrel/DesignSystem/Typography.h"
#include "OstrelCore/Support/RawValue.h"
#include "ViewKit/BodyContext.h"
#include "ViewKit/Button.h"
#include "ViewKit/Image.h"
#include "ViewKit/Shape.h"
#include "ViewKit/Text.h"

namespace ostrel {

using namespace viewkit;

QString PermissionRow::symbol(Permissions::Kind kind)
{
    return caseText(kind, {"accessibility", "camera.viewfinder", "arrow.down.circle", "mic", "waveform", "power"});
}

QString PermissionRow::title(Permissions::Kind kind)
{
    return caseText(kind,
        {"Accessibility", "Screenshot folder", "Downloads folder", "Microphone", "Speech recognition",
            "Open at login"});
}

QString PermissionRow::reason(Permissions::Kind kind, ClipboardShortcut shortcut)
{
    if (kind == Permissions::Kind::accessibility) {
        if (shortcut == ClipboardShortcut::off)
            return QStringLiteral("Hold-to-talk, auto-paste and per-tab details");
        const QString opener = shortcut == ClipboardShortcut::doubleCommandV ? QStringLiteral("double-tap Ctrl+V")
                                                                             : openerLabel(shortcut);
        return QStringLiteral("Hold-to-talk, %1, auto-paste and per-tab details").arg(opener);
    }
    return caseText(kind,
        {"", "Catch every screenshot and keep it on your Shelf", "Save Excel exports straight to Downloads",
            "Hold-to-talk and teleprompter voice notes (only while you use them)",
            "Hold-to-talk and Follow my voice, recognized on this computer",
            "Start quietly in the notch when you log in"});
}

View PermissionRow::body() const
{
    const bool allowed = status == Permissions::Status::allowed;
    const Color tint = allowed ? Palette::success : color(environmentValue<AccentColorKey>());
    const View icon = Image::system(symbol(kind))
                          .font(Font::system(14, Font::Weight::medium))
                          .foregroundColor(tint)
                          .frame(34, 34)
                          .background(RoundedRectangle(10, RoundedCornerStyle::continuous).fill(tint.opacity(0.12)));
    const View text = VStack(2, HorizontalAlignment::leading,
        {
            Text(title(kind)).font(Typography::bodyMedium()).foregroundColor(Palette::ink),
            Text(missing && !allowed ? *missing : reason(kind, shortcut))
                .font(Typography::caption())
                .foregroundColor(Palette::secondary)
                .fixedSize(false, true),
        });
    View trailing = EmptyView();
    switch (status) {
    case Permissions::Status::allowed:
        trailing = HStack(4, {Image::system(QStringLiteral("checkmark.circle.fill")), Text(QStringLiteral("Allowed"))})
                       .font(Typography::caption().withWeight(Font::Weight::semibold))
                       .foregroundColor(Palette::success)
                       .fixedSize();
        break;
    case Permissions::Status::notAsked:
        trailing = Button(
            HStack(5, {Image::system(QStringLiteral("checkmark.shield")), Text(QStringLiteral("Allow"))}), request)
                       .buttonStyle(PillButtonStyle {PillButtonStyle::Kind::primary, true});
        break;
    case Permissions::Status::denied:
        // Nothing on Linux can grant it from here: the reason line says what to do instead.
        trailing
            = HStack(4, {Image::system(QStringLiteral("exclamationmark.triangle")), Text(QStringLiteral("Missing"))})
                  .font(Typography::caption().withWeight(Font::Weight::semibold))
                  .foregroundColor(Palette::muted)
                  .fixedSize();
        break;
    }
    // Read as one element: title, reason and status, pressed through its button.
    return HStack(14, {icon, text, Spacer(12), trailing})
        .padding(Edge::vertical, 10)
        .accessibilityElement(AccessibilityChildren::combine);
}

} // namespace ostrel
