#include "Platform/Workspace.h"

namespace platform {

Workspace::Workspace(QObject* parent)
    : QObject(parent)
{
    for (const auto announcement : {&Workspace::installedApplicationsChanged, &Workspace::iconsChanged})
        connect(this, announcement, this, [this] { m_iconRevision = m_iconRevision.untracked() + 1; });
}

} // namespace platform
