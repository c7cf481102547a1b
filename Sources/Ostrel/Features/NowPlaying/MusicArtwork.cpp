#include "Ostrel/Features/NowPlaying/MusicArtwork.h"

#include "Ostrel/DesignSystem/Tint.h"
#include "Ostrel/Features/NowPlaying/NowPlayingCenter.h"
#include "ViewKit/Image.h"
#include "ViewKit/Shape.h"
#include "ViewKit/ShapeStyle.h"

namespace ostrel {

using namespace viewkit;

View MusicArtwork::body() const
{
    const Shape shape = RoundedRectangle(radius, RoundedCornerStyle::continuous);
    const std::optional<QImage>& artwork = center.artwork();
    View content = artwork
        ? View(Image(*artwork).resizable().scaledToFill())
        : ZStack({
            shape.fill(LinearGradient {Gradient::colors({Tint::music.opacity(0.9), Tint::music.opacity(0.5)}),
                UnitPoint::topLeading, UnitPoint::bottomTrailing}),
            Image::system(QStringLiteral("music.note"))
                .font(Font::system(size * 0.4, Font::Weight::medium))
                .foregroundColor(Color::white().opacity(0.9)),
        });
    return content.frame(size, size).clipShape(shape).accessibilityHidden();
}

} // namespace ostrel
