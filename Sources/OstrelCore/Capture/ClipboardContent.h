#pragma once

#include "OstrelCore/Capture/ClipboardKind.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <variant>

namespace ostrel {

// One captured clipboard content: a text, a link, PNG image bytes or file paths (in pasteboard
// order). Equal copies have the same hash.
class ClipboardContent {
public:
    static ClipboardContent text(QString text) { return {ClipboardKind::text, std::move(text)}; }
    static ClipboardContent link(QString link) { return {ClipboardKind::link, std::move(link)}; }
    static ClipboardContent image(QByteArray png) { return {ClipboardKind::image, std::move(png)}; }
    static ClipboardContent files(QStringList paths) { return {ClipboardKind::file, std::move(paths)}; }

    ClipboardKind kind() const { return m_kind; }
    // The text of a text or a link.
    QString string() const;
    QByteArray imageData() const;
    QStringList filePaths() const;

    // SHA-256 in lower-case hexadecimal of the content behind its kind's tag ("t:", "l:", "i:",
    // "f:" with the paths joined by line feeds), always over the whole content.
    QString hash() const;

    bool operator==(const ClipboardContent&) const = default;

private:
    using Payload = std::variant<QString, QByteArray, QStringList>;
    ClipboardContent(ClipboardKind kind, Payload payload)
        : m_kind(kind)
        , m_payload(std::move(payload))
    {
    }

    ClipboardKind m_kind;
    Payload m_payload;
};

} // namespace ostrel
