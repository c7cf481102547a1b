#include "Ostrel/App/SayHiNotification.h"

#include <QCoreApplication>

namespace ostrel {

QEvent::Type SayHiNotification::type()
{
    static const QEvent::Type registered = QEvent::Type(QEvent::registerEventType());
    return registered;
}

void SayHiNotification::post()
{
    QEvent event(type());
    QCoreApplication::sendEvent(QCoreApplication::instance(), &event);
}

} // namespace ostrel
