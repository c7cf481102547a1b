#include "OstrelCore/Services/WorkTracker.h"

#include "OstrelCore/Support/TextEnumeration.h"

namespace ostrel {

namespace {

using Reason = WorkTracker::EndReason;

constexpr TextEnumeration<Reason, 5> reasonTexts {{{
    {Reason::away, "away"},
    {Reason::sleep, "sleep"},
    {Reason::locked, "locked"},
    {Reason::dayChange, "day_change"},
    {Reason::quit, "quit"},
}}};

} // namespace

QString toString(WorkTracker::EndReason reason)
{
    return reasonTexts.text(reason);
}

std::optional<WorkTracker::EndReason> endReasonFromString(const QString& text)
{
    return reasonTexts.value(text);
}

} // namespace ostrel
