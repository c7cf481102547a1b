#include "OstrelCore/Models/OstrelError.h"

namespace ostrel {

OstrelError::OstrelError(Kind kind, QString text)
    : m_kind(kind)
    , m_text(std::move(text))
{
    m_what = errorDescription().toStdString();
}

QString OstrelError::errorDescription() const
{
    return m_kind == Kind::NotFound ? m_text + QStringLiteral(" could not be found.") : m_text;
}

} // namespace ostrel
