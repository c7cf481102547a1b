#pragma once

#include "Observation/Observable.h"
#include "Platform/Thumbnails.h"

#include <QHash>
#include <QObject>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace ostrel {

// The pictures of files that views show (shelf items, screenshots, copied images): each made once
// by the desktop's thumbnailer, off the main thread, at the size it is shown in pixels, and kept
// while the pictures fit in the budget, the least recently asked for going first. A view asks in
// its body and is drawn again when the picture comes. Main thread only.
class ThumbnailCache : public QObject {
public:
    static constexpr qsizetype defaultBudgetBytes = 48 * 1024 * 1024;

    // The thumbnailer is asked for when the first picture is.
    explicit ThumbnailCache(std::function<platform::Thumbnails&()> thumbnailer,
        qsizetype budgetBytes = defaultBudgetBytes, QObject* parent = nullptr);
    ~ThumbnailCache() override;

    // The picture of `path` for `points` on this screen, covering them or fitting in them; none
    // until it is made. A file that is gone has a null image.
    std::optional<platform::Thumbnail> picture(const QString& path, QSizeF points, Qt::AspectRatioMode aspect);

    // `points` in the pixels of the densest screen.
    static QSize pixels(QSizeF points);

private:
    struct Entry;
    struct Key {
        QString path;
        QSize pixels;
        Qt::AspectRatioMode aspect;
        bool operator==(const Key&) const = default;
        friend size_t qHash(const Key& key, size_t seed = 0)
        {
            return qHashMulti(seed, key.path, key.pixels.width(), key.pixels.height(), int(key.aspect));
        }
    };

    void made(const Key& key, const platform::Thumbnail& thumbnail);
    void trim();

    std::function<platform::Thumbnails&()> m_thumbnailer;
    const qsizetype m_budget;
    QHash<Key, std::shared_ptr<Entry>> m_entries;
    qsizetype m_bytes = 0;
    quint64 m_asks = 0;
};

} // namespace ostrel
