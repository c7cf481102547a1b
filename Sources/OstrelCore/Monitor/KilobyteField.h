#pragma once

#include <QByteArrayView>

#include <optional>

namespace ostrel {

// The value of the line "<key>:  <number> kB" in a kernel statistics text (/proc/meminfo,
// /proc/<pid>/smaps_rollup), in bytes; nothing when the line is missing or malformed.
std::optional<quint64> kilobyteField(QByteArrayView text, QByteArrayView key);

} // namespace ostrel
