#include "Ostrel/Features/NowPlaying/MusicTab.h"

#include "Ostrel/App/AppModel.h"
#include "Ostrel/DesignSystem/Components/TintCard.h"
#include "Ostrel/DesignSystem/Palette.h"
#include "Ostrel/DesignSystem/Typography.h"
#include "Ostrel/Features/Notch/AppIcons.h"
#include "Ostrel/Features/Notch/NotchPill.h"
#include "Ostrel/Features/NowPlaying/MusicArtwork.h"
#include "Ostrel/Features/NowPlaying/MusicTint.h"
#include "Ostrel/Features/NowPlaying/NowPlayingCenter.h"
#include "Ostrel/Features/NowPlaying/PlaybackControls.h"
#include "Ostrel/Features/NowPlaying/Scrubber.h"
#include "Platform/PlatformServices.h"
#include "Platform/Workspace.h"
#include "ViewKit/Button.h"
#include "ViewKit/Image.h"
#include "ViewKit/Text.h"

namespace ostrel {

using namespace viewkit;

View MusicTab::empty(const Color& tint) const
{
    const NowPlayingCenter& center = model.nowPlaying();
    const bool unavailable = center.unavailable();
    ViewList rows = {
        Image::system(QStringLiteral("music.note")).font(Font::system(28, Font::Weight::light)).foregroundColor(tint),
        Text(unavailable ? QStringLiteral("Music controls aren't available on this computer")
                         : QStringLiteral("Nothing playing"))
            .font(Typography::callout().withWeight(Font::Weight::semibold))
            .foregroundColor(Palette::notchInk),
        Text(unavailable
                ? QStringLiteral("The desktop didn't share what's playing with Tavrin.")
                : QStringLiteral(
                    "Play something in Music, Spotify, YouTube or any app. It shows up here with its controls."))
            .font(Typography::caption())
            .foregroundColor(Palette::notchSecondary)
            .multilineTextAlignment(HorizontalAlignment::center),
    };
    if (!model.settings().musicInNotch) {
        AppModel* const owner = &model;
        rows.push_back(Button(symbolLabel(QStringLiteral("Turn on music"), QStringLiteral("music.note")),
            [owner] { owner->updateSettings([](AppSettings& settings) { settings.musicInNotch = true; }); })
                           .buttonStyle(NotchPill {.primary = true, .large = false})
                           .padding(Edge::top, 4));
    }
    return VStack(8, std::move(rows)).frame(FrameLimits {.maxWidth = infinity, .maxHeight = infinity});
}

View MusicTab::playing(const Color& tint) const
{
    NowPlayingCenter& center = model.nowPlaying();
    NowPlayingCenter* const target = &center;
    const NowPlayingTrack track = *center.track();
    // Looked up once: it scans the installed applications.
    const std::optional<platform::InstalledApplication> player = center.player();
    ViewList playerRow;
    if (const QImage& icon = player ? AppIcons::fileIcon(model.platform().workspace(), player->path, 36) : QImage();
        !icon.isNull())
        playerRow.push_back(Image(icon).resizable().frame(18, 18));
    playerRow.push_back(Text(player ? QStringLiteral("Playing in ") + player->name : QStringLiteral("Now playing"))
                            .font(Typography::caption().withWeight(Font::Weight::medium))
                            .foregroundColor(tint)
                            .lineLimit(1));
    playerRow.push_back(Spacer(8));
    if (player) {
        playerRow.push_back(
            Button(symbolLabel(QStringLiteral("Open"), QStringLiteral("arrow.up.forward.app")), [target] {
                target->openPlayer();
            }).buttonStyle(NotchPill {}));
    }
    QStringList credits;
    for (const QString& part : {track.artist, track.album}) {
        if (!part.isEmpty())
            credits << part;
    }
    // A helper that was given up leaves the last report on screen, faded: it may be out of date.
    const bool stale = center.stale();
    const double freshness = stale ? 0.55 : 1;
    ViewList details = {
        HStack(7, std::move(playerRow)),
        Spacer(10),
        Text(track.title)
            .font(Font::system(26, Font::Weight::bold, Font::Design::rounded))
            .foregroundColor(Palette::notchInk)
            .lineLimit(2)
            .minimumScaleFactor(0.8)
            .opacity(freshness),
        Text(credits.join(QStringLiteral(" · ")))
            .font(Typography::callout())
            .foregroundColor(Palette::notchSecondary)
            .lineLimit(1)
            .padding(Edge::top, 4)
            .opacity(freshness),
        Spacer(12),
        View(Scrubber {track, tint, [target](double seconds) { target->send(NowPlayingCommand::seek(seconds)); }})
            .disabled(stale),
        View(PlaybackControls {center, tint, PlaybackControls::Size::large})
            .frame(FrameLimits {.maxWidth = infinity})
            .padding(Edge::top, 10),
    };
    // The dimmed controls say why they do nothing.
    if (stale) {
        details.push_back(Text(QStringLiteral("Music controls aren't available on this computer"))
                              .font(Typography::caption())
                              .foregroundColor(Palette::notchSecondary)
                              .frame(FrameLimits {.maxWidth = infinity})
                              .padding(Edge::top, 6));
    }
    return HStack(22,
        {
            View(MusicArtwork {center, 226, 18}).shadow(Color::black().opacity(0.25), 14, 0, 6),
            VStack(0, HorizontalAlignment::leading, std::move(details)),
        });
}

View MusicTab::body() const
{
    const NowPlayingCenter& center = model.nowPlaying();
    const Color tint = musicTint(center);
    return TintCard {tint, 16, center.track() ? playing(tint) : empty(tint)};
}

} // namespace ostrel
