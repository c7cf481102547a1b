#include "OstrelCore/Actions/ComposeLink.h"

#include "OstrelCore/Actions/StrictQuery.h"

namespace ostrel {

QUrl ComposeLink::of(
    EmailApp client, const std::optional<QString>& address, const QString& subject, const QString& body)
{
    const QString to = address.value_or(QString());
    switch (client) {
    case EmailApp::mail: {
        QUrl link;
        link.setScheme(QStringLiteral("mailto"));
        // Decoded mode: a "?" or "%" in the address is encoded as data, never read as syntax.
        link.setPath(to, QUrl::DecodedMode);
        return StrictQuery::apply(link, {{QStringLiteral("subject"), subject}, {QStringLiteral("body"), body}});
    }
    case EmailApp::gmail:
        return StrictQuery::apply(QUrl(QStringLiteral("https://mail.google.com/mail/")),
            {{QStringLiteral("view"), QStringLiteral("cm")}, {QStringLiteral("fs"), QStringLiteral("1")},
                {QStringLiteral("to"), to}, {QStringLiteral("su"), subject}, {QStringLiteral("body"), body}});
    case EmailApp::outlook:
        return StrictQuery::apply(QUrl(QStringLiteral("https://outlook.office.com/mail/0/deeplink/compose")),
            {{QStringLiteral("to"), to}, {QStringLiteral("subject"), subject}, {QStringLiteral("body"), body}});
    }
    return {};
}

QStringList ComposeLink::needles(EmailApp client)
{
    switch (client) {
    case EmailApp::mail: return {};
    case EmailApp::gmail: return {QStringLiteral("Compose Mail")};
    case EmailApp::outlook: return {};
    }
    return {};
}

QString ComposeLink::clientName(EmailApp client)
{
    return caseText(client, {"Mail", "Gmail", "Outlook"});
}

} // namespace ostrel
