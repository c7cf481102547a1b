#include "OstrelCore/Capture/ClipboardContent.h"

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
    // Tag and content are fed in turn, so that a large image is not copied to be hashed.
    QCryptographicHash sha(QCryptographicHash::Sha256);
    switch (m_kind) {
    case ClipboardKind::text:
        sha.addData("t:");
        sha.addData(string().toUtf8());
        break;
    case ClipboardKind::link:
        sha.addData("l:");
        sha.addData(string().toUtf8());
        break;
    case ClipboardKind::image:
        sha.addData("i:");
        sha.addData(std::get<QByteArray>(m_payload));
        break;
    case ClipboardKind::file:
        sha.addData("f:");
        sha.addData(filePaths().join(u'\n').toUtf8());
        break;
    }
    return QString::fromLatin1(sha.result().toHex());
}

} // namespace ostrel
