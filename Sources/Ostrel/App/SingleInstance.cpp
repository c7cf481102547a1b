#include "Ostrel/App/SingleInstance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>

namespace ostrel {

namespace {

const QByteArray reopenRequest = QByteArrayLiteral("reopen\n");

// The user's runtime folder is private to them (0700), so no other user can reach the socket.
QString pathFor(const QString& name, const char* suffix)
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)).filePath(name + QLatin1String(suffix));
}

bool askToReopen(const QString& socketPath, int timeoutMs)
{
    // The owner may still be starting: its lock exists before its socket listens.
    const QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    while (true) {
        socket.connectToServer(socketPath);
        if (socket.waitForConnected(int(std::max<qint64>(deadline.remainingTime(), 0))))
            break;
        if (deadline.hasExpired())
            return false;
        QThread::msleep(50);
    }
    socket.write(reopenRequest);
    const bool sent = socket.waitForBytesWritten(int(std::max<qint64>(deadline.remainingTime(), 0)));
    socket.disconnectFromServer();
    return sent;
}

} // namespace

QString SingleInstance::nameFor(const QString& dataDirectory)
{
    const QByteArray digest = QCryptographicHash::hash(QDir::cleanPath(dataDirectory).toUtf8(), QCryptographicHash::Sha256);
    return QStringLiteral("tavrin-") + QString::fromLatin1(digest.toHex().left(16));
}

std::unique_ptr<SingleInstance> SingleInstance::claim(const QString& name, int timeoutMs)
{
    auto lock = std::make_unique<QLockFile>(pathFor(name, ".lock"));
    // Only a lock whose process is gone is stale, however long ago it was taken.
    lock->setStaleLockTime(0);
    const QString socketPath = pathFor(name, ".socket");
    if (!lock->tryLock(0)) {
        if (lock->error() == QLockFile::LockFailedError) {
            if (!askToReopen(socketPath, timeoutMs))
                qWarning("Tavrin is already running but did not answer");
            return nullptr;
        }
        // A runtime folder that takes no lock cannot tell launches apart; running beats refusing.
        qWarning("Could not take the single-instance lock in %s", qPrintable(lock->fileName()));
        lock.reset();
    }

    auto server = std::make_unique<QLocalServer>();
    server->setSocketOptions(QLocalServer::UserAccessOption);
    // A socket file left by a run that crashed would refuse the new one.
    QLocalServer::removeServer(socketPath);
    if (!server->listen(socketPath))
        qWarning("Could not listen for later launches: %s", qPrintable(server->errorString()));
    return std::unique_ptr<SingleInstance>(new SingleInstance(std::move(lock), std::move(server)));
}

SingleInstance::SingleInstance(std::unique_ptr<QLockFile> lock, std::unique_ptr<QLocalServer> server)
    : m_lock(std::move(lock))
    , m_server(std::move(server))
{
    connect(m_server.get(), &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readRequest(socket); });
            readRequest(socket);
        }
    });
}

SingleInstance::~SingleInstance()
{
    m_server->close();
}

void SingleInstance::readRequest(QLocalSocket* socket)
{
    if (!socket->canReadLine()) {
        // A peer that never ends its line is not a launch of ours.
        if (socket->bytesAvailable() > reopenRequest.size())
            socket->abort();
        return;
    }
    if (socket->readLine(reopenRequest.size() + 1) == reopenRequest)
        emit reopenRequested();
    socket->disconnectFromServer();
}

} // namespace ostrel
