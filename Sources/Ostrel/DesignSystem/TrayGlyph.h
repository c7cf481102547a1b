#pragma once

#include <QIcon>
#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>

namespace ostrel {

// The tray item's symbol: a light glyph with a dark edge, so it reads on light and dark panels
// alike. The symbols the tray shows are drawn at build time into the program's "Tray" resources,
// so that the start, which docks the tray item before anything else shows, looks up no font and
// reads no file; any other symbol, or all of them without those resources, are drawn when asked for. A drawn symbol's
// file holds its premultiplied ARGB pixels in this machine's byte order, at each side in turn: reading it needs no
// image decoder, whose plugins alone would take longer to load than the glyphs take to draw.
struct TrayGlyph {
    // The sizes trays ask for.
    static constexpr int sides[] = {16, 22, 24, 32, 48};
    // What the tray item shows: break due, countdown, away, working.
    static constexpr const char* symbols[] = {"cup.and.saucer.fill", "timer", "moon.zzz", "circle.grid.3x3.fill"};

    // The symbol drawn with the symbol font; a null image for a name the symbol table does not know.
    static QImage draw(const QString& symbol, int side);
    // A title drawn as the icon, a word to a line (a tray shows no title beside its icon): each
    // size is drawn when first asked for.
    static QIcon text(const QString& title);
    // The title drawn `side` pixels square.
    static QImage drawTitle(const QString& title, int side);
    // The file of the art folder that holds the symbol.
    static QString fileName(const QString& symbol);
    // What that file holds: the symbol drawn at every side; empty for an unknown name.
    static QByteArray pixels(const QString& symbol);
    // The symbol at every side, from the art folder where it holds the symbol, else drawn; an
    // empty icon for an unknown name.
    static QIcon icon(const QString& symbol);
    // The same with `folder` as the art folder.
    static QIcon icon(const QString& symbol, const std::optional<QString>& folder);
    // The running program's folder of drawn symbols, among its resources; none when it has none.
    static std::optional<QString> folder();
};

} // namespace ostrel
