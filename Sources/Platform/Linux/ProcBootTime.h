#pragma once

#include "Platform/BootTime.h"

#include <QString>

namespace platform {

// The kernel's boot instant, the "btime" line of /proc/stat (whole seconds since the epoch).
class ProcBootTime final : public BootTime {
public:
    explicit ProcBootTime(QString statPath = QStringLiteral("/proc/stat"));

    std::optional<QDateTime> bootInstant() const override;

private:
    QString m_statPath;
};

} // namespace platform
