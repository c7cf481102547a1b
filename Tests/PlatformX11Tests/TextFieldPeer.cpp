#include "TextFieldPeer.h"

#include "Platform/Linux/TerminationSignals.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <csignal>
#include <iostream>

namespace {

// The peer's entry point in the child process, with the widget named by TAVRIN_PEER_FOCUS focused.
// Ending it quits it cleanly, so that it ends the X server it started for itself.
TEST(AccessibilityPeer, DISABLED_ShowsAWindowOfTextFields)
{
    platform::TerminationSignals termination;
    QObject::connect(&termination, &platform::TerminationSignals::received, qApp, &QCoreApplication::quit);
    // The test stops reading before it ends this process; what the peer prints then is lost.
    std::signal(SIGPIPE, SIG_IGN);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Quarterly notes"));
    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    auto* field = new QLineEdit("hello brave world");
    auto* password = new QLineEdit("hunter2");
    password->setEchoMode(QLineEdit::Password);
    auto* area = new QPlainTextEdit("first line\nsecond line");
    auto* button = new QPushButton("Send");
    auto* combo = new QComboBox;
    combo->setEditable(true);
    combo->setEditText("search me");
    auto* readOnly = new QLineEdit("look, don't touch");
    readOnly->setReadOnly(true);
    for (QWidget* widget : std::initializer_list<QWidget*> {field, password, area, button, combo, readOnly})
        layout->addWidget(widget);
    window.setCentralWidget(central);

    const auto addItem = [](QMenu* menu, const QString& title) {
        QObject::connect(menu->addAction(title), &QAction::triggered,
            [title] { std::cout << "chose " << title.toStdString() << std::endl; });
    };
    QMenu* file = window.menuBar()->addMenu("File");
    addItem(file, "Open");
    QMenu* browser = window.menuBar()->addMenu("Window");
    addItem(browser, "Minimize");
    addItem(browser->addMenu("Developer"), "Browser Task Manager");

    const QString focus = qEnvironmentVariable("TAVRIN_PEER_FOCUS");
    QWidget* target = focus == "password" ? password
        : focus == "area"                 ? static_cast<QWidget*>(area)
        : focus == "button"               ? static_cast<QWidget*>(button)
        : focus == "combo"                ? static_cast<QWidget*>(combo)
        : focus == "readonly"             ? readOnly
                                          : field;
    window.show();
    // Focus arrives once the window is mapped, and after the bridge learned who listens.
    QTimer::singleShot(800, [&] {
        window.activateWindow();
        target->setFocus();
        if (focus == "caret")
            field->setCursorPosition(0);
        else
            field->setSelection(6, 5);
        std::cout << "ready" << std::endl;
    });
    qApp->exec();
}

} // namespace

std::unique_ptr<testsupport::ChildProcess> startTextFieldPeer(const std::string& focus)
{
    auto peer = testsupport::startThisTest("AccessibilityPeer.*",
        {"QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1", "TAVRIN_PEER_FOCUS=" + focus, "GSETTINGS_BACKEND=memory"});
    while (peer->readLine(30000) != "ready") { }
    return peer;
}
