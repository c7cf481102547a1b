#include "Ostrel/Features/NowPlaying/PlaybackControls.h"

#include "Ostrel/DesignSystem/Palette.h"
#include "Ostrel/Features/NowPlaying/NowPlayingCenter.h"
#include "ViewKit/Button.h"
#include "ViewKit/Image.h"
#include "ViewKit/Shape.h"

namespace ostrel {

using namespace viewkit;

View PlaybackControls::button(
    const QString& symbol, const QString& label, const NowPlayingCommand& command, double font) const
{
    const bool large = size == Size::large;
    const double side = large ? 40 : 28;
    NowPlayingCenter* const target = &center;
    return Button(Image::system(symbol)
                      .font(Font::system(font, Font::Weight::semibold))
                      .foregroundColor(large ? Palette::notchInk : Palette::notchSecondary)
                      .frame(side, side)
                      .contentShape(Rectangle()),
        [target, command] { target->send(command); })
        .help(label)
        .accessibilityLabel(label);
}

View PlaybackControls::body() const
{
    const bool large = size == Size::large;
    const std::optional<NowPlayingTrack>& track = center.track();
    const bool playing = track && track->isPlaying;
    const double side = large ? 50 : 28;
    const QString label = playing ? QStringLiteral("Pause") : QStringLiteral("Play");
    NowPlayingCenter* const target = &center;
    const View play
        = Button(ZStack({
                            Circle().fill(large ? tint : Color::white().opacity(0.12)),
                            Image::system(playing ? QStringLiteral("pause.fill") : QStringLiteral("play.fill"))
                                .font(Font::system(large ? 20 : 13, Font::Weight::semibold))
                                .foregroundColor(large ? Color::white() : Palette::notchInk)
                                .contentTransition(ContentTransition::symbolReplace())
                                .animation(Animation::easeInOut(0.2), playing),
                        })
                     .frame(side, side)
                     .contentShape(Circle()),
            [target] { target->send(NowPlayingCommand::togglePlayPause()); })
              .help(label)
              .accessibilityLabel(label);
    ViewList row;
    if (large)
        row.push_back(
            button(QStringLiteral("backward.fill"), QStringLiteral("Previous"), NowPlayingCommand::previous(), 18));
    row.push_back(play);
    row.push_back(
        button(QStringLiteral("forward.fill"), QStringLiteral("Next"), NowPlayingCommand::next(), large ? 18 : 12));
    // A helper that was given up can't carry anything out.
    return HStack(large ? 30 : 4, std::move(row)).disabled(center.stale());
}

} // namespace ostrel
