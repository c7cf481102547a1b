#include "Platform/Linux/X11Pasteboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QThread>

namespace platform {

namespace {

// A picture whose other image types are offered without decoding it: Qt encodes one of them only
// when a reader asks for it, from the image decoded then, once.
class PictureMimeData final : public QMimeData {
public:
    explicit PictureMimeData(QByteArray png)
        : m_png(std::move(png))
    {
    }
    QStringList formats() const override
    {
        QStringList types = QMimeData::formats();
        if (!types.contains(imageType))
            types.append(imageType);
        return types;
    }
    bool hasFormat(const QString& type) const override { return type == imageType || QMimeData::hasFormat(type); }

protected:
    QVariant retrieveData(const QString& type, QMetaType wanted) const override
    {
        if (type != imageType)
            return QMimeData::retrieveData(type, wanted);
        if (m_image.isNull())
            m_image = QImage::fromData(m_png, "PNG");
        return m_image;
    }

private:
    // Qt's own type for an image it converts to any type it can write.
    static inline const QString imageType = QStringLiteral("application/x-qt-image");
    QByteArray m_png;
    mutable QImage m_image;
};

} // namespace

X11Pasteboard::X11Pasteboard(qsizetype sizeLimit, QObject* parent)
    : QObject(parent)
    , m_sizeLimit(sizeLimit)
    , m_reader(sizeLimit)
{
    connect(QGuiApplication::clipboard(), &QClipboard::changed, this, [this](QClipboard::Mode mode) {
        if (mode == QClipboard::Clipboard)
            ++m_changeCount;
    });
}

bool X11Pasteboard::readableAtOnce() const
{
    // Asking ourselves over X would wait on the very thread that must answer.
    return QThread::currentThread() == thread() && QGuiApplication::clipboard()->ownsClipboard();
}

QStringList X11Pasteboard::types() const
{
    if (readableAtOnce()) {
        const QMimeData* contents = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
        return contents ? contents->formats() : QStringList();
    }
    return mimeTypes(m_reader.targets());
}

std::optional<QByteArray> X11Pasteboard::data(const QString& type) const
{
    if (readableAtOnce()) {
        const QMimeData* contents = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
        if (!contents || !contents->hasFormat(type))
            return std::nullopt;
        QByteArray bytes = contents->data(type);
        if (bytes.size() > m_sizeLimit)
            return std::nullopt;
        return bytes;
    }
    // Only the best target on offer is asked: the others hold the same content.
    const QStringList offered = m_reader.targets();
    for (const QString& target : targetsFor(type)) {
        if (!offered.contains(target))
            continue;
        std::optional<QByteArray> bytes = m_reader.data(target);
        if (bytes && target == QLatin1String("STRING"))
            bytes = QString::fromLatin1(*bytes).toUtf8();
        return bytes;
    }
    return std::nullopt;
}

QStringList X11Pasteboard::mimeTypes(const QStringList& targets)
{
    static const QStringList protocol {QStringLiteral("TARGETS"), QStringLiteral("MULTIPLE"),
        QStringLiteral("TIMESTAMP"), QStringLiteral("SAVE_TARGETS"), QStringLiteral("DELETE"), QStringLiteral("INCR"),
        QStringLiteral("TEXT"), QStringLiteral("COMPOUND_TEXT")};
    QStringList types;
    const auto add = [&](const QString& type) {
        if (!types.contains(type))
            types.append(type);
    };
    for (const QString& target : targets) {
        if (target == QLatin1String("UTF8_STRING")) {
            add(QStringLiteral("text/plain;charset=utf-8"));
            add(QStringLiteral("text/plain"));
        } else if (target == QLatin1String("STRING")) {
            add(QStringLiteral("text/plain"));
        } else if (!protocol.contains(target)) {
            add(target);
        }
    }
    return types;
}

QStringList X11Pasteboard::targetsFor(const QString& type)
{
    if (type == QLatin1String("text/plain;charset=utf-8"))
        return {type, QStringLiteral("UTF8_STRING")};
    if (type == QLatin1String("text/plain"))
        return {
            QStringLiteral("UTF8_STRING"), QStringLiteral("text/plain;charset=utf-8"), type, QStringLiteral("STRING")};
    return {type};
}

void X11Pasteboard::write(const PasteboardItem& item, bool markAsOwn)
{
    auto* contents = !item.png.isEmpty() && item.otherImageTypes ? new PictureMimeData(item.png) : new QMimeData;
    for (auto it = item.data.cbegin(); it != item.data.cend(); ++it)
        contents->setData(it.key(), it.value());
    if (item.text)
        contents->setText(*item.text);
    if (!item.fileUrls.isEmpty()) {
        contents->setUrls(item.fileUrls);
        // GNOME's file manager pastes files only from its own list.
        QByteArray copied("copy");
        for (const QUrl& url : item.fileUrls)
            copied += '\n' + url.toEncoded();
        contents->setData(QStringLiteral("x-special/gnome-copied-files"), copied);
    }
    if (!item.png.isEmpty())
        contents->setData(QStringLiteral("image/png"), item.png);
    if (markAsOwn)
        contents->setData(QLatin1String(ownPasteboardType), QByteArray());
    QGuiApplication::clipboard()->setMimeData(contents, QClipboard::Clipboard);
}

void X11Pasteboard::clear()
{
    QGuiApplication::clipboard()->clear(QClipboard::Clipboard);
}

} // namespace platform
