#include "OstrelCore/Models/EmailApp.h"

namespace ostrel {

QString label(EmailApp app)
{
    return caseText(app, {"Mail app (your default)", "Gmail in the browser", "Outlook on the web"});
}

} // namespace ostrel
