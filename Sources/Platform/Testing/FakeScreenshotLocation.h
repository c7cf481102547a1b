#pragma once

#include "Platform/ScreenshotLocation.h"

namespace platform {

// A screenshot folder a test sets.
class FakeScreenshotLocation : public ScreenshotLocation {
public:
    QString folder() const override { return m_folder; }
    void setFolder(const QString& folder) { m_folder = folder; }

private:
    QString m_folder;
};

} // namespace platform
