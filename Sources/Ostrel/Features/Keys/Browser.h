#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace ostrel {

// The web browsers' tabs, for the voice commands. No Linux browser takes scripts from other
// programs, so no browser counts as running here: closing finds nothing to close and no tab is
// reused, and the commands fall back to opening addresses anew.
struct Browser {
    // The running browsers that take scripts, the default one first: none.
    static QStringList running() { return {}; }
    // The number of tabs closed; none, as no browser can be asked.
    static std::optional<qint64> closeTabs(const QStringList& matching, const QString& browser);
    // Whether a tab holding one of the texts was brought forward with `url`: never.
    static bool reuseTab(const QStringList& containing, const QUrl& url, const QString& browser);
};

} // namespace ostrel
