#pragma once

#include <QLoggingCategory>

namespace ostrel {

// The talk key hook's log, shared with the voice pipeline.
Q_DECLARE_LOGGING_CATEGORY(talkLog)
// The clipboard shortcut and media-key hooks.
Q_DECLARE_LOGGING_CATEGORY(keysLog)

} // namespace ostrel
