#include "Platform/Linux/WebFontCopies.h"

#include <fontconfig/fontconfig.h>

namespace platform {

void rejectWebFontCopies()
{
    static const FcChar8 rule[] = "<fontconfig><selectfont><rejectfont>"
                                  "<glob>*.woff</glob><glob>*.woff2</glob>"
                                  "</rejectfont></selectfont></fontconfig>";
    // The desktop's configuration with the rule added, built once here in place of the one Qt's
    // first font lookup would build.
    FcConfig* config = FcInitLoadConfig();
    if (!config)
        return;
    if (FcConfigParseAndLoadFromMemory(config, rule, FcTrue) && FcConfigBuildFonts(config))
        FcConfigSetCurrent(config);
    FcConfigDestroy(config);
}

} // namespace platform
