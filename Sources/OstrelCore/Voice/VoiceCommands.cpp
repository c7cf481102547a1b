#include "OstrelCore/Voice/VoiceCommands.h"

#include "OstrelCore/Support/Graphemes.h"
#include "OstrelCore/Support/Trim.h"
#include "OstrelCore/Support/Whitespace.h"

#include <QMutex>
#include <QRegularExpression>
#include <QStringList>

namespace ostrel::VoiceCommands {

namespace {

const QStringList& browsers()
{
    static const QStringList words {"chrome", "safari", "firefox", "arc", "brave", "edge", "opera"};
    return words;
}

const QStringList& politePrefixes()
{
    static const QStringList prefixes {
        "please ",
        "can you ",
        "could you ",
        "would you ",
        "kindly ",
        "i want you to ",
        "i want to ",
        "i need you to ",
        "help me ",
        "go ahead and ",
        "just ",
        "quickly ",
        "now ",
        "ok ",
        "okay ",
        "hey ",
        "so ",
    };
    return prefixes;
}

const QStringList& politeSuffixes()
{
    static const QStringList suffixes {" please", ", please", " for me please"};
    return suffixes;
}

const QStringList& groupNames()
{
    static const QStringList names {
        "to", "body", "about", "client", "client2", "site", "q", "app", "how", "lang", "what"};
    return names;
}

// A pattern compiled, with the group names it spells out.
struct Compiled {
    QRegularExpression expression;
    QStringList groups;
};

// Each pattern is compiled once for the process: compiling (and JIT-compiling) a pattern costs far
// more than matching it, and the grammar only ever passes its own constant patterns.
Compiled compiled(const QString& pattern)
{
    static QMutex mutex;
    static QHash<QString, Compiled> cache;
    const QMutexLocker lock(&mutex);
    if (const auto found = cache.constFind(pattern); found != cache.constEnd())
        return *found;
    Compiled made {QRegularExpression(pattern,
                       QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption),
        {}};
    for (const QString& name : groupNames()) {
        if (pattern.contains(QStringLiteral("(?<") + name + u'>'))
            made.groups.append(name);
    }
    cache.insert(pattern, made);
    return made;
}

QRegularExpressionMatch firstMatch(const QRegularExpression& expression, const QString& text)
{
    if (!expression.isValid())
        return {};
    return expression.match(text);
}

// "in chrome", "using the safari browser" … anywhere in the utterance.
constexpr char browserPhrase[]
    = R"(\s+(?:in|on|using|with|through)\s+(?:google\s+|the\s+|my\s+)?(?<what>chrome|safari|firefox|arc|brave|edge|opera)(?:\s+browser)?\b)";
// "… and chrome" closing the utterance, which only a search or music request may take.
constexpr char trailingBrowser[]
    = R"(\s+and\s+(?:google\s+|the\s+|my\s+)?(chrome|safari|firefox|arc|brave|edge|opera)(?:\s+browser)?$)";

struct Browsed {
    QString text;
    std::optional<QString> browser;
};

Browsed takeBrowser(const QString& text)
{
    // The named group shows which browser was said; its whole phrase leaves the text.
    const QRegularExpressionMatch phrase = firstMatch(compiled(QString::fromLatin1(browserPhrase)).expression, text);
    if (phrase.hasMatch() && phrase.hasCaptured(QStringLiteral("what"))) {
        return {text.left(phrase.capturedStart()) + text.mid(phrase.capturedEnd()),
            phrase.captured(QStringLiteral("what")).toLower()};
    }

    const QRegularExpressionMatch trailing
        = firstMatch(compiled(QString::fromLatin1(trailingBrowser)).expression, text);
    if (!trailing.hasMatch())
        return {text, std::nullopt};
    const QString head = text.left(trailing.capturedStart());
    const std::optional<VoiceCommand> command = single(head);
    if (!command || !(command->as<VoiceCommand::Search>() || command->as<VoiceCommand::PlayMusic>()))
        return {text, std::nullopt};
    for (const QString& piece : Whitespace::split(trailing.captured())) {
        if (browsers().contains(piece.toLower()))
            return {head, piece.toLower()};
    }
    return {text, std::nullopt};
}

QString capitalised(const QString& word)
{
    const QStringList characters = Graphemes::split(word);
    if (characters.isEmpty())
        return word;
    return characters.first().toUpper() + word.mid(characters.first().size());
}

} // namespace

std::optional<VoiceCommand> parse(const QString& utterance)
{
    QString text = utterance.trimmed();
    while (!text.isEmpty() && QStringView(u".?!").contains(text.back()))
        text.chop(1);
    text = stripPoliteness(text);
    if (text.isEmpty())
        return std::nullopt;

    const Browsed browsed = takeBrowser(text);
    std::optional<VoiceCommand> command = single(browsed.text);
    if (!command)
        command = compound(browsed.text);
    if (!command)
        return std::nullopt;
    if (browsed.browser)
        return VoiceCommand::inBrowser(*browsed.browser, std::move(*command));
    return command;
}

std::optional<VoiceCommand> single(const QString& text)
{
    using Matcher = std::optional<VoiceCommand> (*)(const QString&);
    static constexpr Matcher matchers[] = {
        meeting,
        cancel,
        editDraft,
        rewrite,
        close,
        play,
        media,
        music,
        email,
        message,
        search,
        open,
    };
    for (Matcher matcher : matchers) {
        if (std::optional<VoiceCommand> command = matcher(text))
            return command;
    }
    return std::nullopt;
}

std::optional<VoiceCommand> compound(const QString& text)
{
    QStringList pieces;
    for (const QString& part : text.split(QStringLiteral(" and then "))) {
        for (const QString& piece : part.split(QStringLiteral(" and "))) {
            const QString trimmed = Trim::characters(piece, u" ,");
            if (!trimmed.isEmpty())
                pieces.append(trimmed);
        }
    }
    if (pieces.size() < 2)
        return std::nullopt;

    VoiceCommand::Sequence sequence;
    for (const QString& piece : pieces) {
        std::optional<VoiceCommand> command = single(stripPoliteness(piece));
        if (!command)
            return std::nullopt;
        sequence.commands.push_back(std::move(*command));
    }
    return sequence;
}

QString stripPoliteness(const QString& text)
{
    // Narrowing one view, never copying the rest, keeps a long run of courtesies linear.
    const auto trimSpacesAndTabs = [](QStringView view) {
        const auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
        while (!view.isEmpty() && blank(view.front()))
            view = view.mid(1);
        while (!view.isEmpty() && blank(view.back()))
            view.chop(1);
        return view;
    };
    QStringView stripped(text);
    for (bool changed = true; changed;) {
        const qsizetype before = stripped.size();
        for (const QString& prefix : politePrefixes()) {
            if (stripped.startsWith(prefix, Qt::CaseInsensitive))
                stripped = trimSpacesAndTabs(stripped.mid(prefix.size()));
        }
        for (const QString& suffix : politeSuffixes()) {
            if (stripped.endsWith(suffix, Qt::CaseInsensitive))
                stripped.chop(suffix.size());
        }
        changed = stripped.size() != before;
    }
    return Trim::characters(stripped, u" ,");
}

std::optional<Groups> match(const QString& pattern, const QString& text)
{
    const Compiled expression = compiled(pattern);
    const QRegularExpressionMatch found = firstMatch(expression.expression, text);
    if (!found.hasMatch())
        return std::nullopt;
    Groups groups;
    for (const QString& name : expression.groups) {
        if (found.hasCaptured(name))
            groups.insert(name, found.captured(name));
    }
    return groups;
}

QString cleanName(const QString& name)
{
    QString cleaned = Trim::characters(name, u" ,.");
    if (cleaned.toLower().startsWith(QStringLiteral("my ")))
        cleaned.remove(0, 3);
    if (cleaned.toLower().startsWith(QStringLiteral("the ")))
        cleaned.remove(0, 4);
    QStringList words = cleaned.split(u' ', Qt::SkipEmptyParts);
    for (QString& word : words)
        word = capitalised(word);
    return words.join(u' ');
}

const QHash<QString, int>& ordinals()
{
    static const QHash<QString, int> table {
        {"first", 1},
        {"second", 2},
        {"third", 3},
        {"fourth", 4},
        {"fifth", 5},
        {"sixth", 6},
        {"seventh", 7},
        {"eighth", 8},
        {"ninth", 9},
        {"tenth", 10},
        {"one", 1},
        {"two", 2},
        {"three", 3},
        {"four", 4},
        {"five", 5},
        {"six", 6},
        {"seven", 7},
        {"eight", 8},
        {"nine", 9},
        {"ten", 10},
        {"1st", 1},
        {"2nd", 2},
        {"3rd", 3},
        {"top", 1},
    };
    return table;
}

} // namespace ostrel::VoiceCommands
