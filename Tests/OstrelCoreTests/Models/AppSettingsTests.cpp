#include "OstrelCore/Models/AppSettings.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace ostrel;
using namespace Qt::StringLiterals;

namespace {

QJsonObject documentOf(const AppSettings& settings)
{
    return QJsonDocument::fromJson(settings.encode()).object();
}

QByteArray bytes(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

AppSettings changed()
{
    AppSettings s;
    s.userName = u"Ada Lovelace"_s;
    s.awayMinutes = 10;
    s.talkHoldSeconds = 0.75;
    s.tourCompleted = {TourStep::copy, TourStep::clipboardShortcut};
    s.clipboardShortcut = ClipboardShortcut::controlOptionV;
    s.talkKey = TalkKey::rightOption;
    s.aiProvider = AIProvider::openRouter;
    s.dictionaryWords = {u"Tavrin"_s, u"Kubernetes"_s};
    s.toneByApp = {{u"email"_s, u"casual"_s}};
    s.snippets = {{u"my address"_s, u"12 Example Street"_s}};
    s.speechLanguage = SpeechLanguage::hinglish;
    s.hinglishOutput = HinglishOutput::mixed;
    s.learnedFixes = {{u"tavern"_s, u"Tavrin"_s}};
    s.fixCounts = {{u"tavern→Tavrin"_s, 3}};
    s.emailApp = EmailApp::outlook;
    s.notificationExcludedApps = {u"Slack"_s};
    s.historyDays = 7;
    return s;
}

} // namespace

TEST(AppSettings, EncodesEveryFieldUnderItsNameAndReadsItBack)
{
    const QJsonObject defaults = documentOf(AppSettings::defaults());
    EXPECT_EQ(defaults.size(), 55);
    EXPECT_EQ(defaults.value("talkKey"), "right_opt");
    EXPECT_EQ(defaults.value("clipboardShortcut"), "opt_cmd_v");
    EXPECT_EQ(defaults.value("aiProvider"), "none");
    EXPECT_EQ(defaults.value("dailyRecapMinute"), 1080);
    EXPECT_EQ(AppSettings::decode(AppSettings::defaults().encode()), AppSettings::defaults());
    EXPECT_EQ(AppSettings {}, AppSettings::defaults());

    const AppSettings s = changed();
    const QJsonObject document = documentOf(s);
    EXPECT_EQ(document.value("tourCompleted"), (QJsonArray {u"copy"_s, u"clipboard_shortcut"_s}));
    EXPECT_EQ(document.value("snippets")[0]["trigger"], "my address");
    EXPECT_EQ(document.value("fixCounts")["tavern→Tavrin"], 3);
    EXPECT_EQ(AppSettings::decode(s.encode()), s);
    EXPECT_EQ(qHash(AppSettings::decode(s.encode())), qHash(s));
}

TEST(AppSettings, AnyFieldThatDiffersMakesRecordsUnequal)
{
    AppSettings reordered = changed();
    reordered.tourCompleted = {TourStep::clipboardShortcut, TourStep::copy};
    EXPECT_NE(reordered, changed());
    AppSettings last = changed();
    last.historyDays = 8;
    EXPECT_NE(last, changed());
}

// One value that does not read as its field's type falls back to that field's default; every
// other stored value is kept.
TEST(AppSettings, AFieldThatDoesNotDecodeFallsBackAloneToItsDefault)
{
    struct Case {
        const char* key;
        QJsonValue stored;
    };
    const Case cases[] = {
        {"breakAfterMinutes", u"90"_s},
        {"breakAfterMinutes", 90.5},
        {"breakAfterMinutes", QJsonValue::Null},
        {"welcomeCompleted", 1},
        {"userName", 42},
        {"talkHoldSeconds", u"1.5"_s},
        {"talkKey", u"Right_Opt"_s},
        {"talkKey", u"right_opt_extra"_s},
        {"clipboardShortcut", u"doubleCommandV"_s},
        {"aiProvider", u"mistral"_s},
        {"tourCompleted", QJsonArray {u"copy"_s, u"dance"_s}},
        {"tourCompleted", u"copy"_s},
        {"toneByApp", QJsonObject {{u"email"_s, 3}}},
        {"fixCounts", QJsonObject {{u"a→b"_s, 1.5}}},
        {"snippets", QJsonArray {QJsonObject {{u"trigger"_s, u"x"_s}}}},
        {"dictionaryWords", QJsonArray {u"fine"_s, QJsonValue::Null}},
        {"emailApp", QJsonValue::Null},
    };
    const AppSettings stored = changed();
    for (const Case& c : cases) {
        QJsonObject document = documentOf(stored);
        document.insert(QLatin1String(c.key), c.stored);
        const AppSettings read = AppSettings::decode(bytes(document));

        // Exactly the broken field differs from what was stored, and it holds its default.
        QJsonObject expected = documentOf(stored);
        expected.insert(QLatin1String(c.key), documentOf(AppSettings::defaults()).value(QLatin1String(c.key)));
        EXPECT_EQ(documentOf(read), expected)
            << c.key << " = " << QJsonDocument(QJsonArray {c.stored}).toJson().constData();
    }
}

TEST(AppSettings, MissingKeysTakeTheirDefaultsAndUnknownKeysAreIgnored)
{
    // A document from a build that knew fewer fields, and one from a build that knew more.
    const AppSettings older = AppSettings::decode(R"({"userName":"Ada","awayMinutes":12})");
    AppSettings expected;
    expected.userName = u"Ada"_s;
    expected.awayMinutes = 12;
    EXPECT_EQ(older, expected);
    // A stored talk key stays the user's choice, even one this desktop cannot deliver.
    EXPECT_EQ(AppSettings::decode(R"({"talkKey":"fn"})").talkKey, TalkKey::fn);

    QJsonObject newer = documentOf(changed());
    newer.insert(u"futureSetting"_s, true);
    newer.insert(u"talkKeys"_s, u"fn"_s);
    EXPECT_EQ(AppSettings::decode(bytes(newer)), changed());
}

TEST(AppSettings, AnythingButAJSONObjectGivesTheDefaults)
{
    for (const QByteArray& data : {QByteArray(), QByteArray("[]"), QByteArray("not json"), QByteArray("42"),
             QByteArray(R"({"userName":"Ada")")}) {
        EXPECT_EQ(AppSettings::decode(data), AppSettings::defaults()) << data.constData();
    }
}

TEST(AppSettings, FirstNameIsTheFirstWordAfterTrimming)
{
    const std::pair<QString, QString> cases[] = {
        {u"  Ada Lovelace "_s, u"Ada"_s},
        {u""_s, u""_s},
        {u"   "_s, u""_s},
        {u"\tGrace\u00A0 Hopper"_s, u"Grace\u00A0"_s},
        {u"\nAlan"_s, u"\nAlan"_s},
    };
    for (const auto& [name, first] : cases) {
        AppSettings s;
        s.userName = name;
        EXPECT_EQ(s.firstName(), first) << name.toStdString();
    }
}

TEST(AppSettings, ToneComesFromTheMapOrTheKindsUsualTone)
{
    struct Case {
        QMap<QString, QString> map;
        AppKind kind;
        ToneStyle tone;
    };
    const Case cases[] = {
        {{}, AppKind::messaging, ToneStyle::casual},
        {{}, AppKind::documents, ToneStyle::formal},
        {{{u"messaging"_s, u"very_casual"_s}}, AppKind::messaging, ToneStyle::veryCasual},
        {{{u"email"_s, u"shouty"_s}}, AppKind::email, ToneStyle::formal},
        {{{u"email"_s, u"casual"_s}}, AppKind::other, ToneStyle::formal},
        {{{u"other"_s, u"casual"_s}}, AppKind::other, ToneStyle::casual},
    };
    for (const Case& c : cases) {
        AppSettings s;
        s.toneByApp = c.map;
        EXPECT_EQ(s.tone(c.kind), c.tone) << toString(c.kind).toStdString();
    }
}

TEST(AppSettings, FieldEnumerationsReadOnlyTheirExactTexts)
{
    EXPECT_EQ(fromString<TalkKey>(u"right_opt"_s), TalkKey::rightOption);
    EXPECT_EQ(fromString<TalkKey>(u"Right_opt"_s), std::nullopt);
    EXPECT_EQ(fromString<TalkKey>(u"fnx"_s), std::nullopt);
    EXPECT_EQ(fromString<TourStep>(u"clipboardShortcut"_s), std::nullopt);
    EXPECT_EQ(fromString<TourStep>(u"clipboard_shortcut"_s), TourStep::clipboardShortcut);
    EXPECT_EQ(fromString<ClipboardShortcut>(u"ctrl_opt_v"_s), ClipboardShortcut::controlOptionV);
    EXPECT_EQ(fromString<EmailApp>(u"gmail"_s), EmailApp::gmail);
    EXPECT_EQ(toString(TalkKey::rightCommand), u"right_cmd"_s);
    EXPECT_EQ(toString(ClipboardShortcut::optionCommandV), u"opt_cmd_v"_s);

    EXPECT_EQ(allCases<TourStep>,
        (std::array {TourStep::screenshot, TourStep::copy, TourStep::clipboardShortcut, TourStep::teleprompter}));
    EXPECT_EQ(label(ClipboardShortcut::doubleCommandV).count(u' '), 1);
    for (ClipboardShortcut shortcut : allCases<ClipboardShortcut>) {
        if (shortcut != ClipboardShortcut::doubleCommandV) {
            EXPECT_FALSE(label(shortcut).contains(u' ')) << toString(shortcut).toStdString();
        }
    }
    EXPECT_EQ(label(EmailApp::mail), u"Mail app (your default)"_s);
}
