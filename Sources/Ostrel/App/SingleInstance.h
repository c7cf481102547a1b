#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;
class QLocalSocket;
class QLockFile;

namespace ostrel {

// One running Tavrin per user and data folder: two would write the same database and both track
// the same day. The first launch holds a lock beside the database in the private data folder and
// listens on a local socket in the user's private runtime folder; a later launch finds the lock,
// asks the running one to show itself and leaves.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // A request must arrive within this time; peers beyond `maximumPeers` are turned away at once.
    static constexpr int requestTimeoutMs = 2000;
    static constexpr int maximumPeers = 8;

    // The socket name shared by every launch for `dataDirectory`.
    static QString nameFor(const QString& dataDirectory);
    // The lock file inside `dataDirectory`.
    static QString lockPathFor(const QString& dataDirectory);

    // The instance that now owns `dataDirectory` (which must exist), or none when another launch
    // owns it; that launch has then been asked to show itself (when it answers within
    // `timeoutMs`). Throws when the lock can be neither taken nor found held: running without it
    // could let two launches share the database.
    static std::unique_ptr<SingleInstance> claim(const QString& dataDirectory, int timeoutMs = 3000);

    ~SingleInstance() override;

    // Where later launches reach this one.
    QString socketPath() const;

signals:
    // A later launch asked to see the running application.
    void reopenRequested();

private:
    SingleInstance(std::unique_ptr<QLockFile> lock, QString socketPath);
    void listen();
    void accept();
    void readRequest(QLocalSocket* socket);

    std::unique_ptr<QLockFile> m_lock;
    const QString m_socketPath;
    std::unique_ptr<QLocalServer> m_server;
    // The socket's folder: the server is made again when it stopped listening or its socket file went.
    QFileSystemWatcher m_folder;
    int m_peers = 0;
};

} // namespace ostrel
