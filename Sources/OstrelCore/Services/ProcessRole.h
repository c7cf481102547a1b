#pragma once

#include "OstrelCore/Models/RawValue.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace ostrel {

// What a helper process of a multi-process application (a browser above all) does, read from the
// type its command line names.
enum class ProcessRole { tabs, extensions, gpu, network, media, storage, otherServices, main };

// Every role in declaration order.
inline constexpr std::array allProcessRoles{ProcessRole::tabs,    ProcessRole::extensions, ProcessRole::gpu,
                                            ProcessRole::network, ProcessRole::media,      ProcessRole::storage,
                                            ProcessRole::otherServices, ProcessRole::main};

QString toString(ProcessRole role);
template <>
std::optional<ProcessRole> fromString<ProcessRole>(const QString& raw);

// The text shown for the role.
QString label(ProcessRole role);
// The name of the symbol shown beside it.
QString symbol(ProcessRole role);

// The role of a process started with `arguments` (the program name first). A process without a
// "--type=" argument, or whose arguments could not be read, is the application itself.
ProcessRole classify(const QStringList& arguments);

} // namespace ostrel
