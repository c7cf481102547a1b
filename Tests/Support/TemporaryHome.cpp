#include "Support/TemporaryHome.h"

#include <stdexcept>

namespace testsupport {

TemporaryHome::TemporaryHome()
    : m_previous(qgetenv("TAVRIN_HOME"))
    , m_hadPrevious(qEnvironmentVariableIsSet("TAVRIN_HOME"))
{
    if (!m_dir.isValid())
        throw std::runtime_error("cannot create a temporary home");
    qputenv("TAVRIN_HOME", m_dir.path().toUtf8());
}

TemporaryHome::~TemporaryHome()
{
    if (m_hadPrevious)
        qputenv("TAVRIN_HOME", m_previous);
    else
        qunsetenv("TAVRIN_HOME");
}

} // namespace testsupport
