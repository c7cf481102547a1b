#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace ostrel {

// A folder of art our own programs draw at build time: "Resources/<name>" beside the program as
// built, or "share/tavrin/<name>" of an installed copy.
struct ArtFolder {
    // The folders tried for `name`, in order; never the working directory, which anyone may choose.
    static QStringList candidates(const QString& name);
    // The first of `folders` that holds the file `probe`; none when no folder does.
    static std::optional<QString> find(const QStringList& folders, const QString& probe);
};

} // namespace ostrel
