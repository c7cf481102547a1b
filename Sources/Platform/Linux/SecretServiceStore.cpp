#include "Platform/Linux/SecretServiceStore.h"

#include <qt6keychain/keychain.h>

#include <QEventLoop>

#include <memory>

namespace platform {

namespace {

// Runs the job to its end and hands it back. Writes are rare (a key typed on a settings page), so a
// short nested wait is simpler for callers than a callback. Quitting ends the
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

SecretServiceStore::SecretServiceStore(const QStringList& readAhead, QString service)
    : m_service(std::move(service))
{
    for (const QString& key : readAhead)
        ask(key);
}

std::optional<QString> SecretServiceStore::secret(const QString& key)
{
    if (const auto known = m_known.find(key); known != m_known.end())
        return known->second;
    ask(key);
    const auto refused = m_refused.find(key);
    throw ostrel::SecretStore::Unavailable(refused != m_refused.end()
            ? refused->second
            : QStringLiteral("The key could not be read yet: the desktop's keyring hasn't answered."));
}

void SecretServiceStore::ask(const QString& key)
{
    if (!m_toRead.contains(key))
        m_toRead.append(key);
    readNext();
}

void SecretServiceStore::readNext()
{
    // One at a time: a locked keyring asks its password once, for the first.
    if (m_reading || m_toRead.isEmpty())
        return;
    const QString key = m_toRead.first();
    auto* job = new QKeychain::ReadPasswordJob(m_service);
    job->setKey(key);
    job->setInsecureFallback(false);
    m_reading = true;
    QObject::connect(job, &QKeychain::Job::finished, &m_answers, [this, job, key] {
        m_reading = false;
        m_toRead.removeAll(key);
        // A write since the read was asked for is newer than its answer.
        if (!m_known.contains(key)) {
            if (job->error() == QKeychain::NoError)
                m_known[key] = job->textData();
            else if (job->error() == QKeychain::EntryNotFound)
                m_known[key] = std::nullopt;
            else
                m_refused[key] = QStringLiteral("The key could not be read: the desktop's keyring is not available "
                                                "or refused (%1).")
                                     .arg(job->errorString());
        }
        readNext();
    });
    job->start();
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
        m_known[key] = std::nullopt;
        return;
    }
    const char* what = "The key was not saved";
    auto job = std::make_unique<QKeychain::WritePasswordJob>(m_service);
    job->setKey(key);
    job->setTextData(*value);
    job = run(std::move(job), what);
    if (job->error() != QKeychain::NoError)
        fail(what, *job);
    m_known[key] = value;
}

} // namespace platform
