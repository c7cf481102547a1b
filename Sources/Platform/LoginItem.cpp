#include "Platform/LoginItem.h"

#include "Platform/LoginRegistration.h"
#include "Platform/WhenReady.h"

#include <QPromise>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>

namespace platform {

LoginItem::LoginItem(std::shared_ptr<LoginRegistration> registration)
    : m_registration(std::move(registration))
{
    m_thread.setMaxThreadCount(1);
    refresh();
}

LoginItem::~LoginItem()
{
    m_thread.waitForDone();
}

QFuture<void> LoginItem::refresh()
{
    return QFuture<void>(answered(QtConcurrent::run(&m_thread, [registration = m_registration] {
        return Outcome {registration->isEnabled(), {}};
    })));
}

QFuture<QString> LoginItem::enable(bool evenIfEnabled)
{
    return change([evenIfEnabled](LoginRegistration& registration) {
        if (evenIfEnabled || !registration.isEnabled())
            registration.registerItem();
    });
}

QFuture<QString> LoginItem::disable()
{
    return change([](LoginRegistration& registration) {
        if (registration.isEnabled())
            registration.unregisterItem();
    });
}

QFuture<QString> LoginItem::change(std::function<void(LoginRegistration&)> step)
{
    return answered(QtConcurrent::run(&m_thread, [registration = m_registration, step = std::move(step)] {
        Outcome outcome;
        try {
            step(*registration);
        } catch (const std::exception& error) {
            outcome.error = QString::fromStdString(error.what());
        }
        outcome.enabled = registration->isEnabled();
        return outcome;
    }));
}

QFuture<QString> LoginItem::answered(const QFuture<Outcome>& outcome)
{
    QPromise<QString> promise;
    QFuture<QString> error = promise.future();
    promise.start();
    whenReady(outcome, this, [this, promise = std::move(promise)](const Outcome& answer) mutable {
        m_enabled = answer.enabled;
        promise.addResult(answer.error);
        promise.finish();
    });
    return error;
}

} // namespace platform
