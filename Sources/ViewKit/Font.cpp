#include "ViewKit/Font.h"

#include "ViewKit/DrawingCaches.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <mutex>
#include <utility>
#include <vector>

namespace viewkit {

namespace {

QFont::Weight qtWeight(Font::Weight w)
{
    switch (w) {
    case Font::Weight::ultraLight: return QFont::ExtraLight;
    case Font::Weight::thin: return QFont::Thin;
    case Font::Weight::light: return QFont::Light;
    case Font::Weight::regular: return QFont::Normal;
    case Font::Weight::medium: return QFont::Medium;
    case Font::Weight::semibold: return QFont::DemiBold;
    case Font::Weight::bold: return QFont::Bold;
    case Font::Weight::heavy: return QFont::ExtraBold;
    case Font::Weight::black: return QFont::Black;
    }
    return QFont::Normal;
}

QStringList familiesFor(Font::Design design)
{
    switch (design) {
    case Font::Design::rounded: return {"Quicksand", "Inter", "DejaVu Sans", "Noto Color Emoji"};
    case Font::Design::monospaced: return {"DejaVu Sans Mono", "Noto Color Emoji"};
    case Font::Design::standard: break;
    }
    return {"Inter", "DejaVu Sans", "Noto Color Emoji"};
}

} // namespace

void Font::registerFonts()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // Fontconfig usually knows these already, and registering a file it knows parses it a
        // second time on every start (the emoji font alone is 10 MB). A family it lacks (minimal
        // containers) is loaded by path, so rendering stays identical there.
        const QStringList known = QFontDatabase::families();
        const std::pair<const char*, const char*> files[] = {
            {"Inter", "/usr/share/fonts/opentype/inter/Inter-Regular.otf"},
            {"Inter", "/usr/share/fonts/opentype/inter/Inter-Medium.otf"},
            {"Inter", "/usr/share/fonts/opentype/inter/Inter-SemiBold.otf"},
            {"Inter", "/usr/share/fonts/opentype/inter/Inter-Bold.otf"},
            {"Quicksand", "/usr/share/fonts/truetype/quicksand/Quicksand-Regular.ttf"},
            {"Quicksand", "/usr/share/fonts/truetype/quicksand/Quicksand-Medium.ttf"},
            {"Quicksand", "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf"},
            {"DejaVu Sans", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"},
            {"DejaVu Sans Mono", "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"},
            {"Noto Color Emoji", "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"},
            {"Material Icons", "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf"}};
        for (const auto& [family, path] : files) {
            if (!known.contains(QLatin1String(family)))
                QFontDatabase::addApplicationFont(QString::fromLatin1(path));
        }
    });
}

QFont Font::toQFont() const
{
    // A QFont made once keeps the engines it resolved to, so texts in the same font look nothing
    // up again; a new QFont for each text would resolve its families and size every time.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
    struct Made {
        Font font;
        double dpi;
        QFont made;
    };
    constexpr std::size_t capacity = 64;
    thread_local DrawingCaches::Releasable<std::vector<Made>> made;
    for (const Made& m : *made) {
        if (m.dpi == dpi && m.font == *this) {
            return m.made;
        }
    }
    if (made->size() >= capacity) {
        made->clear();
    }
    registerFonts();
    QFont font;
    QStringList families = familiesFor(design);
    if (family && QFontDatabase::hasFamily(*family)) {
        families.prepend(*family);
    }
    font.setFamilies(families);
    // One point of the design is one logical pixel, whatever the desktop's font dpi (Qt
    // measures and draws text on images and widgets at the primary screen's logical dpi).
    font.setPointSizeF(size * 72.0 / dpi);
    font.setWeight(qtWeight(weight));
    font.setHintingPreference(QFont::PreferNoHinting);
    made->push_back({*this, dpi, font});
    return font;
}

} // namespace viewkit
