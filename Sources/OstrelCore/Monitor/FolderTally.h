#pragma once

#include "OstrelCore/Monitor/FolderUsage.h"

#include <QString>

#include <map>

namespace ostrel {

// Adds up the files found below one top-level folder into its two-level tree: one sum per
// immediate subfolder and one for the files lying directly in the folder.
class FolderTally {
public:
    // A file directly in the folder.
    void addLoose(qint64 bytes);
    // A file anywhere inside the immediate subfolder `subfolder`. A file of 0 bytes is enough to
    // give the subfolder its entry.
    void addInside(const QString& subfolder, qint64 bytes);

    qint64 total() const { return m_total; }

    // The folder's entry: children for every subfolder that holds a counted file and, when its
    // sum is above 0, the loose-files entry; largest first.
    FolderUsage usage(const QString& path, const QString& name) const;

private:
    std::map<QString, qint64> m_subfolders;
    qint64 m_loose = 0;
    qint64 m_total = 0;
};

} // namespace ostrel
