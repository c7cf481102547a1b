#pragma once

#include "Platform/ScreenshotLocation.h"

namespace platform {

// Screenshot folders a test sets; setting them says they changed.
class FakeScreenshotLocation : public ScreenshotLocation {
    Q_OBJECT
public:
    QString folder() const override { return m_folder; }
    QStringList folders() const override { return QStringList {m_folder} + m_others; }

    void setFolder(const QString& folder)
    {
        m_folder = folder;
        emit changed();
    }
    // The other tools' folders, after `folder()`.
    void setOtherFolders(const QStringList& folders)
    {
        m_others = folders;
        emit changed();
    }

private:
    QString m_folder;
    QStringList m_others;
};

} // namespace platform
