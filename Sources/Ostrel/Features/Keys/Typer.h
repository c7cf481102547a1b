#pragma once

#include <QByteArray>
#include <QFlags>
#include <QFuture>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QTimer>

#include <optional>
#include <variant>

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
    // before, every type of it. Another program's contents are read on a worker first: the paste,
    // and every paste and press asked meanwhile, go out in order once they are in (or once their
    // owner's time is up). The put-back happens only while the clipboard still holds the pasted
    // text, so a copy made in the meantime is kept; a paste during the wait keeps the first
    // snapshot; a put-back still due when the typer goes happens then, while what still waits for
    // the read is dropped. Does nothing when the desktop takes no synthetic keys.
    void paste(const QString& text);
    // One press of the key for `keysym` with exactly these modifiers held, after the pastes asked
    // before it. False when the desktop took no key; a press that waits behind a paste counts as taken.
    bool press(quint32 keysym, Flags flags);
    // Whether a paste waits for the clipboard's contents or a put-back is still to come.
    bool restorePending() const { return !m_waiting.isEmpty() || m_restore.isActive(); }

    static constexpr int restoreDelayMs = 600;

private:
    struct KeyPress {
        quint32 keysym;
        Qt::KeyboardModifiers modifiers;
    };
    // A text to paste or a key to press.
    using Step = std::variant<QString, KeyPress>;

    void snapshotTaken(QMap<QString, QByteArray> snapshot);
    void put(const QString& text);
    void restore();

    platform::Pasteboard& m_pasteboard;
    platform::SyntheticKeys& m_keys;
    // What the clipboard held before the first paste of a run, while its put-back is pending.
    std::optional<QMap<QString, QByteArray>> m_snapshot;
    // What was asked while the clipboard's contents are read, in order; not empty only then.
    QList<Step> m_waiting;
    QFuture<QMap<QString, QByteArray>> m_reading;
    QString m_pasted;
    QTimer m_restore;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(Typer::Flags)

} // namespace ostrel
