// A window for the quitting tests. It closes when asked; with --stubborn it ignores both the
// close request and SIGTERM; with --tray it hides its window and goes on running, as an application
// that lives in the tray does. With --children it also runs two child processes that die with it.
// Prints "ready" once its window is shown.
#include <QApplication>
#include <QCloseEvent>
#include <QTimer>
#include <QWidget>

#include <csignal>
#include <cstdio>

#include <sys/prctl.h>
#include <unistd.h>

namespace {

class ProbeWindow : public QWidget {
public:
    ProbeWindow(bool stubborn, bool tray)
        : m_stubborn(stubborn)
        , m_tray(tray)
    {
    }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        if (m_tray)
            hide();
        if (m_stubborn || m_tray)
            event->ignore();
        else
            event->accept();
    }

private:
    bool m_stubborn;
    bool m_tray;
};

} // namespace

int main(int argc, char** argv)
{
    // A real window on the test's X server, whatever platform the tests themselves draw on.
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    const QStringList arguments = QApplication::arguments();
    const bool stubborn = arguments.contains(QStringLiteral("--stubborn"));
    if (stubborn)
        std::signal(SIGTERM, SIG_IGN);
    for (int child = 0; arguments.contains(QStringLiteral("--children")) && child < 2; ++child) {
        if (fork() == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            execlp("sleep", "sleep", "600", static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    const bool tray = arguments.contains(QStringLiteral("--tray"));
    QApplication::setQuitOnLastWindowClosed(!tray);
    ProbeWindow window(stubborn, tray);
    window.setWindowTitle(QStringLiteral("Quit probe"));
    window.resize(200, 120);
    window.show();
    QTimer::singleShot(0, [] {
        std::puts("ready");
        std::fflush(stdout);
    });
    return QApplication::exec();
}
