// Typing text into another window the way the application does: clipboard, then Ctrl+V.
#include "Support/EventLoop.h"

#include "Platform/Linux/X11Pasteboard.h"
#include "Platform/Linux/XTestSyntheticKeys.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>

namespace {

TEST(PasteIntoTextField, ASyntheticPasteTypesTheClipboardIntoTheFocusedField)
{
    QLineEdit field;
    field.setText(QStringLiteral("Dear "));
    field.show();
    field.activateWindow();
    ASSERT_TRUE(waitUntil([&] { return field.hasFocus() && QApplication::focusWindow() != nullptr; }));
    field.end(false);

    platform::X11Pasteboard pasteboard;
    pasteboard.write({.text = QStringLiteral("Zoë, ça va? 👋")});
    platform::XTestSyntheticKeys keys;
    ASSERT_TRUE(keys.pressPaste());
    EXPECT_TRUE(waitUntil([&] { return field.text() == QStringLiteral("Dear Zoë, ça va? 👋"); }))
        << field.text().toStdString();
}

} // namespace
