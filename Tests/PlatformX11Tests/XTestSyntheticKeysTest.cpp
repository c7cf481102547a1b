#include "Platform/Linux/XTestSyntheticKeys.h"
#include "PlatformX11Tests/ServerGrab.h"
#include "Support/EventLoop.h"

#include <QApplication>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <X11/keysym.h>

using namespace platform;

namespace {

// Made while another client holds the server, the keys do not wait for it; once it answers, they
// type into the focused field.
TEST(XTestSyntheticKeysTest, AreMadeWithoutWaitingForTheServerAndTypeOnceItAnswers)
{
    std::unique_ptr<XTestSyntheticKeys> keys;
    {
        const ServerGrab grab(std::chrono::milliseconds(800));
        keys = std::make_unique<XTestSyntheticKeys>();
        runFor(200);
        EXPECT_FALSE(grab.released()) << "the main thread waited for the server";
    }
    QLineEdit field;
    field.show();
    field.activateWindow();
    ASSERT_TRUE(waitUntil([&] { return field.hasFocus() && QApplication::focusWindow() != nullptr; }));
    ASSERT_TRUE(keys->isAvailable());
    ASSERT_TRUE(keys->press(XK_x, Qt::ShiftModifier));
    EXPECT_TRUE(waitUntil([&] { return field.text() == QStringLiteral("X"); })) << field.text().toStdString();
}

} // namespace
