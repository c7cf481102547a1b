#include "Platform/Testing/FakePasteboard.h"

namespace platform {

FakePasteboard::FakePasteboard(qsizetype sizeLimit)
    : m_sizeLimit(sizeLimit)
{
}

std::optional<QByteArray> FakePasteboard::data(const QString& type) const
{
    const auto found = m_contents.constFind(type);
    if (found == m_contents.constEnd())
        return std::nullopt;
    ++m_dataReads;
    if (found->size() > m_sizeLimit)
        return std::nullopt;
    return *found;
}

void FakePasteboard::write(const PasteboardItem& item, bool markAsOwn)
{
    QMap<QString, QByteArray> contents = item.data;
    if (item.text)
        contents.insert(QStringLiteral("text/plain;charset=utf-8"), item.text->toUtf8());
    if (!item.fileUrls.isEmpty()) {
        QByteArray list;
        for (const QUrl& url : item.fileUrls)
            list += url.toEncoded() + "\r\n";
        contents.insert(QStringLiteral("text/uri-list"), list);
    }
    if (!item.png.isEmpty())
        contents.insert(QStringLiteral("image/png"), item.png);
    if (markAsOwn)
        contents.insert(QLatin1String(ownPasteboardType), QByteArray());
    copyFromElsewhere(contents);
}

void FakePasteboard::clear()
{
    copyFromElsewhere({});
}

void FakePasteboard::copyFromElsewhere(const QMap<QString, QByteArray>& contents)
{
    m_contents = contents;
    ++m_changeCount;
}

} // namespace platform
