#pragma once

#include "Platform/Pasteboard.h"

#include <QObject>

namespace platform {

// The X11 CLIPBOARD selection through QClipboard. Qt learns of every change of the selection's
// owner from XFixes and says so with QClipboard::changed, which moves the count; contents are
// transferred only when read.
class X11Pasteboard final : public QObject, public Pasteboard {
    Q_OBJECT
public:
    explicit X11Pasteboard(qsizetype sizeLimit = defaultSizeLimit, QObject* parent = nullptr);

    qint64 changeCount() const override { return m_changeCount; }
    QStringList types() const override;
    std::optional<QByteArray> data(const QString& type) const override;
    void write(const PasteboardItem& item, bool markAsOwn = true) override;
    void clear() override;

private:
    qsizetype m_sizeLimit;
    qint64 m_changeCount = 0;
};

} // namespace platform
