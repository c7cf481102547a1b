#include "Ostrel/DesignSystem/Typography.h"

#include <QFontDatabase>
#include <QStringList>

namespace ostrel {

using viewkit::Font;

std::optional<QString> Typography::brandFamily(const QStringList& available)
{
    for (const char* name : {"Uncut Sans", "UncutSans-Regular", "UncutSans"}) {
        const QString family = QString::fromLatin1(name);
        if (available.contains(family, Qt::CaseInsensitive))
            return family;
    }
    return std::nullopt;
}

Font Typography::font(const std::optional<QString>& family, double size, Font::Weight weight)
{
    return family ? Font::custom(*family, size).withWeight(weight) : Font::system(size, weight);
}

const std::optional<QString>& Typography::brandFamily()
{
    static const std::optional<QString> family = [] {
        Font::registerFonts();
        return brandFamily(QFontDatabase::families());
    }();
    return family;
}

const Font& Typography::body()
{
    static const Font f = font(brandFamily(), 15, Font::Weight::regular);
    return f;
}

const Font& Typography::bodyMedium()
{
    static const Font f = font(brandFamily(), 15, Font::Weight::medium);
    return f;
}

const Font& Typography::callout()
{
    static const Font f = font(brandFamily(), 13, Font::Weight::regular);
    return f;
}

const Font& Typography::caption()
{
    static const Font f = font(brandFamily(), 12, Font::Weight::regular);
    return f;
}

} // namespace ostrel
