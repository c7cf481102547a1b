#include "OstrelCore/Models/EmailApp.h"

namespace ostrel {

QString label(EmailApp app)
{
    static const char* const labels[] = { "Mail app (your default)", "Gmail in the browser", "Outlook on the web" };
    static_assert(std::size(labels) == allCases<EmailApp>.size());
    return QString::fromUtf8(labels[static_cast<std::size_t>(app)]);
}

} // namespace ostrel
