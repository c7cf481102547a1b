#pragma once

#include <QHash>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <optional>

namespace platform {

// The "Desktop Entry" group of a .desktop file, with the value escapes and Exec quoting of the
// Desktop Entry rules.
class DesktopFile {
public:
    static std::optional<DesktopFile> read(const QString& path);
    static DesktopFile parse(const QString& text);

    // The unescaped value of a key; absent when the key is missing.
    std::optional<QString> value(const QString& key) const;
    // The value for the locale (Name[de_DE], then Name[de], then Name).
    std::optional<QString> localized(const QString& key, const QLocale& locale = QLocale()) const;
    bool boolean(const QString& key) const;

    // The string escapes of a value: backslash, newline, tab, carriage return.
    static QString escapeValue(const QString& text);
    // One Exec argument, always quoted so that any path survives.
    static QString quoteExecArgument(const QString& argument);
    // The arguments of an unescaped Exec value, quotes and "%%" resolved, field codes kept.
    static QStringList execArguments(const QString& exec);
    // The command an unescaped Exec value starts when opened without files: its arguments with
    // every field code (%f, %U, %i, …) left out.
    static QStringList launchArguments(const QString& exec);
    // Starts the command of the entry at `path`, detached. With a target (an address or a file) the
    // first %u, %U, %f or %F becomes that one argument and a command that takes none is not run;
    // other field codes are left out. Callers vouch that `path` is an installed entry.
    static bool start(const QString& path, const std::optional<QString>& target);

private:
    static std::optional<QStringList> substituted(const QString& exec, const std::optional<QString>& target);

    QHash<QString, QString> m_raw;
};

} // namespace platform
