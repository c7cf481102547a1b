// The matchers of the command grammar: each recognises one family of spoken forms.
#include "OstrelCore/Voice/VoiceCommands.h"

#include "OstrelCore/Dictation/DictationCleaner.h"
#include "OstrelCore/Support/Trim.h"

#include <QStringList>

#include <initializer_list>

namespace ostrel::VoiceCommands {

namespace {

using Patterns = std::initializer_list<const char*>;

// The groups of the first pattern of `patterns` that matches `text`.
std::optional<Groups> firstOf(Patterns patterns, const QString& text)
{
    for (const char* pattern : patterns) {
        if (std::optional<Groups> groups = match(QString::fromLatin1(pattern), text))
            return groups;
    }
    return std::nullopt;
}

// The text of a named group, if the pattern matched and the group took part.
std::optional<QString> group(const std::optional<Groups>& groups, const char* name)
{
    if (!groups)
        return std::nullopt;
    const auto found = groups->constFind(QString::fromLatin1(name));
    if (found == groups->constEnd())
        return std::nullopt;
    return *found;
}

// A message or email body as it will be sent: separators gone, dictation rules applied.
QString cleanedBody(const QString& body)
{
    return DictationCleaner::clean(Trim::characters(body, u" ,:"));
}

QString trimmedOfBlanks(const QString& text)
{
    return Trim::characters(text, u" \t");
}

qsizetype wordCount(const QString& text)
{
    return text.split(u' ', Qt::SkipEmptyParts).size();
}

// A spoken name too long or joining two things is no single target.
bool isOneName(const QString& name)
{
    return wordCount(name) <= 4 && !name.toLower().contains(QStringLiteral(" and "));
}

bool isOneOf(const QString& text, Patterns words)
{
    for (const char* word : words) {
        if (text == QLatin1String(word))
            return true;
    }
    return false;
}

// The client named by the group "client", else by "client2".
std::optional<QString> namedClient(const std::optional<Groups>& groups)
{
    if (std::optional<QString> client = group(groups, "client"))
        return client->toLower();
    if (std::optional<QString> client = group(groups, "client2"))
        return client->toLower();
    return std::nullopt;
}

} // namespace

std::optional<VoiceCommand> meeting(const QString& text)
{
    if (firstOf(
            {R"(^(?:start\s+(?:taking\s+)?|take\s+|begin\s+(?:taking\s+)?)(?:the\s+)?(?:meeting\s+notes|notes(?:\s+(?:of|for|in))?(?:\s+(?:this|the))?(?:\s+(?:meeting|call))?|notetaker|note\s+taker)$)",
                R"(^(?:record|transcribe)\s+(?:this|the|my)\s+(?:meeting|call)$)"},
            text))
        return VoiceCommand::MeetingNotes {true};
    if (firstOf(
            {R"(^(?:stop|end|finish)\s+(?:taking\s+)?(?:the\s+)?(?:meeting\s+notes|notes(?:\s+(?:of|for|in))?(?:\s+(?:this|the))?(?:\s+(?:meeting|call))?|notetaker|note\s+taker)$)",
                R"(^(?:stop|end)\s+(?:recording|transcribing)\s+(?:this|the|my)\s+(?:meeting|call)$)"},
            text))
        return VoiceCommand::MeetingNotes {false};
    return std::nullopt;
}

std::optional<VoiceCommand> cancel(const QString& text)
{
    if (firstOf(
            {R"(^(?:cancel|remove|delete|discard|clear|erase|cut|scrap|trash|throw away|get rid of|undo)\s+(?:it|this|that|the (?:message|draft|email|mail|text|whole thing))(?:\s+.*)?$)",
                R"(^i (?:don'?t|do not) (?:like|want|need) (?:it|this|that|the (?:message|draft|email))(?:.*)$)",
                R"(^(?:never ?mind|forget it|cancel|scratch that|no,? (?:cancel|delete) it)$)"},
            text))
        return VoiceCommand::CancelDraft {};
    return std::nullopt;
}

std::optional<VoiceCommand> editDraft(const QString& text)
{
    using Kind = DraftEdit::Kind;
    struct Form {
        const char* pattern;
        Kind kind;
    };
    static constexpr Form forms[] = {
        {R"(^(?:change|edit|update|replace|rewrite)\s+(?:it|this|that|the (?:message|draft|email|mail|text))\s+to\s+(?:say\s+|read\s+)?(?<body>.+)$)",
            Kind::replace},
        {R"(^(?:instead\s+)?(?:say|write)\s+(?<body>.+?)\s+instead$)", Kind::replace},
        {R"(^(?:no,?\s+)?(?:instead|rather)\s+(?:say|write)\s+(?<body>.+)$)", Kind::replace},
        {R"(^(?:also\s+)?(?:add|append|include|also say|also write|also mention|mention)\s+(?:that\s+)?(?<body>.+)$)",
            Kind::append},
    };
    // Every group below is required by its pattern: a pattern that matches decides.
    for (const Form& form : forms) {
        if (std::optional<QString> body = group(match(QString::fromLatin1(form.pattern), text), "body"))
            return VoiceCommand::EditDraft {{form.kind, cleanedBody(*body)}};
    }
    if (std::optional<QString> how = group(
            match(QStringLiteral(R"(^(?:make|rewrite|change)\s+the (?:message|draft|email|mail)\s+(?<how>.+)$)"), text),
            "how"))
        return VoiceCommand::EditDraft {{Kind::instruction, QStringLiteral("Make it ") + *how + u'.'}};
    return std::nullopt;
}

std::optional<VoiceCommand> rewrite(const QString& text)
{
    if (match(
            QStringLiteral(
                R"(^(?:fix|correct|check|clean up)\s+(?:the\s+|my\s+)?(?:grammar|spelling|spellings|this|it|that|text|selected text|the selected text|selection|typos?)(?:\s+(?:in|of)\s+(?:this|it|that|the text|my text|the selected text))?(?:\s+(?:please|for me))?$)"),
            text))
        return VoiceCommand::RewriteSelection {
            QStringLiteral("Fix grammar, spelling and punctuation. Keep the meaning, tone and language.")};
    // The groups are required by their patterns: a pattern that matches decides.
    if (std::optional<QString> how = group(
            match(
                QStringLiteral(
                    R"(^(?:rewrite|rephrase|reword|make|turn)\s+(?:this|it|that|the text|my text|the selected text|the selection)\s+(?<how>.+)$)"),
                text),
            "how"))
        return VoiceCommand::RewriteSelection {QStringLiteral("Rewrite it ") + *how + u'.'};
    if (std::optional<QString> language
        = group(match(QStringLiteral(
                          R"(^translate\s+(?:this|it|that|the text|the selected text)\s+(?:to|into)\s+(?<lang>.+)$)"),
                    text),
            "lang"))
        return VoiceCommand::RewriteSelection {
            QStringLiteral("Translate it into ") + *language + QStringLiteral(". Reply with the translation only.")};
    return std::nullopt;
}

std::optional<VoiceCommand> close(const QString& text)
{
    const std::optional<Groups> groups = match(
        QStringLiteral(
            R"(^(?:close|quit|exit|kill|shut down|shut)(?:\s+(?:the|my|this|that|current)\b)?(?:\s+(?<what>.+?))?$)"),
        text);
    if (!groups)
        return std::nullopt;
    QString target = trimmedOfBlanks(group(groups, "what").value_or(QString()));
    const QString lowered = text.toLower();
    const bool quitLike = lowered.startsWith(QStringLiteral("quit")) || lowered.startsWith(QStringLiteral("kill"));

    CloseKind kind = CloseKind::any;
    struct KindWord {
        const char* ending;
        CloseKind kind;
    };
    static constexpr KindWord kindWords[] = {
        {" tab", CloseKind::tab},
        {" window", CloseKind::window},
        {" app", CloseKind::app},
        {" application", CloseKind::app},
    };
    for (const KindWord& word : kindWords) {
        const QLatin1String ending(word.ending);
        if (target.endsWith(ending, Qt::CaseInsensitive)) {
            target.chop(ending.size());
            kind = word.kind;
        }
    }

    const QString what = target.toLower();
    if (what == u"tab")
        return VoiceCommand::Close {std::nullopt, CloseKind::tab};
    if (what == u"window")
        return VoiceCommand::Close {std::nullopt, CloseKind::window};
    // "one" is what is left of "this one" once the pattern's determiner has taken "this".
    if (isOneOf(what, {"", "it", "this", "that", "one", "this one", "that one", "everything"}))
        return VoiceCommand::Close {std::nullopt, kind};
    if (isOneOf(what, {"draft", "email", "mail", "message", "the draft", "the email"}))
        return VoiceCommand::CancelDraft {};
    if (!isOneName(target))
        return std::nullopt;
    if (quitLike && kind == CloseKind::any)
        kind = CloseKind::app;
    return VoiceCommand::Close {cleanName(target), kind};
}

std::optional<VoiceCommand> play(const QString& text)
{
    const QString lowered = text.toLower();
    if (match(
            QStringLiteral(
                R"(^(?:play\s+(?:the\s+)?next(?:\s+(?:one|song|video|track))?|next\s+(?:song|video|one|track)|skip(?:\s+(?:this|it|the song|the video|this song))?)$)"),
            lowered))
        return VoiceCommand::Play {{PlayTarget::Kind::next}};
    if (match(
            QStringLiteral(
                R"(^(?:play\s+(?:the\s+)?previous(?:\s+(?:one|song|video|track))?|previous\s+(?:song|video|one|track)|go back(?:\s+to the previous (?:song|video|one))?)$)"),
            lowered))
        return VoiceCommand::Play {{PlayTarget::Kind::previous}};

    const std::optional<Groups> groups = match(
        QStringLiteral(
            R"(^(?:play|open|start|watch|put on|click(?: on)?)\s+(?:the\s+)?(?:(?:song|video|result|track|number|no\.?)\s+)?(?:number\s+)?(?<q>first|second|third|fourth|fifth|sixth|seventh|eighth|ninth|tenth|last|top|one|two|three|four|five|six|seven|eight|nine|ten|\d+(?:st|nd|rd|th)?)(?:\s+(?:one|song|video|result|track|link))?(?:\s+(?:from|in|on|of)\s+(?:the\s+)?(?:list|results|youtube|search))?$)"),
        lowered);
    const std::optional<QString> position = group(groups, "q");
    if (!position)
        return std::nullopt;
    if (*position == u"last")
        return VoiceCommand::Play {{PlayTarget::Kind::last}};
    if (const auto ordinal = ordinals().constFind(*position); ordinal != ordinals().constEnd())
        return VoiceCommand::Play {PlayTarget::at(*ordinal)};

    // Digits with an ordinal ending; digits of other scripts and numbers too large to read are no position.
    QString digits = *position;
    while (!digits.isEmpty() && digits.back().isLetter())
        digits.chop(1);
    bool read = false;
    const int number = digits.toInt(&read, 10);
    if (!read || number < 1)
        return std::nullopt;
    return VoiceCommand::Play {PlayTarget::at(number)};
}

std::optional<VoiceCommand> media(const QString& text)
{
    const QString lowered = text.toLower();
    if (match(
            QStringLiteral(
                R"(^(?:pause|stop|resume|unpause|continue|play)(?:\s+(?:the\s+)?(?:music|song|video|playback|it|this|youtube|spotify))?$)"),
            lowered))
        return VoiceCommand::Media {MediaKey::playPause};
    if (match(QStringLiteral(R"(^next track$)"), lowered))
        return VoiceCommand::Media {MediaKey::next};
    if (match(QStringLiteral(R"(^previous track$)"), lowered))
        return VoiceCommand::Media {MediaKey::previous};
    return std::nullopt;
}

std::optional<VoiceCommand> music(const QString& text)
{
    const std::optional<Groups> groups = match(
        QStringLiteral(
            R"(^(?:open\s+(?:up\s+)?(?:the\s+)?(?<client>youtube|spotify|apple music)(?:\s+app)?\s+(?:and|then)\s+)?(?:play|put on|start playing|listen to)\s+(?:me\s+)?(?:some\s+|a\s+|an\s+)?(?<q>.+?)(?:\s+(?:on|in|from|using)\s+(?<client2>youtube|spotify|apple music))?$)"),
        text);
    const std::optional<QString> q = group(groups, "q");
    if (!q)
        return std::nullopt;
    const QString query = trimmedOfBlanks(*q);
    if (query.isEmpty()
        || isOneOf(query.toLower(), {"it", "this", "that", "music", "the music", "the song", "the video", "something"}))
        return std::nullopt;

    MusicService service = MusicService::youtube;
    const QString client = namedClient(groups).value_or(QString());
    if (client == u"spotify")
        service = MusicService::spotify;
    else if (client == u"apple music")
        service = MusicService::appleMusic;
    return VoiceCommand::PlayMusic {query, service};
}

std::optional<VoiceCommand> email(const QString& text)
{
    static constexpr const char* forms[] = {
        R"(^(?:open\s+(?:the\s+|my\s+)?(?<client>gmail|g mail|outlook|mail|apple mail)(?:\s+app)?\s+and\s+)?(?:write|draft|compose|send|prepare|create|make)\s+(?:an?\s+|the\s+)?(?:e-?mail|mail)\s+(?:to|for)\s+(?<to>.+?)(?:\s+(?:on|in|using|from|with|through)\s+(?:the\s+|my\s+)?(?<client2>gmail|g mail|outlook|mail|apple mail)(?:\s+app)?)?(?:\s*[,:]\s*|\s+(?:about|regarding|saying|that says|that|telling (?:him|her|them)|to say|on the topic of|related to)\s+|\s+(?=(?:asking|requesting|inviting|thanking|confirming|reminding)\b))(?<about>.+)$)",
        R"(^e-?mail\s+(?<to>.+?)(?:\s+(?:on|in|using|from|with|through)\s+(?:the\s+|my\s+)?(?<client2>gmail|g mail|outlook|mail|apple mail)(?:\s+app)?)?(?:\s*[,:]\s*|\s+(?:about|regarding|saying|that says|that|telling (?:him|her|them)|to say|on the topic of|related to)\s+|\s+(?=(?:asking|requesting|inviting|thanking|confirming|reminding)\b))(?<about>.+)$)",
        R"(^(?:open\s+(?:the\s+|my\s+)?(?<client>gmail|g mail|outlook|mail|apple mail)(?:\s+app)?\s+and\s+)?(?:write|draft|compose|prepare|create|make)\s+(?:an?\s+|the\s+)?(?:e-?mail|mail)(?:\s+(?:on|in|using|from|with|through)\s+(?:the\s+|my\s+)?(?<client2>gmail|g mail|outlook|mail|apple mail)(?:\s+app)?)?(?:\s*[,:]\s*|\s+(?:about|regarding|saying|that says|that|telling (?:him|her|them)|to say|on the topic of|related to)\s+|\s+(?=(?:asking|requesting|inviting|thanking|confirming|reminding)\b))(?<about>.+)$)",
    };
    for (const char* pattern : forms) {
        const std::optional<Groups> groups = match(QString::fromLatin1(pattern), text);
        const std::optional<QString> about = group(groups, "about");
        if (!about || about->isEmpty())
            continue;

        std::optional<EmailApp> client;
        if (const std::optional<QString> named = namedClient(groups)) {
            if (*named == u"gmail" || *named == u"g mail")
                client = EmailApp::gmail;
            else if (*named == u"outlook")
                client = EmailApp::outlook;
            else
                client = EmailApp::mail;
        }
        std::optional<QString> to = group(groups, "to");
        if (to)
            to = cleanName(*to);
        return VoiceCommand::Email {client, to, cleanedBody(*about)};
    }
    return std::nullopt;
}

std::optional<VoiceCommand> message(const QString& text)
{
    const QString lowered = text.toLower();
    const MessageApp app = lowered.contains(QStringLiteral("imessage")) || lowered.contains(QStringLiteral(" sms"))
            || lowered.startsWith(QStringLiteral("sms")) || lowered.contains(QStringLiteral("messages app"))
        ? MessageApp::messages
        : MessageApp::whatsapp;

    static constexpr const char* forms[] = {
        R"(^(?:open\s+(?:the\s+|my\s+)?(?:whatsapp|messages)(?:\s+app)?\s+and\s+)?(?:send|write|draft|type|compose)\s+(?:an?\s+)?(?:whatsapp\s+|imessage\s+|sms\s+|quick\s+)?(?:message|msg|text|reply)\s+(?:to|for)\s+(?<to>.+?)(?:\s+(?:on|in|via|over|using)\s+(?:whatsapp|imessage|sms|messages|the messages app))?(?:\s*[,:]\s*|\s+(?:saying|that says|that|telling (?:him|her|them)|to tell (?:him|her|them)|to say|and say|and tell (?:him|her|them)|asking (?:him|her|them)|with the message|with)\s+)(?<body>.+)$)",
        R"(^(?:whatsapp|message|text|imessage)\s+(?<to>.+?)(?:\s+(?:on|in|via|over|using)\s+(?:whatsapp|imessage|sms|messages|the messages app))?(?:\s*[,:]\s*|\s+(?:saying|that says|that|telling (?:him|her|them)|to tell (?:him|her|them)|to say|and say|and tell (?:him|her|them)|asking (?:him|her|them)|with the message|with)\s+)(?<body>.+)$)",
        R"(^tell\s+(?<to>.+?)\s+(?:on|in|via|over)\s+(?:whatsapp|imessage|sms|messages)(?:\s*[,:]\s*|\s+(?:saying|that says|that|telling (?:him|her|them)|to tell (?:him|her|them)|to say|and say|and tell (?:him|her|them)|asking (?:him|her|them)|with the message|with)\s+)(?<body>.+)$)",
        R"(^(?:open\s+(?:the\s+|my\s+)?(?:whatsapp|messages)(?:\s+app)?\s+and\s+)?(?:send|write)\s+(?:an?\s+)?(?:whatsapp\s+)?(?:message|msg|text)\s+(?:to|for)\s+(?<to>.+?)(?:\s+(?:on|in|via|over|using)\s+(?:whatsapp|imessage|sms|messages|the messages app))?$)",
        R"(^(?:whatsapp|message)\s+(?<to>[^\s]+(?:\s+[^\s]+)?)\s+(?:on|in|via)\s+whatsapp$)",
    };
    for (const char* pattern : forms) {
        const std::optional<Groups> groups = match(QString::fromLatin1(pattern), text);
        if (!groups)
            continue;
        std::optional<QString> to = group(groups, "to");
        if (to) {
            to = cleanName(*to);
            if (to->isEmpty())
                continue;
        }
        std::optional<QString> body = group(groups, "body");
        if (body) {
            body = cleanedBody(*body);
            if (body->isEmpty())
                body.reset();
        }
        return VoiceCommand::Message {app, to, body};
    }

    const std::optional<Groups> groups = match(
        QStringLiteral(
            R"(^(?:send|write|draft)\s+(?:an?\s+)?whatsapp\s+(?:message|msg|text)(?:\s*[,:]\s*|\s+(?:saying|that says|that|telling (?:him|her|them)|to tell (?:him|her|them)|to say|and say|and tell (?:him|her|them)|asking (?:him|her|them)|with the message|with)\s+)(?<body>.+)$)"),
        text);
    const std::optional<QString> body = group(groups, "body");
    if (!body)
        return std::nullopt;
    return VoiceCommand::Message {app, std::nullopt, cleanedBody(*body)};
}

std::optional<VoiceCommand> search(const QString& text)
{
    struct Form {
        const char* pattern;
        bool namesTheWeb; // whether "the web" and "the internet", like "google", mean the whole web
    };
    static constexpr Form forms[] = {
        {R"(^open\s+(?<site>youtube|amazon|flipkart|google|wikipedia)\s+and\s+search\s+(?:for\s+)?(?<q>.+)$)", false},
        {R"(^search\s+(?<site>youtube|amazon|flipkart|google|the web|the internet|wikipedia)\s+for\s+(?<q>.+)$)", true},
        {R"(^(?:search|search for|google|look up|find online)\s+(?:for\s+)?(?<q>.+?)(?:\s+on\s+(?<site>youtube|amazon|flipkart|google|wikipedia))?$)",
            false},
    };
    for (const Form& form : forms) {
        const std::optional<Groups> groups = match(QString::fromLatin1(form.pattern), text);
        if (!groups)
            continue;
        const std::optional<QString> query = group(groups, "q");
        if (!query)
            return std::nullopt;
        std::optional<QString> site = group(groups, "site");
        if (site) {
            site = site->toLower();
            if (*site == u"google" || (form.namesTheWeb && isOneOf(*site, {"the web", "the internet"})))
                site.reset();
        }
        return VoiceCommand::Search {site, *query};
    }
    return std::nullopt;
}

std::optional<VoiceCommand> open(const QString& text)
{
    const std::optional<Groups> groups = match(
        QStringLiteral(
            R"(^(?:open|launch|start|run|show me|go to)\s+(?:the\s+|my\s+|up\s+)?(?<app>.+?)(?:\s+app(?:lication)?)?(?:\s+for me)?$)"),
        text);
    const std::optional<QString> app = group(groups, "app");
    if (!app)
        return std::nullopt;
    const QString name = trimmedOfBlanks(*app);
    if (name.isEmpty() || !isOneName(name))
        return std::nullopt;
    return VoiceCommand::Open {name};
}

} // namespace ostrel::VoiceCommands
