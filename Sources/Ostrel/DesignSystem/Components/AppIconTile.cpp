#include "Ostrel/DesignSystem/Components/AppIconTile.h"

#include "Ostrel/DesignSystem/AppIconStore.h"
#include "OstrelCore/DesignSystem/LetterTileColor.h"
#include "OstrelCore/Support/Graphemes.h"
#include "OstrelCore/Support/Trim.h"
#include "ViewKit/BodyContext.h"
#include "ViewKit/Image.h"
#include "ViewKit/Shape.h"
#include "ViewKit/Text.h"

namespace ostrel {

using namespace viewkit;

Color AppIconTile::color(const QString& name)
{
    return Color::rgb(LetterTileColor::forName(name));
}

View AppIconTile::body() const
{
    AppIconStore* store = environmentValue<AppIconStoreKey>();
    const std::optional<QImage> image = store ? store->icon(appName, bundlePath) : std::nullopt;
    if (image) {
        // A bundle's icon has its own shape; a fetched artwork gets the tile's corners.
        return Image(*image)
            .resizable()
            .interpolation(true)
            .frame(size, size)
            .clipShape(RoundedRectangle(bundlePath ? 0 : size * 0.23, Continuous));
    }
    const QStringList characters = Graphemes::split(Trim::characters(appName, u" \t"));
    const QString letter = characters.isEmpty() ? QString() : characters.first().toUpper();
    const QColor base = color(appName).resolve(ColorScheme::light);
    // A subtle vertical gradient from the colour, a little lighter at the top.
    const LinearGradient fill {Gradient {{{Color(base.lighter(115)), 0}, {Color(base), 1}}}};
    return Text(letter)
        .font(Font::system(size * 0.48, Font::Weight::bold, Font::Design::rounded))
        .foregroundColor(Color::white())
        .frame(size, size)
        .background(RoundedRectangle(size * 0.23, Continuous).fill(fill));
}

} // namespace ostrel
