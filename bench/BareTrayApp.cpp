// The yardstick for Tavrin's start-up: a Qt application that shows one tray icon and nothing else.
#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QSystemTrayIcon>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QPixmap pixmap(22, 22);
    pixmap.fill(Qt::darkGray);
    QSystemTrayIcon icon {QIcon(pixmap)};
    icon.show();
    return app.exec();
}
