#pragma once

#include "OstrelCore/Support/RawValue.h"

#include <QStringList>

namespace ostrel {

// What a helper process of a multi-process application (a browser above all) does, read from the
// type its command line names.
enum class ProcessRole { tabs, extensions, gpu, network, media, storage, otherServices, main };

template <>
struct RawValues<ProcessRole> {
    static constexpr std::array cases {
        std::pair {ProcessRole::tabs, "tabs"},
        std::pair {ProcessRole::extensions, "extensions"},
        std::pair {ProcessRole::gpu, "gpu"},
        std::pair {ProcessRole::network, "network"},
        std::pair {ProcessRole::media, "media"},
        std::pair {ProcessRole::storage, "storage"},
        std::pair {ProcessRole::otherServices, "otherServices"},
        std::pair {ProcessRole::main, "main"},
    };
};

// The text shown for the role.
QString label(ProcessRole role);
// The same for an application's processes: renderers of an application other than a browser show
// its windows rather than tabs.
QString label(ProcessRole role, bool isBrowser);
// The name of the symbol shown beside it.
QString symbol(ProcessRole role);

// The role of a process started with `arguments` (the program name first). A process without a
// "--type=" argument, or whose arguments could not be read, is the application itself.
ProcessRole classify(const QStringList& arguments);

// Whether an application identifier names one of the browser families that have a Task Manager
// of their own.
bool isBrowserIdentifier(const QString& identifier);

} // namespace ostrel
