#include "Ostrel/Infrastructure/FileSystem/ThumbnailCache.h"

#include <QGuiApplication>

#include <algorithm>
#include <cmath>

namespace ostrel {

struct ThumbnailCache::Entry {
    viewkit::Observable<std::optional<platform::Thumbnail>, viewkit::Notify::always> picture;
    // When it was last asked for, for the order in which pictures are let go.
    quint64 asked = 0;
};

ThumbnailCache::ThumbnailCache(
    std::function<platform::Thumbnails&()> thumbnailer, qsizetype budgetBytes, QObject* parent)
    : QObject(parent)
    , m_thumbnailer(std::move(thumbnailer))
    , m_budget(budgetBytes)
{
}

ThumbnailCache::~ThumbnailCache() = default;

QSize ThumbnailCache::pixels(QSizeF points)
{
    const double ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    return {int(std::ceil(points.width() * ratio)), int(std::ceil(points.height() * ratio))};
}

std::optional<platform::Thumbnail> ThumbnailCache::picture(
    const QString& path, QSizeF points, Qt::AspectRatioMode aspect)
{
    const Key key {path, pixels(points), aspect};
    std::shared_ptr<Entry>& entry = m_entries[key];
    if (!entry) {
        entry = std::make_shared<Entry>();
        m_thumbnailer().request(path, key.pixels, aspect, this,
            [this, key](const platform::Thumbnail& thumbnail) { made(key, thumbnail); });
    }
    entry->asked = ++m_asks;
    return entry->picture.get();
}

void ThumbnailCache::made(const Key& key, const platform::Thumbnail& thumbnail)
{
    const std::shared_ptr<Entry> entry = m_entries.value(key);
    if (!entry)
        return;
    m_bytes += thumbnail.image.sizeInBytes();
    entry->picture = thumbnail;
    trim();
}

void ThumbnailCache::trim()
{
    while (m_bytes > m_budget) {
        const auto oldest = std::min_element(m_entries.cbegin(), m_entries.cend(), [](const auto& a, const auto& b) {
            // Pictures still being made are not counted and stay.
            const bool aMade = a->picture.untracked().has_value();
            const bool bMade = b->picture.untracked().has_value();
            return aMade != bMade ? aMade : a->asked < b->asked;
        });
        if (oldest == m_entries.cend() || !(*oldest)->picture.untracked())
            return;
        m_bytes -= (*oldest)->picture.untracked()->image.sizeInBytes();
        m_entries.erase(oldest);
    }
}

} // namespace ostrel
