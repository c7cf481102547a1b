#include "OstrelCore/Models/ClipboardContent.h"

#include <QCryptographicHash>

namespace ostrel {

namespace {

template <typename T>
T payloadOf(const std::variant<QString, QByteArray, QStringList>& payload)
{
    const T* value = std::get_if<T>(&payload);
    return value ? *value : T();
}

} // namespace

QString ClipboardContent::string() const
{
    return payloadOf<QString>(m_payload);
}

QByteArray ClipboardContent::imageData() const
{
    return payloadOf<QByteArray>(m_payload);
}

QStringList ClipboardContent::filePaths() const
{
    return payloadOf<QStringList>(m_payload);
}

QString ClipboardContent::hash() const
{
    QByteArray tagged;
    switch (m_kind) {
    case ClipboardKind::text:
        tagged = "t:" + string().toUtf8();
        break;
    case ClipboardKind::link:
        tagged = "l:" + string().toUtf8();
        break;
    case ClipboardKind::image:
        tagged = "i:" + imageData();
        break;
    case ClipboardKind::file:
        tagged = "f:" + filePaths().join(u'\n').toUtf8();
        break;
    }
    return QString::fromLatin1(QCryptographicHash::hash(tagged, QCryptographicHash::Sha256).toHex());
}

} // namespace ostrel
