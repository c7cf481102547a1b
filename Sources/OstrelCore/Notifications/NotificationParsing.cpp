#include "OstrelCore/Notifications/NotificationParsing.h"

#include "OstrelCore/Support/Trim.h"

#include <QRegularExpression>

namespace ostrel {

namespace {

const QString spacesAndTabs = QStringLiteral(" \t");

const char* const codeKeywords[]
    = {"code", "otp", "verification", "verify", "passcode", "one-time", "one time", "pin", "2fa", "login"};

bool isYear(const QString& match)
{
    if (match.size() != 4)
        return false;
    for (const QChar c : match) {
        if (c < u'0' || c > u'9')
            return false;
    }
    const int value = match.toInt();
    return value >= 1900 && value <= 2100;
}

} // namespace

QString NotificationParsing::appName(const CapturedBanner& banner)
{
    std::optional<QString> firstText;
    for (const auto* text : {&banner.title, &banner.subtitle, &banner.body}) {
        if (*text && !(*text)->isEmpty()) {
            firstText = **text;
            break;
        }
    }
    // The summary reads "<application>, <title>, …"; finding the title keeps a name that itself
    // holds a comma whole.
    if (firstText) {
        const qsizetype at = banner.summary.indexOf(QStringLiteral(", ") + *firstText);
        if (at >= 0) {
            const QString name = Trim::characters(QStringView(banner.summary).first(at), spacesAndTabs);
            if (!name.isEmpty())
                return name;
        }
    }
    const QStringList pieces = banner.summary.split(u',', Qt::SkipEmptyParts);
    if (!pieces.isEmpty()) {
        const QString name = Trim::characters(pieces.first(), spacesAndTabs);
        if (!name.isEmpty())
            return name;
    }
    return QStringLiteral("Notification");
}

QString NotificationParsing::dedupKey(const CapturedBanner& banner, const QString& appName, const QDateTime& at)
{
    if (banner.identifier && !banner.identifier->isEmpty())
        return QStringLiteral("id:") + *banner.identifier;
    // Integer division truncates toward zero, as the key's minute count requires.
    const qint64 minutes = at.toMSecsSinceEpoch() / 60000;
    return QStringLiteral("text:%1|%2|%3|%4")
        .arg(appName, banner.title.value_or(QString()), banner.body.value_or(QString()), QString::number(minutes));
}

std::optional<QString> NotificationParsing::verificationCode(const QString& text)
{
    const QString lower = text.toLower();
    bool mentionsCode = false;
    for (const char* keyword : codeKeywords)
        mentionsCode = mentionsCode || lower.contains(QLatin1String(keyword));
    if (!mentionsCode)
        return std::nullopt;

    // Digits that stand alone: not glued to further digits by separators, as in decimals, dates
    // or grouped numbers. Unicode properties make \d accept every script's decimal digits.
    static const QRegularExpression code(
        QStringLiteral(R"((?<![\d.,:/-])\d{4,8}(?![\d.,:/-]*\d))"), QRegularExpression::UseUnicodePropertiesOption);
    if (!code.isValid())
        return std::nullopt;
    for (auto it = code.globalMatch(text); it.hasNext();) {
        const QString match = it.next().captured();
        if (!isYear(match))
            return match;
    }
    return std::nullopt;
}

} // namespace ostrel
