#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;
class QLocalSocket;
class QLockFile;

namespace ostrel {

// One running Tavrin per user and data folder: two would write the same database and both track
// the same day. The first launch holds a lock and listens on a local socket in the user's private
// runtime folder; a later launch finds the lock, asks the running one to show itself and leaves.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // The name shared by every launch for `dataDirectory`.
    static QString nameFor(const QString& dataDirectory);

    // The instance that now owns `name`, or none when another launch owns it; that launch has then
    // been asked to show itself (when it answers within `timeoutMs`).
    static std::unique_ptr<SingleInstance> claim(const QString& name, int timeoutMs = 3000);

    ~SingleInstance() override;

signals:
    // A later launch asked to see the running application.
    void reopenRequested();

private:
    SingleInstance(std::unique_ptr<QLockFile> lock, std::unique_ptr<QLocalServer> server);
    void readRequest(QLocalSocket* socket);

    std::unique_ptr<QLockFile> m_lock;
    std::unique_ptr<QLocalServer> m_server;
};

} // namespace ostrel
