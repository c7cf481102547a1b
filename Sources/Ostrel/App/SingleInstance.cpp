#include "Ostrel/App/SingleInstance.h"

#include "OstrelCore/Database/DatabaseManager.h"
#include "OstrelCore/Models/OstrelError.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

#include <algorithm>

namespace ostrel {

namespace {

const QByteArray reopenRequest = QByteArrayLiteral("reopen\n");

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
    const QByteArray digest
        = QCryptographicHash::hash(QDir::cleanPath(dataDirectory).toUtf8(), QCryptographicHash::Sha256);
    return QStringLiteral("tavrin-") + QString::fromLatin1(digest.toHex().left(16));
}

QString SingleInstance::lockPathFor(const QString& dataDirectory)
{
    return QDir(dataDirectory).filePath(QString::fromLatin1(DatabaseManager::fileName) + QStringLiteral(".lock"));
}

std::unique_ptr<SingleInstance> SingleInstance::claim(const QString& dataDirectory, int timeoutMs)
{
    // The user's runtime folder is private to them (0700), so no other user can reach the socket.
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    const QString socketPath = QDir(runtime).filePath(nameFor(dataDirectory) + QStringLiteral(".socket"));
    auto lock = std::make_unique<QLockFile>(lockPathFor(dataDirectory));
    // Only a lock whose process is gone is stale, however long ago it was taken.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) {
        if (lock->error() != QLockFile::LockFailedError)
            throw OstrelError::invalid(QStringLiteral("Could not take the lock %1, which keeps a second Tavrin from "
                                                      "using the same database")
                                           .arg(lock->fileName()));
        if (runtime.isEmpty() || !askToReopen(socketPath, timeoutMs))
            qWarning("Tavrin is already running but did not answer");
        return nullptr;
    }
    return std::unique_ptr<SingleInstance>(
        new SingleInstance(std::move(lock), runtime.isEmpty() ? QString() : socketPath));
}

SingleInstance::SingleInstance(std::unique_ptr<QLockFile> lock, QString socketPath)
    : m_lock(std::move(lock))
    , m_socketPath(std::move(socketPath))
{
    if (m_socketPath.isEmpty()) {
        qWarning("No private runtime folder: later launches cannot ask this one to show itself");
        return;
    }
    listen();
    // The runtime folder is told of, not polled: a socket file that went (a clean-up of the
    // folder) or a server that could not listen is made again at the folder's next change.
    m_folder.addPath(QFileInfo(m_socketPath).absolutePath());
    connect(&m_folder, &QFileSystemWatcher::directoryChanged, this, [this] {
        if (!m_server || !m_server->isListening() || !QFileInfo::exists(m_socketPath))
            listen();
    });
}

SingleInstance::~SingleInstance()
{
    if (m_server)
        m_server->close();
}

QString SingleInstance::socketPath() const
{
    return m_socketPath;
}

void SingleInstance::listen()
{
    // Connected peers keep their own sockets; only the listening one is made anew.
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // A socket file left by a run that crashed, or by a server that stopped, would refuse the new one.
    QLocalServer::removeServer(m_socketPath);
    if (!m_server->listen(m_socketPath)) {
        qWarning("Could not listen for later launches: %s", qPrintable(m_server->errorString()));
        return;
    }
    connect(m_server.get(), &QLocalServer::newConnection, this, &SingleInstance::accept);
}

void SingleInstance::accept()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        // Owned by this object, not the server, so a re-created server leaves them be.
        socket->setParent(this);
        if (m_peers >= maximumPeers) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        ++m_peers;
        connect(socket, &QObject::destroyed, this, [this] { --m_peers; });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readRequest(socket); });
        // A peer that says nothing in time is not a launch of ours.
        QTimer::singleShot(requestTimeoutMs, socket, [socket] {
            socket->abort();
            socket->deleteLater();
        });
        readRequest(socket);
    }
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
