#include "OstrelCore/Models/EmailApp.h"

namespace ostrel {

namespace {

struct EmailAppFacts {
    const char* raw;
    const char* label;
};

const EmailAppFacts& facts(EmailApp app)
{
    static const EmailAppFacts table[] = {
        {"mail", "Mail app (your default)"},
        {"gmail", "Gmail in the browser"},
        {"outlook", "Outlook on the web"},
    };
    static_assert(std::size(table) == allEmailApps.size());
    return table[static_cast<std::size_t>(app)];
}

} // namespace

QString toString(EmailApp app)
{
    return QString::fromLatin1(facts(app).raw);
}

template <>
std::optional<EmailApp> fromString<EmailApp>(const QString& raw)
{
    return caseWithRawValue(raw, allEmailApps);
}

QString label(EmailApp app)
{
    return QString::fromLatin1(facts(app).label);
}

} // namespace ostrel
