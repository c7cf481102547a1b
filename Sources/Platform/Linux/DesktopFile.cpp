#include "Platform/Linux/DesktopFile.h"

#include <QFile>
#include <QProcess>

namespace platform {

namespace {

QString unescapeValue(const QString& raw)
{
    QString result;
    result.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar c = raw.at(i);
        if (c != QLatin1Char('\\') || i + 1 == raw.size()) {
            result += c;
            continue;
        }
        const QChar next = raw.at(++i);
        switch (next.unicode()) {
        case 's': result += QLatin1Char(' '); break;
        case 'n': result += QLatin1Char('\n'); break;
        case 't': result += QLatin1Char('\t'); break;
        case 'r': result += QLatin1Char('\r'); break;
        case '\\': result += QLatin1Char('\\'); break;
        default:
            result += QLatin1Char('\\');
            result += next;
            break;
        }
    }
    return result;
}

} // namespace

std::optional<DesktopFile> DesktopFile::read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return parse(QString::fromUtf8(file.readAll()));
}

DesktopFile DesktopFile::parse(const QString& text)
{
    DesktopFile file;
    bool inEntry = false;
    for (const QString& rawLine : text.split(QLatin1Char('\n'))) {
        const QString line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            inEntry = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (!inEntry || equals <= 0)
            continue;
        const QString key = line.left(equals).trimmed();
        // The first occurrence of a key wins.
        if (!file.m_raw.contains(key))
            file.m_raw.insert(key, line.mid(equals + 1).trimmed());
    }
    return file;
}

std::optional<QString> DesktopFile::value(const QString& key) const
{
    const auto found = m_raw.constFind(key);
    if (found == m_raw.constEnd())
        return std::nullopt;
    return unescapeValue(*found);
}

std::optional<QString> DesktopFile::localized(const QString& key, const QLocale& locale) const
{
    const QString name = locale.name(); // "de_DE"
    const QString language = name.section(QLatin1Char('_'), 0, 0);
    for (const QString& suffix : {name, language}) {
        if (suffix.isEmpty() || suffix == QLatin1String("C"))
            continue;
        if (auto found = value(key + QLatin1Char('[') + suffix + QLatin1Char(']')))
            return found;
    }
    return value(key);
}

bool DesktopFile::boolean(const QString& key) const
{
    return value(key) == QLatin1String("true");
}

QString DesktopFile::escapeValue(const QString& text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\': result += QLatin1String("\\\\"); break;
        case '\n': result += QLatin1String("\\n"); break;
        case '\t': result += QLatin1String("\\t"); break;
        case '\r': result += QLatin1String("\\r"); break;
        default: result += c; break;
        }
    }
    return result;
}

QString DesktopFile::quoteExecArgument(const QString& argument)
{
    QString result = QStringLiteral("\"");
    for (const QChar c : argument) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            result += QLatin1Char('\\');
        result += c;
        // A lone percent sign would start a field code.
        if (c == QLatin1Char('%'))
            result += c;
    }
    return result + QLatin1Char('"');
}

QStringList DesktopFile::execArguments(const QString& exec)
{
    QStringList arguments;
    QString current;
    bool inArgument = false;
    bool quoted = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec.at(i);
        if (quoted) {
            if (c == QLatin1Char('\\') && i + 1 < exec.size()) {
                current += exec.at(++i);
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                current += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = inArgument = true;
        } else if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) {
            if (inArgument)
                arguments << current;
            current.clear();
            inArgument = false;
            continue;
        } else {
            current += c;
            inArgument = true;
        }
        if (c == QLatin1Char('%') && i + 1 < exec.size() && exec.at(i + 1) == QLatin1Char('%'))
            ++i;
    }
    if (inArgument)
        arguments << current;
    return arguments;
}

QStringList DesktopFile::launchArguments(const QString& exec)
{
    return substituted(exec, std::nullopt).value_or(QStringList());
}

bool DesktopFile::start(const QString& path, const std::optional<QString>& target)
{
    const std::optional<DesktopFile> file = read(path);
    if (!file)
        return false;
    const std::optional<QStringList> command
        = substituted(file->value(QStringLiteral("Exec")).value_or(QString()), target);
    return command && !command->isEmpty() && QProcess::startDetached(command->first(), command->mid(1));
}

std::optional<QStringList> DesktopFile::substituted(const QString& exec, const std::optional<QString>& target)
{
    // A noncharacter marks the target's slot until the quoting is resolved.
    const QChar slot(0xFFFF);
    bool hasSlot = false;
    QString withoutCodes;
    withoutCodes.reserve(exec.size());
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec.at(i);
        if (c == QLatin1Char('%') && i + 1 < exec.size()) {
            const QChar next = exec.at(++i);
            if (next == QLatin1Char('%')) {
                withoutCodes += QLatin1String("%%");
            } else if (target && !hasSlot && QStringLiteral("uUfF").contains(next)) {
                withoutCodes += slot;
                hasSlot = true;
            }
            continue;
        }
        withoutCodes += c;
    }
    QStringList arguments = execArguments(withoutCodes);
    if (!target)
        return arguments;
    if (!hasSlot)
        return std::nullopt;
    for (QString& argument : arguments)
        argument.replace(slot, *target);
    return arguments;
}

} // namespace platform
