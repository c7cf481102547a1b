#include "Ostrel/Infrastructure/Clipboard/AutoPaster.h"

#include "Platform/SyntheticKeys.h"

namespace ostrel {

void AutoPaster::pasteIntoFrontApp(platform::SyntheticKeys& keys)
{
    if (keys.isAvailable())
        keys.pressPaste();
}

} // namespace ostrel
