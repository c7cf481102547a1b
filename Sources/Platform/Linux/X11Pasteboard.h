#pragma once

#include "Platform/Linux/X11SelectionReader.h"
#include "Platform/Pasteboard.h"

#include <QObject>

namespace platform {

// The X11 CLIPBOARD selection. Qt learns of every change of the selection's owner from XFixes and
// says so with QClipboard::changed, which moves the count. Another program's contents are read
// over a connection of our own, so that a worker can wait on a slow owner: each content is
// refused before it is transferred when it is over the size limit, and a small one is transferred
// once per copy. Our own contents, and writes, go through QClipboard on the main thread.
class X11Pasteboard final : public QObject, public Pasteboard {
    Q_OBJECT
public:
    explicit X11Pasteboard(qsizetype sizeLimit = defaultSizeLimit, QObject* parent = nullptr);

    qint64 changeCount() const override { return m_changeCount; }
    // On the main thread while we own the clipboard: our own contents come from QClipboard.
    bool readableAtOnce() const override;
    QStringList types() const override;
    std::optional<QByteArray> data(const QString& type) const override;
    void write(const PasteboardItem& item, bool markAsOwn = true) override;
    void clear() override;

    // The bytes of other programs' contents taken from the X server so far.
    qint64 bytesTaken() const { return m_reader.bytesTaken(); }

    // The MIME types a list of X targets offers, in order.
    static QStringList mimeTypes(const QStringList& targets);
    // The X targets that give a MIME type, best first.
    static QStringList targetsFor(const QString& type);

private:
    qsizetype m_sizeLimit;
    qint64 m_changeCount = 0;
    mutable X11SelectionReader m_reader;
};

} // namespace platform
