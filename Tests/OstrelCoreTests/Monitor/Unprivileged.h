#pragma once

#include <QByteArray>

#include <functional>

namespace monitortest {

// Runs `work` where another user's files and processes are closed to it: directly for an ordinary
// user; for the superuser in a child process that has become the user "nobody" and hands back
// what `work` returns through a pipe. Fails the test when the child does not finish cleanly.
QByteArray runUnprivileged(const std::function<QByteArray()>& work);

} // namespace monitortest
