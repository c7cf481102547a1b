#include "Platform/Linux/IconTheme.h"

#include "Platform/ImageFile.h"

#include <QFileInfo>
#include <QImageReader>

#include <limits>

namespace platform {

namespace {

// The picture formats of icon themes, the raster ones first. Named rather than asked of the image
// readers, which would load every format's plugin to answer; the SVG one loads when one is read.
const QStringList iconSuffixes {QStringLiteral(".png"), QStringLiteral(".xpm"), QStringLiteral(".svg")};

} // namespace

const std::optional<IconThemeIndex>& IconTheme::index(const QString& theme)
{
    QList<QDateTime> stamps = IconThemeIndex::stamps(theme, searchPaths);
    auto kept = m_read.find(theme);
    if (kept == m_read.end() || kept->stamps != stamps || kept->searchPaths != searchPaths)
        kept = m_read.insert(theme, {searchPaths, std::move(stamps), IconThemeIndex::read(theme, searchPaths)});
    return kept->index;
}

QString IconTheme::file(const QString& icon, int size)
{
    if (icon.isEmpty() || icon.contains(u'/'))
        return {};
    QStringList chain {name};
    QStringList visited;
    for (;;) {
        // Every theme falls back to hicolor last.
        if (chain.isEmpty()) {
            if (visited.contains(QStringLiteral("hicolor")))
                break;
            chain << QStringLiteral("hicolor");
        }
        const QString theme = chain.takeFirst().trimmed();
        if (theme.isEmpty() || visited.contains(theme))
            continue;
        visited << theme;
        const std::optional<IconThemeIndex>& index = this->index(theme);
        if (!index)
            continue;
        QString best;
        int bestDistance = std::numeric_limits<int>::max();
        for (const IconThemeIndex::Folder& folder : index->folders) {
            const int distance = folder.distance(size);
            for (const QString& base : searchPaths) {
                for (const QString& suffix : iconSuffixes) {
                    const QString candidate = base + u'/' + theme + u'/' + folder.path + u'/' + icon + suffix;
                    if (distance < bestDistance && QFileInfo(candidate).isFile()) {
                        best = candidate;
                        bestDistance = distance;
                    }
                }
            }
        }
        if (!best.isEmpty())
            return best;
        chain = index->inherits + chain;
    }
    for (const QString& folder : pixmapFolders) {
        for (const QString& suffix : QStringList {QString()} + iconSuffixes) {
            const QString candidate = folder + u'/' + icon + suffix;
            if (QFileInfo(candidate).isFile())
                return candidate;
        }
    }
    return {};
}

QImage IconTheme::load(const QString& file, int size)
{
    QImageReader reader(file);
    ImageFile::useNamedFormat(reader);
    const QSize natural = reader.size();
    // A drawing is drawn at the size asked, a larger picture scaled down to it.
    const bool vector = reader.format() == "svg";
    if (natural.isValid() && (vector || natural.width() > size || natural.height() > size))
        reader.setScaledSize(natural.scaled(size, size, Qt::KeepAspectRatio));
    else if (!natural.isValid())
        reader.setScaledSize(QSize(size, size));
    return reader.read();
}

} // namespace platform
