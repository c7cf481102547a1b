#pragma once

#include <QFuture>
#include <QFutureWatcher>
#include <QObject>
#include <QPromise>

#include <type_traits>

namespace platform {

// Hands `future`'s result to `done` on `context`'s thread from its event loop, never inside this
// call, unless `context` has gone by then or the work failed. Used instead of QFuture::then, which
// in Qt 6.4 may run a continuation a second time when the work ends just as it is attached, and
// writes into the wrong future when the continuation replaces the one it was attached to. The
// returned future ends once `done` has run or never will.
template <typename T, typename Done>
QFuture<void> whenReady(const QFuture<T>& future, QObject* context, Done done)
{
    QPromise<void> promise;
    QFuture<void> ran = promise.future();
    promise.start();
    auto* watcher = new QFutureWatcher<T>(context);
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher,
        [watcher, done = std::move(done), promise = std::move(promise)]() mutable {
            watcher->deleteLater();
            if (!watcher->isCanceled()) {
                if constexpr (std::is_void_v<T>)
                    done();
                else
                    done(watcher->result());
            }
            promise.finish();
        });
    watcher->setFuture(future);
    return ran;
}

} // namespace platform
