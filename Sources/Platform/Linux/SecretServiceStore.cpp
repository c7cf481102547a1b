#include "Platform/Linux/SecretServiceStore.h"

#include <qt6keychain/keychain.h>

#include <QEventLoop>

namespace platform {

namespace {

// Runs the job to its end. The calls are rare (a settings change, the assistant reading its key),
// so a short nested wait is simpler for callers than a callback.
void run(QKeychain::Job& job)
{
    bool finished = false;
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, [&] {
        finished = true;
        loop.quit();
    });
    job.setAutoDelete(false);
    // Only the keyring may hold a secret; never a plain settings file.
    job.setInsecureFallback(false);
    job.start();
    if (!finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
}

[[noreturn]] void fail(const char* what, const QKeychain::Job& job)
{
    throw ostrel::SecretStore::Unavailable(
        QStringLiteral("%1: the desktop's keyring is not available or refused (%2).")
            .arg(QString::fromUtf8(what), job.errorString()));
}

} // namespace

SecretServiceStore::SecretServiceStore(QString service)
    : m_service(std::move(service))
{
}

std::optional<QString> SecretServiceStore::secret(const QString& key)
{
    QKeychain::ReadPasswordJob job(m_service);
    job.setKey(key);
    run(job);
    if (job.error() == QKeychain::EntryNotFound)
        return std::nullopt;
    if (job.error() != QKeychain::NoError)
        fail("The key could not be read", job);
    return job.textData();
}

void SecretServiceStore::setSecret(const QString& key, const std::optional<QString>& value)
{
    if (!value) {
        QKeychain::DeletePasswordJob job(m_service);
        job.setKey(key);
        run(job);
        if (job.error() != QKeychain::NoError && job.error() != QKeychain::EntryNotFound)
            fail("The key could not be removed", job);
        return;
    }
    QKeychain::WritePasswordJob job(m_service);
    job.setKey(key);
    job.setTextData(*value);
    run(job);
    if (job.error() != QKeychain::NoError)
        fail("The key was not saved", job);
}

} // namespace platform
