#pragma once

#include "Platform/LoginRegistration.h"

#include <QString>

namespace platform {

// The login item as an XDG autostart entry, "<folder>/tavrin.desktop", whose Exec starts this
// program by its full path.
class AutostartLoginItem final : public LoginRegistration {
public:
    // `folder` defaults to the user's configuration folder + "/autostart", `program` to this
    // process's executable.
    explicit AutostartLoginItem(QString folder = defaultFolder(), QString program = currentProgram());

    static QString defaultFolder();
    static QString currentProgram();

    bool isEnabled() const override;
    void registerItem() override;
    void unregisterItem() override;

    QString entryPath() const;

private:
    QString m_folder;
    QString m_program;
};

} // namespace platform
