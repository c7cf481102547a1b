#include "Ostrel/App/AppPage.h"

namespace ostrel {

QString title(AppPage page)
{
    static const char* const titles[]
        = {"Overview", "Scripts", "Meetings", "General", "Notch", "Capture", "Permissions", "Advanced", "About"};
    return caseText(page, titles);
}

QString symbol(AppPage page)
{
    static const char* const symbols[] = {"square.grid.2x2", "text.alignleft", "waveform.badge.mic", "gearshape",
        "rectangle.topthird.inset.filled", "camera.viewfinder", "lock.shield", "slider.horizontal.3", "info.circle"};
    return caseText(page, symbols);
}

} // namespace ostrel
