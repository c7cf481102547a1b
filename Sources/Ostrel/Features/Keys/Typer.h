#pragma once

#include <QByteArray>
#include <QFlags>
#include <QMap>
#include <QObject>
#include <QString>
#include <QTimer>

#include <optional>

namespace platform {
class Pasteboard;
class SyntheticKeys;
} // namespace platform

namespace ostrel {

// Acts on the keyboard of whichever application is in front: pastes text at its caret, presses
// and presses one shortcut. Main thread only.
class Typer : public QObject {
    Q_OBJECT
public:
    // The modifier flags callers name shortcuts with; Command is Control on Linux, Option is Alt.
    enum class Flag : quint32 {
        shift = 0x20000,
        control = 0x40000,
        option = 0x80000,
        command = 0x100000,
    };
    Q_DECLARE_FLAGS(Flags, Flag)

    Typer(platform::Pasteboard& pasteboard, platform::SyntheticKeys& keys, QObject* parent = nullptr);
    ~Typer() override;

    // Puts `text` on the clipboard, sends Ctrl+V, and 0.6 s later puts back what the clipboard held
    // before, every type of it. The put-back happens only while the clipboard still holds the pasted
    // text, so a copy made in the meantime is kept; a paste during the wait keeps the first
    // snapshot; a put-back still due when the typer goes happens then. Does nothing when the
    // desktop takes no synthetic keys.
    void paste(const QString& text);
    // One press of the key for `keysym` with exactly these modifiers held.
    void press(quint32 keysym, Flags flags);
    // Whether a put-back is still to come.
    bool restorePending() const { return m_restore.isActive(); }

    static constexpr int restoreDelayMs = 600;

private:
    void restore();

    platform::Pasteboard& m_pasteboard;
    platform::SyntheticKeys& m_keys;
    // What the clipboard held before the first paste of a run, while its put-back is pending.
    std::optional<QMap<QString, QByteArray>> m_snapshot;
    QString m_pasted;
    QTimer m_restore;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(Typer::Flags)

} // namespace ostrel
