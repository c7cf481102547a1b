#pragma once

#include "Platform/Pasteboard.h"

#include <atomic>

namespace platform {

// An in-memory clipboard. `copyFromElsewhere` plays another program's copy; `dataReads` counts
// the transfers a real clipboard would make.
class FakePasteboard final : public Pasteboard {
public:
    explicit FakePasteboard(qsizetype sizeLimit = defaultSizeLimit);

    qint64 changeCount() const override { return m_changeCount; }
    // Its contents are in memory.
    bool readableAtOnce() const override { return true; }
    QStringList types() const override { return m_contents.keys(); }
    std::optional<QByteArray> data(const QString& type) const override;
    void write(const PasteboardItem& item, bool markAsOwn = true) override;
    void clear() override;

    void copyFromElsewhere(const QMap<QString, QByteArray>& contents);
    int dataReads() const { return m_dataReads; }

private:
    qsizetype m_sizeLimit;
    qint64 m_changeCount = 0;
    QMap<QString, QByteArray> m_contents;
    mutable std::atomic<int> m_dataReads = 0;
};

} // namespace platform
