#pragma once

#include <QByteArray>

#include <functional>

namespace monitortest {

// Runs `work` in a forked child process and hands back what it returns through a pipe, so that
// the child may change what the test process must not (its user, its mounts). Fails the test when
// the child does not finish cleanly.
QByteArray runInChild(const std::function<QByteArray()>& work);

// Runs `work` where another user's files and processes are closed to it: directly for an ordinary
// user; for the superuser in a child process that has become the user "nobody".
QByteArray runUnprivileged(const std::function<QByteArray()>& work);

} // namespace monitortest
