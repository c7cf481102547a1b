#include "Ostrel/Features/Notifications/NotificationNotice.h"

#include "Ostrel/App/AppModel.h"
#include "Ostrel/DesignSystem/AppIconStore.h"
#include "Ostrel/DesignSystem/Palette.h"
#include "Ostrel/DesignSystem/Typography.h"
#include "Ostrel/Features/Notch/NotchPill.h"
#include "Platform/NotificationCapture.h"
#include "Platform/PlatformServices.h"
#include "ViewKit/BodyContext.h"
#include "ViewKit/Image.h"
#include "ViewKit/Shape.h"
#include "ViewKit/State.h"
#include "ViewKit/Text.h"

namespace ostrel {

using namespace viewkit;

namespace {

View notice(const QString& symbol, const QString& text, View action)
{
    return HStack(8, VerticalAlignment::center,
        {
            Image::system(symbol).font(Font::system(11)).foregroundColor(Palette::notchInk),
            Text(text).font(Typography::caption()).foregroundColor(Palette::notchInk).lineLimit(1),
            Spacer(),
            std::move(action),
        })
        .padding(Edge::horizontal, 10)
        .padding(Edge::vertical, 6)
        .background(RoundedRectangle(10, Continuous).fill(Color::white().opacity(0.4)));
}

} // namespace

std::optional<NotificationNotice::Kind> NotificationNotice::pick(bool capturing, const AppSettings& settings,
    const QList<AppCount>& counts, const std::function<bool(const QString&)>& hasIcon)
{
    if (!capturing)
        return Kind::noCapture;
    if (!settings.notificationHistoryEnabled)
        return Kind::paused;
    if (settings.notificationIconLookups || settings.notificationIconPromptSeen)
        return std::nullopt;
    for (const AppCount& count : counts) {
        if (!count.bundlePath && !hasIcon(count.appName))
            return Kind::iconOffer;
    }
    return std::nullopt;
}

View NotificationNotice::body() const
{
    AppModel& app = model;
    // Set from a click on Try again until the bus has answered.
    const auto trying = state(false);
    AppIconStore* icons = environmentValue<AppIconStoreKey>();
    const auto hasIcon = [icons](const QString& name) { return icons && icons->icon(name).has_value(); };
    const std::optional<Kind> kind = pick(!app.notificationCaptureDown.get(), app.settings.get(), counts, hasIcon);
    if (!kind)
        return EmptyView();
    switch (*kind) {
    case Kind::noCapture:
        return notice(QStringLiteral("lock"),
            QStringLiteral("To keep notifications, Tavrin listens as apps send them. This session's bus refused that."),
            // Tries at once rather than at the next of the automatic tries (or joins the one under
            // way), and says so until the bus has answered.
            View(pillButton(trying.get() ? QStringLiteral("Trying\u2026") : QStringLiteral("Try again"),
                     QStringLiteral("arrow.clockwise"), true,
                     [&app, trying] {
                         platform::NotificationCapture& capture = app.platform().notificationCapture();
                         trying.set(true);
                         QObject::connect(
                             &capture, &platform::NotificationCapture::runningChanged, &capture,
                             [trying](bool) { trying.set(false); }, Qt::SingleShotConnection);
                         capture.start();
                     }))
                .disabled(trying.get()));
    case Kind::paused:
        return notice(QStringLiteral("pause.circle"), QStringLiteral("Keeping notifications is paused."),
            pillButton(QStringLiteral("Resume"), QStringLiteral("play.fill"), true,
                [&app] { app.updateSettings([](AppSettings& s) { s.notificationHistoryEnabled = true; }); }));
    case Kind::iconOffer:
        return notice(QStringLiteral("app.badge"),
            QStringLiteral("Show icons for apps not installed here? Looks up names on the App Store."),
            HStack(6, VerticalAlignment::center,
                {
                    Button(Text(QStringLiteral("No thanks")),
                        [&app] { app.updateSettings([](AppSettings& s) { s.notificationIconPromptSeen = true; }); })
                        .buttonStyle(NotchPill {false, false}),
                    pillButton(QStringLiteral("Show icons"), QStringLiteral("app.badge"), true,
                        [&app] {
                            app.updateSettings([](AppSettings& s) {
                                s.notificationIconLookups = true;
                                s.notificationIconPromptSeen = true;
                            });
                        }),
                }));
    }
    return EmptyView();
}

} // namespace ostrel
