#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <stdexcept>

namespace ostrel {

// Where the assistant's service keys live: the desktop's keyring, never the database.
class SecretStore {
public:
    // No keyring answered, or it refused; `message` says so in words the user can act on.
    class Unavailable : public std::runtime_error {
    public:
        explicit Unavailable(const QString& message)
            : std::runtime_error(message.toStdString())
            , m_message(message)
        {
        }
        const QString& message() const { return m_message; }

    private:
        QString m_message;
    };

    // What a write ends with: none when the key was kept, else why not (then nothing was saved).
    using Written = std::function<void(const std::optional<QString>& problem)>;

    virtual ~SecretStore() = default;

    // The secret kept under `key`, or none. Throws Unavailable.
    virtual std::optional<QString> secret(const QString& key) = 0;
    // Keeps `value` under `key`, replacing an earlier one; none deletes it. Never waits for the
    // keyring: `done` hears the outcome on the calling thread once it answered.
    virtual void setSecret(const QString& key, const std::optional<QString>& value, Written done = {}) = 0;
};

} // namespace ostrel
