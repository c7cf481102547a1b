// The entry point of every test executable; the build picks one of three set-ups.
#include <gtest/gtest.h>

#if defined(TAVRIN_TEST_MAIN_CORE)
#include <QCoreApplication>
using Application = QCoreApplication;
#else
#include <QApplication>
using Application = QApplication;
#endif

#if defined(TAVRIN_TEST_MAIN_XVFB)
#include "Support/XvfbServer.h"
#include <memory>
#endif

#if defined(TAVRIN_UBSAN_SUPPRESSIONS)
// Read by the undefined behaviour sanitizer at start: every report stops the test, but for the
// faults of code we do not build that the suppressions name.
extern "C" const char* __ubsan_default_options()
{
    return "halt_on_error=1:print_stacktrace=1:suppressions=" TAVRIN_UBSAN_SUPPRESSIONS;
}
#endif

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
#if defined(TAVRIN_TEST_MAIN_GUI)
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#elif defined(TAVRIN_TEST_MAIN_XVFB)
    // Listing the tests needs no server; running them gets a private one, never the user's display.
    std::unique_ptr<testsupport::XvfbServer> server;
    if (!testing::GTEST_FLAG(list_tests)) {
        // A test run again as a peer on a scaled screen asks for a screen of its own size.
        const QString screen = qEnvironmentVariable("TAVRIN_TEST_SCREEN", QStringLiteral("1280x800x24"));
        server = std::make_unique<testsupport::XvfbServer>(screen);
        qputenv("QT_QPA_PLATFORM", "xcb");
    } else {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
#endif
    Application app(argc, argv);
    return RUN_ALL_TESTS();
}
