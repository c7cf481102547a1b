#pragma once

#include "OstrelCore/Models/EmailApp.h"

#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace ostrel {

// Where a drafted email opens for each mail target, and how its browser tab is found again.
struct ComposeLink {
    // A "mailto" link or the web compose page, every query value strictly encoded. The address
    // goes into its own field only: it can never add a query item or another recipient field.
    static QUrl of(EmailApp client, const std::optional<QString>& address, const QString& subject, const QString& body);
    // Texts a compose tab's title shows; none for the mail application.
    static QStringList needles(EmailApp client);
    // The short name outcome titles use.
    static QString clientName(EmailApp client);
};

} // namespace ostrel
