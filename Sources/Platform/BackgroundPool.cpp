#include "Platform/BackgroundPool.h"

#include <QCoreApplication>
#include <QThread>
#include <QThreadPool>

#include <algorithm>

namespace platform {

QThreadPool* backgroundPool()
{
    static QThreadPool* const pool = [] {
        auto* made = new QThreadPool(QCoreApplication::instance());
        // Its tasks mostly wait rather than compute: a few waiting must not queue the rest behind them.
        made->setMaxThreadCount(std::max(8, QThread::idealThreadCount()));
        return made;
    }();
    return pool;
}

} // namespace platform
