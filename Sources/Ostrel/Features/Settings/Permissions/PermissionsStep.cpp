#include "Ostrel/Features/Settings/Permissions/PermissionsStep.h"

#include "Ostrel/DesignSystem/Components/PillButtonStyle.h"
#include "Ostrel/DesignSystem/Palette.h"
#include "Ostrel/DesignSystem/Typography.h"
#include "Ostrel/Features/Settings/Permissions/Permissions.h"
#include "Ostrel/Features/Settings/Permissions/PermissionsList.h"
#include "ViewKit/Button.h"
#include "ViewKit/Image.h"
#include "ViewKit/ScrollView.h"
#include "ViewKit/Text.h"

#include <QKeySequence>

namespace ostrel {

using namespace viewkit;

namespace {

View labelled(const QString& symbol, const QString& title)
{
    return HStack(5, {Image::system(symbol), Text(title)});
}

} // namespace

View PermissionsStep::body() const
{
    Permissions* p = permissions;
    const int allowed = p->allowedCount();
    const int all = int(allCases<Permissions::Kind>.size());
    const bool everything = allowed == all;
    const bool asking = p->requestingAll()();
    // When only rows that wait for a missing service are left, there is nothing to allow.
    const bool askable = everything || asking || p->anyToAsk();
    const std::function<void()> finish = done;

    const View next = everything
        ? Button(labelled(QStringLiteral("arrow.right"), QStringLiteral("Start using Tavrin")), finish)
              .buttonStyle(PillButtonStyle {PillButtonStyle::Kind::accent})
              .keyboardShortcut(QKeySequence(Qt::Key_Return))
        : askable ? Button(labelled(QStringLiteral("checkmark.shield"),
                               asking ? QStringLiteral("Asking\u2026") : QStringLiteral("Allow all")),
              [p] { p->requestAll(); })
                        .buttonStyle(PillButtonStyle {PillButtonStyle::Kind::accent})
                        .keyboardShortcut(QKeySequence(Qt::Key_Return))
                        .disabled(asking)
                  : EmptyView();
    const View buttons = HStack(8,
        {
            Text(QStringLiteral("%1 of %2 allowed").arg(allowed).arg(all))
                .font(Typography::caption())
                .foregroundColor(Palette::muted),
            Spacer(),
            askable ? Button(labelled(everything ? QStringLiteral("checkmark") : QStringLiteral("forward"),
                                 everything ? QStringLiteral("Done") : QStringLiteral("Skip for now")),
                finish)
                          .buttonStyle(PillButtonStyle {PillButtonStyle::Kind::subtle})
                    : Button(labelled(QStringLiteral("arrow.right"), QStringLiteral("Continue")), finish)
                          .buttonStyle(PillButtonStyle {PillButtonStyle::Kind::accent})
                          .keyboardShortcut(QKeySequence(Qt::Key_Return)),
            next,
        });
    const bool accessibilityHint
        = p->status(Permissions::Kind::accessibility) != Permissions::Status::allowed && !asking && allowed >= 1;
    return VStack(0, HorizontalAlignment::leading,
        {
            Text(QStringLiteral("Allow Tavrin to help"))
                .font(Typography::font(Typography::brandFamily(), 26, Font::Weight::medium))
                .tracking(-0.3)
                .foregroundColor(Palette::ink)
                .padding(Edge::bottom, 8),
            Text(QStringLiteral(
                     "Allow everything once now and every feature just works. All of it stays on this computer. "
                     "You can change any of these later in Settings."))
                .font(Typography::body())
                .foregroundColor(Palette::secondary)
                .fixedSize(false, true)
                .padding(Edge::bottom, 18),
            // Rows whose reasons wrap, or a short screen, scroll the list rather than push the
            // buttons out of the window.
            ScrollView(PermissionsList {p, shortcut}).layoutPriority(1),
            Spacer(16),
            buttons,
            accessibilityHint
                ? Text(QStringLiteral("For Accessibility, Allow switches on the desktop's accessibility support; "
                                      "a missing service is named in its row."))
                      .font(Typography::caption())
                      .foregroundColor(Palette::muted)
                      .fixedSize(false, true)
                      .padding(Edge::top, 8)
                : EmptyView(),
        });
}

} // namespace ostrel
