#include "Support/SilentService.h"

#include "Support/HungPeer.h"

namespace testsupport {

SilentService::SilentService(const QStringList& names)
{
    std::vector<std::string> owned;
    for (const QString& name : names)
        owned.push_back(name.toStdString());
    m_peer = startHungPeer(owned);
}

} // namespace testsupport
