#include "OstrelCore/DesignSystem/AppLogos.h"

#include "OstrelCore/Support/Trim.h"

#include <QList>

namespace ostrel {

const std::vector<std::pair<QString, QStringList>>& AppLogos::aliases()
{
    static const std::vector<std::pair<QString, QStringList>> table = {
        {QStringLiteral("gmail"), {QStringLiteral("Gmail"), QStringLiteral("Google Mail")}},
        {QStringLiteral("google"),
            {QStringLiteral("Google"), QStringLiteral("Google Search"), QStringLiteral("Google App")}},
        {QStringLiteral("googlemaps"), {QStringLiteral("Google Maps"), QStringLiteral("GMaps")}},
        {QStringLiteral("youtube"), {QStringLiteral("YouTube"), QStringLiteral("YT")}},
        {QStringLiteral("youtubemusic"), {QStringLiteral("YouTube Music"), QStringLiteral("YT Music")}},
        {QStringLiteral("googledrive"), {QStringLiteral("Google Drive"), QStringLiteral("Drive")}},
        {QStringLiteral("googlecalendar"), {QStringLiteral("Google Calendar"), QStringLiteral("GCal")}},
        {QStringLiteral("googlemeet"), {QStringLiteral("Google Meet"), QStringLiteral("Meet")}},
        {QStringLiteral("googlephotos"), {QStringLiteral("Google Photos")}},
        {QStringLiteral("googlepay"),
            {QStringLiteral("Google Pay"), QStringLiteral("GPay"), QStringLiteral("G Pay"), QStringLiteral("Tez")}},
        {QStringLiteral("googlechat"), {QStringLiteral("Google Chat"), QStringLiteral("Hangouts Chat")}},
        {QStringLiteral("googlekeep"),
            {QStringLiteral("Google Keep"), QStringLiteral("Keep Notes"), QStringLiteral("Keep")}},
        {QStringLiteral("googledocs"), {QStringLiteral("Google Docs"), QStringLiteral("Docs")}},
        {QStringLiteral("googlesheets"), {QStringLiteral("Google Sheets"), QStringLiteral("Sheets")}},
        {QStringLiteral("gemini"), {QStringLiteral("Gemini"), QStringLiteral("Google Gemini"), QStringLiteral("Bard")}},
        {QStringLiteral("whatsapp"), {QStringLiteral("WhatsApp"), QStringLiteral("WhatsApp Messenger")}},
        {QStringLiteral("whatsappbusiness"), {QStringLiteral("WhatsApp Business"), QStringLiteral("WA Business")}},
        {QStringLiteral("instagram"), {QStringLiteral("Instagram"), QStringLiteral("Insta"), QStringLiteral("IG")}},
        {QStringLiteral("threads"), {QStringLiteral("Threads")}},
        {QStringLiteral("facebook"), {QStringLiteral("Facebook"), QStringLiteral("FB")}},
        {QStringLiteral("messenger"),
            {QStringLiteral("Messenger"), QStringLiteral("Facebook Messenger"), QStringLiteral("FB Messenger")}},
        {QStringLiteral("snapchat"), {QStringLiteral("Snapchat"), QStringLiteral("Snap")}},
        {QStringLiteral("telegram"), {QStringLiteral("Telegram"), QStringLiteral("Telegram Messenger")}},
        {QStringLiteral("signal"), {QStringLiteral("Signal"), QStringLiteral("Signal Messenger")}},
        {QStringLiteral("x"),
            {QStringLiteral("X"), QStringLiteral("Twitter"), QStringLiteral("X (Twitter)"),
                QStringLiteral("X Twitter")}},
        {QStringLiteral("reddit"), {QStringLiteral("Reddit")}},
        {QStringLiteral("linkedin"), {QStringLiteral("LinkedIn")}},
        {QStringLiteral("pinterest"), {QStringLiteral("Pinterest")}},
        {QStringLiteral("discord"), {QStringLiteral("Discord")}},
        {QStringLiteral("truecaller"), {QStringLiteral("Truecaller")}},
        {QStringLiteral("tinder"), {QStringLiteral("Tinder")}},
        {QStringLiteral("bumble"), {QStringLiteral("Bumble")}},
        {QStringLiteral("slack"), {QStringLiteral("Slack")}},
        {QStringLiteral("zoom"),
            {QStringLiteral("Zoom"), QStringLiteral("Zoom Workplace"), QStringLiteral("Zoom Meetings"),
                QStringLiteral("zoom.us")}},
        {QStringLiteral("teams"),
            {QStringLiteral("Teams"), QStringLiteral("Microsoft Teams"), QStringLiteral("MS Teams")}},
        {QStringLiteral("outlook"), {QStringLiteral("Outlook"), QStringLiteral("Microsoft Outlook")}},
        {QStringLiteral("notion"), {QStringLiteral("Notion")}},
        {QStringLiteral("chatgpt"), {QStringLiteral("ChatGPT"), QStringLiteral("OpenAI")}},
        {QStringLiteral("phonepe"), {QStringLiteral("PhonePe")}},
        {QStringLiteral("phonepeshare"),
            {QStringLiteral("PhonePe Invest"), QStringLiteral("Share.Market"), QStringLiteral("Share Market")}},
        {QStringLiteral("paytm"), {QStringLiteral("Paytm")}},
        {QStringLiteral("paytmmoney"), {QStringLiteral("Paytm Money")}},
        {QStringLiteral("cred"), {QStringLiteral("CRED")}},
        {QStringLiteral("navi"), {QStringLiteral("Navi"), QStringLiteral("Navi UPI")}},
        {QStringLiteral("bhim"), {QStringLiteral("BHIM"), QStringLiteral("BHIM UPI")}},
        {QStringLiteral("mobikwik"), {QStringLiteral("MobiKwik")}},
        {QStringLiteral("groww"), {QStringLiteral("Groww"), QStringLiteral("Grow")}},
        {QStringLiteral("kite"),
            {QStringLiteral("Kite"), QStringLiteral("Zerodha"), QStringLiteral("Zerodha Kite"),
                QStringLiteral("Kite by Zerodha")}},
        {QStringLiteral("upstox"), {QStringLiteral("Upstox"), QStringLiteral("Upstox Pro")}},
        {QStringLiteral("angelone"), {QStringLiteral("Angel One"), QStringLiteral("Angel Broking")}},
        {QStringLiteral("indmoney"), {QStringLiteral("INDmoney")}},
        {QStringLiteral("hdfcbank"),
            {QStringLiteral("HDFC Bank"), QStringLiteral("HDFC"), QStringLiteral("HDFC Bank MobileBanking"),
                QStringLiteral("HDFC Bank Mobile Banking"), QStringLiteral("HDFC Mobile Banking")}},
        {QStringLiteral("icici"),
            {QStringLiteral("ICICI"), QStringLiteral("ICICI Bank"), QStringLiteral("iMobile"),
                QStringLiteral("iMobile Pay"), QStringLiteral("ICICI iMobile")}},
        {QStringLiteral("sbi"),
            {QStringLiteral("SBI"), QStringLiteral("YONO"), QStringLiteral("YONO SBI"),
                QStringLiteral("State Bank of India")}},
        {QStringLiteral("axisbank"),
            {QStringLiteral("Axis Bank"), QStringLiteral("Axis"), QStringLiteral("Axis Mobile"),
                QStringLiteral("open by Axis Bank"), QStringLiteral("Axis Bank Mobile Banking")}},
        {QStringLiteral("kotak"),
            {QStringLiteral("Kotak"), QStringLiteral("Kotak Bank"), QStringLiteral("Kotak 811"),
                QStringLiteral("Kotak811"), QStringLiteral("Kotak Mahindra Bank")}},
        {QStringLiteral("splitwise"), {QStringLiteral("Splitwise")}},
        {QStringLiteral("digilocker"), {QStringLiteral("DigiLocker")}},
        {QStringLiteral("amazon"),
            {QStringLiteral("Amazon"), QStringLiteral("Amazon Shopping"), QStringLiteral("Amazon India"),
                QStringLiteral("Amazon.in")}},
        {QStringLiteral("flipkart"), {QStringLiteral("Flipkart")}},
        {QStringLiteral("myntra"), {QStringLiteral("Myntra")}},
        {QStringLiteral("ajio"), {QStringLiteral("AJIO")}},
        {QStringLiteral("meesho"), {QStringLiteral("Meesho")}},
        {QStringLiteral("nykaa"), {QStringLiteral("Nykaa")}},
        {QStringLiteral("tataneu"), {QStringLiteral("Tata Neu")}},
        {QStringLiteral("jiomart"), {QStringLiteral("JioMart")}},
        {QStringLiteral("swiggy"), {QStringLiteral("Swiggy")}},
        {QStringLiteral("swiggyinstamart"), {QStringLiteral("Swiggy Instamart"), QStringLiteral("Instamart")}},
        {QStringLiteral("zomato"), {QStringLiteral("Zomato")}},
        {QStringLiteral("district"), {QStringLiteral("District"), QStringLiteral("District by Zomato")}},
        {QStringLiteral("zepto"), {QStringLiteral("Zepto")}},
        {QStringLiteral("blinkit"), {QStringLiteral("Blinkit"), QStringLiteral("Grofers")}},
        {QStringLiteral("bigbasket"), {QStringLiteral("BigBasket"), QStringLiteral("bb now"), QStringLiteral("bbnow")}},
        {QStringLiteral("dunzo"), {QStringLiteral("Dunzo"), QStringLiteral("Dunzo Daily")}},
        {QStringLiteral("ubereats"), {QStringLiteral("Uber Eats")}},
        {QStringLiteral("nobrokerhood"), {QStringLiteral("NoBrokerHood")}},
        {QStringLiteral("nobroker"), {QStringLiteral("NoBroker")}},
        {QStringLiteral("urbancompany"), {QStringLiteral("Urban Company"), QStringLiteral("UrbanClap")}},
        {QStringLiteral("tata1mg"), {QStringLiteral("Tata 1mg"), QStringLiteral("1mg")}},
        {QStringLiteral("pharmeasy"), {QStringLiteral("PharmEasy")}},
        {QStringLiteral("practo"), {QStringLiteral("Practo")}},
        {QStringLiteral("uber"), {QStringLiteral("Uber")}},
        {QStringLiteral("ola"), {QStringLiteral("Ola"), QStringLiteral("Ola Cabs")}},
        {QStringLiteral("rapido"), {QStringLiteral("Rapido")}},
        {QStringLiteral("irctc"), {QStringLiteral("IRCTC"), QStringLiteral("IRCTC Rail Connect")}},
        {QStringLiteral("makemytrip"), {QStringLiteral("MakeMyTrip"), QStringLiteral("MMT")}},
        {QStringLiteral("goibibo"), {QStringLiteral("Goibibo")}},
        {QStringLiteral("ixigo"), {QStringLiteral("ixigo")}},
        {QStringLiteral("cleartrip"), {QStringLiteral("Cleartrip")}},
        {QStringLiteral("netflix"), {QStringLiteral("Netflix")}},
        {QStringLiteral("primevideo"),
            {QStringLiteral("Prime Video"), QStringLiteral("Amazon Prime Video"), QStringLiteral("Amazon Prime")}},
        {QStringLiteral("jiohotstar"),
            {QStringLiteral("JioHotstar"), QStringLiteral("Hotstar"), QStringLiteral("Disney+ Hotstar"),
                QStringLiteral("Disney Hotstar"), QStringLiteral("JioCinema"), QStringLiteral("Jio Cinema")}},
        {QStringLiteral("jiotv"), {QStringLiteral("JioTV")}},
        {QStringLiteral("sonyliv"), {QStringLiteral("SonyLIV")}},
        {QStringLiteral("zee5"), {QStringLiteral("ZEE5")}},
        {QStringLiteral("spotify"), {QStringLiteral("Spotify")}},
        {QStringLiteral("amazonmusic"), {QStringLiteral("Amazon Music")}},
        {QStringLiteral("jiosaavn"), {QStringLiteral("JioSaavn"), QStringLiteral("Saavn")}},
        {QStringLiteral("gaana"), {QStringLiteral("Gaana")}},
        {QStringLiteral("bookmyshow"), {QStringLiteral("BookMyShow"), QStringLiteral("BMS")}},
        {QStringLiteral("dream11"), {QStringLiteral("Dream11")}},
        {QStringLiteral("duolingo"), {QStringLiteral("Duolingo")}},
        {QStringLiteral("airtel"),
            {QStringLiteral("Airtel"), QStringLiteral("Airtel Thanks"), QStringLiteral("Airtel App")}},
        {QStringLiteral("jio"), {QStringLiteral("Jio"), QStringLiteral("MyJio")}},
    };
    return table;
}

const QHash<QString, QString>& AppLogos::names()
{
    static const QHash<QString, QString> table = [] {
        QHash<QString, QString> byName;
        for (const auto& [key, names] : aliases()) {
            for (const QString& alias : names)
                byName.insert(normalized(alias), key);
        }
        return byName;
    }();
    return table;
}

QString AppLogos::normalized(const QString& text)
{
    // Compatibility decomposition folds full-width forms and splits accents off their letters.
    const QString folded = text.normalized(QString::NormalizationForm_KD).toCaseFolded();
    QString result;
    for (const uint scalar : folded.toUcs4()) {
        if (QChar::category(scalar) == QChar::Mark_NonSpacing)
            continue;
        if (scalar == '&') {
            result += QLatin1String("and");
            continue;
        }
        if (QChar::isLetterOrNumber(scalar) || QChar::isMark(scalar))
            result += QString::fromUcs4(reinterpret_cast<const char32_t*>(&scalar), 1);
    }
    return result;
}

std::optional<QString> AppLogos::key(const QString& name)
{
    static const QStringList separators = {QStringLiteral(":"), QStringLiteral(" - "), QStringLiteral(" – "),
        QStringLiteral(" — "), QStringLiteral(" | "), QStringLiteral(" (")};
    const QString trimmed = Trim::characters(name, u" \t");
    const auto lookUp = [](const QString& text) -> std::optional<QString> {
        const auto it = names().constFind(normalized(text));
        return it == names().cend() ? std::nullopt : std::optional<QString>(*it);
    };
    if (trimmed.isEmpty())
        return std::nullopt;
    if (const auto whole = lookUp(trimmed))
        return whole;
    for (const QString& separator : separators) {
        const qsizetype at = trimmed.indexOf(separator);
        if (at < 0)
            continue;
        if (const auto before = lookUp(trimmed.left(at)))
            return before;
    }
    return std::nullopt;
}

} // namespace ostrel
