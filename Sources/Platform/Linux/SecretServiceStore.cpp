#include "Platform/Linux/SecretServiceStore.h"

#include <qt6keychain/keychain.h>

#include <QEventLoop>

#include <memory>

namespace platform {

namespace {

// Runs the job to its end and hands it back. The calls are rare (a settings change, the assistant
// reading its key), so a short nested wait is simpler for callers than a callback. Quitting ends the
// wait early: the job is then left to delete itself when the keyring answers, since the answer
// would otherwise reach a destroyed job, and the call fails.
template <typename Job>
std::unique_ptr<Job> run(std::unique_ptr<Job> job, const char* what)
{
    bool finished = false;
    QEventLoop loop;
    QObject::connect(job.get(), &QKeychain::Job::finished, &loop, [&] {
        finished = true;
        loop.quit();
    });
    job->setAutoDelete(false);
    // Only the keyring may hold a secret; never a plain settings file.
    job->setInsecureFallback(false);
    job->start();
    if (!finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!finished) {
        job.release()->setAutoDelete(true);
        throw ostrel::SecretStore::Unavailable(QStringLiteral("%1: Tavrin is quitting.").arg(QString::fromUtf8(what)));
    }
    return job;
}

[[noreturn]] void fail(const char* what, const QKeychain::Job& job)
{
    throw ostrel::SecretStore::Unavailable(QStringLiteral("%1: the desktop's keyring is not available or refused (%2).")
                                               .arg(QString::fromUtf8(what), job.errorString()));
}

} // namespace

SecretServiceStore::SecretServiceStore(QString service)
    : m_service(std::move(service))
{
}

std::optional<QString> SecretServiceStore::secret(const QString& key)
{
    const char* what = "The key could not be read";
    auto job = std::make_unique<QKeychain::ReadPasswordJob>(m_service);
    job->setKey(key);
    job = run(std::move(job), what);
    if (job->error() == QKeychain::EntryNotFound)
        return std::nullopt;
    if (job->error() != QKeychain::NoError)
        fail(what, *job);
    return job->textData();
}

void SecretServiceStore::setSecret(const QString& key, const std::optional<QString>& value)
{
    if (!value) {
        const char* what = "The key could not be removed";
        auto job = std::make_unique<QKeychain::DeletePasswordJob>(m_service);
        job->setKey(key);
        job = run(std::move(job), what);
        if (job->error() != QKeychain::NoError && job->error() != QKeychain::EntryNotFound)
            fail(what, *job);
        return;
    }
    const char* what = "The key was not saved";
    auto job = std::make_unique<QKeychain::WritePasswordJob>(m_service);
    job->setKey(key);
    job->setTextData(*value);
    job = run(std::move(job), what);
    if (job->error() != QKeychain::NoError)
        fail(what, *job);
}

} // namespace platform
