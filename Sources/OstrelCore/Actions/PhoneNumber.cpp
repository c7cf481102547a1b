#include "OstrelCore/Actions/PhoneNumber.h"

#include "OstrelCore/Support/Trim.h"

namespace ostrel {

const QHash<QString, QString>& PhoneNumber::countryCodes()
{
    static const QHash<QString, QString> table {
        {QStringLiteral("IN"), QStringLiteral("91")},
        {QStringLiteral("US"), QStringLiteral("1")},
        {QStringLiteral("CA"), QStringLiteral("1")},
        {QStringLiteral("GB"), QStringLiteral("44")},
        {QStringLiteral("AE"), QStringLiteral("971")},
        {QStringLiteral("AU"), QStringLiteral("61")},
        {QStringLiteral("SG"), QStringLiteral("65")},
        {QStringLiteral("DE"), QStringLiteral("49")},
        {QStringLiteral("FR"), QStringLiteral("33")},
        {QStringLiteral("SA"), QStringLiteral("966")},
        {QStringLiteral("NP"), QStringLiteral("977")},
        {QStringLiteral("BD"), QStringLiteral("880")},
        {QStringLiteral("PK"), QStringLiteral("92")},
    };
    return table;
}

std::optional<QString> PhoneNumber::whatsappDigits(const QString& number, const std::optional<QString>& region)
{
    QString digits;
    for (const char32_t codePoint : number.toUcs4()) {
        if (QChar::category(codePoint) == QChar::Number_DecimalDigit)
            digits += QChar(u'0' + QChar::digitValue(codePoint));
    }
    if (digits.size() < 7)
        return std::nullopt;
    if (Trim::spacesAndTabs(number).startsWith(QLatin1Char('+')))
        return digits;
    if (digits.startsWith(QStringLiteral("00")))
        return digits.mid(2);
    const auto code = region ? countryCodes().constFind(*region) : countryCodes().cend();
    if (code == countryCodes().cend())
        return digits;
    if (digits.size() == 11 && digits.startsWith(QLatin1Char('0')))
        return *code + digits.mid(1);
    if (digits.size() == 10) {
        if (*code == QLatin1String("1") && digits.startsWith(QLatin1Char('1')))
            return digits;
        return *code + digits;
    }
    return digits;
}

} // namespace ostrel
