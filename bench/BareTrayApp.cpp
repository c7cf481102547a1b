// The yardstick for Tavrin's start-up and rest: a Qt application that shows one tray icon and
// nothing else. Given a number of milliseconds, it also runs a timer at that interval that does
// nothing: the floor of a program that must keep a frame timer running, as Tavrin's resting mascot
// does.
#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <QTimer>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QPixmap pixmap(22, 22);
    pixmap.fill(Qt::darkGray);
    QSystemTrayIcon icon {QIcon(pixmap)};
    icon.show();
    QTimer frames;
    if (const QStringList arguments = app.arguments(); arguments.size() > 1) {
        frames.setTimerType(Qt::CoarseTimer);
        frames.start(arguments.at(1).toInt());
    }
    return app.exec();
}
