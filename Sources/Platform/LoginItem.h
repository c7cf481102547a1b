#pragma once

#include <QFuture>
#include <QObject>
#include <QString>
#include <QThreadPool>

#include <memory>

namespace platform {

class LoginRegistration;

// Starting this program when the user logs in. The registration is read and changed on a thread of
// the item's own, in the order asked, so the main thread never waits on the disk; it reads the
// last answer at once. Main thread only.
class LoginItem : public QObject {
    Q_OBJECT
public:
    // Reads the registration from the start.
    explicit LoginItem(std::shared_ptr<LoginRegistration> registration);
    // Waits for the change under way: a registration is never left half written.
    ~LoginItem() override;

    // The last answer read: true when the registration exists and starts this very program. False
    // until the first answer is in.
    bool isEnabled() const { return m_enabled; }

    // Each ends once `isEnabled()` holds what the registration reads after it.
    QFuture<void> refresh();
    // Registers, unless the registration is enabled and `evenIfEnabled` is false. Its result is the
    // readable error that stopped the change, empty when there was none.
    QFuture<QString> enable(bool evenIfEnabled);
    // Unregisters when enabled; its result as for `enable`.
    QFuture<QString> disable();

private:
    struct Outcome {
        bool enabled = false;
        QString error;
    };
    // Runs `step` on the item's thread, then reads the registration again.
    QFuture<QString> change(std::function<void(LoginRegistration&)> step);
    // Hands `outcome` to the main thread: `isEnabled()` follows it before the returned future ends.
    QFuture<QString> answered(const QFuture<Outcome>& outcome);

    std::shared_ptr<LoginRegistration> m_registration;
    bool m_enabled = false;
    QThreadPool m_thread;
};

} // namespace platform
