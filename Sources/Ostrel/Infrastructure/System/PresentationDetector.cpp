#include "Ostrel/Infrastructure/System/PresentationDetector.h"

#include "Platform/Workspace.h"

namespace ostrel::PresentationDetector {

bool isFrontmostAppFullscreen(const platform::Workspace& workspace)
{
    const std::optional<platform::RunningApplication> front = workspace.frontmostApplication();
    if (!front || front->processIdentifier == workspace.currentApplication().processIdentifier)
        return false;
    return workspace.isFullscreen(*front);
}

} // namespace ostrel::PresentationDetector
