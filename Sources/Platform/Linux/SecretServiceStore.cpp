#include "Platform/Linux/SecretServiceStore.h"

#include <qt6keychain/keychain.h>

namespace platform {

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

void SecretServiceStore::setSecret(const QString& key, const std::optional<QString>& value, Written done)
{
    QKeychain::Job* job = nullptr;
    if (value) {
        auto* write = new QKeychain::WritePasswordJob(m_service);
        write->setTextData(*value);
        job = write;
    } else {
        job = new QKeychain::DeletePasswordJob(m_service);
    }
    job->setKey(key);
    // Only the keyring may hold a secret; never a plain settings file.
    job->setInsecureFallback(false);
    // The job deletes itself once answered, also when the store went first: the keyring then keeps
    // the key or not, and the next read says which.
    QObject::connect(job, &QKeychain::Job::finished, &m_answers, [this, job, key, value, done = std::move(done)] {
        std::optional<QString> problem;
        if (job->error() == QKeychain::NoError || (!value && job->error() == QKeychain::EntryNotFound))
            m_known[key] = value;
        else
            problem = QStringLiteral("%1: the desktop's keyring is not available or refused (%2).")
                          .arg(value ? QStringLiteral("The key was not saved")
                                     : QStringLiteral("The key could not be removed"),
                              job->errorString());
        if (done)
            done(problem);
    });
    job->start();
}

} // namespace platform
