#pragma once

#include <QFuture>
#include <QString>

namespace platform {
class LoginItem;
class UserDefaults;
} // namespace platform

namespace ostrel {

// Starting the application at login, remembering which installed copy registered itself, so that
// a copy that was moved or replaced registers again.
namespace LoginItemService {

// The user-defaults key of the program path that last registered.
inline constexpr const char* registeredPathKey = "loginItemPath";

// Registers (`enabled`) or unregisters the login item; `programPath` is this copy's path. The
// change is made beside the event loop; the result is the login item's error unchanged, empty when
// the change was made, and a registration is remembered before it is handed over.
QFuture<QString> setEnabled(
    bool enabled, platform::LoginItem& loginItem, platform::UserDefaults& defaults, const QString& programPath);

} // namespace LoginItemService

} // namespace ostrel
