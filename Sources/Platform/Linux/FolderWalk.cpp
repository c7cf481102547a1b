#include "Platform/Linux/FolderWalk.h"

#include <QFile>

#include <algorithm>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

// st_blocks counts 512-byte units whatever the file system's block size.
constexpr qint64 statBlockSize = 512;
// The levels that keep their folder open while it is walked; deeper ones are read whole first.
constexpr int heldLevels = 64;

} // namespace

FolderWalk::FolderWalk(
    const ProtectedFolders& protectedFolders, bool gentle, QStringList& skipped, std::function<bool()> isCancelled)
    : m_protected(protectedFolders)
    , m_pace(gentle, std::move(isCancelled))
    , m_skipped(skipped)
{
}

bool FolderWalk::run(int folder, std::string path)
{
    struct stat status { };
    if (fstat(folder, &status) != 0) {
        close(folder);
        return false;
    }
    m_device = status.st_dev;
    m_path = std::move(path);
    walk(folder, 1, {status.st_dev, status.st_ino});
    return true;
}

void FolderWalk::walk(int folder, int level, Identity identity)
{
    DIR* listing = fdopendir(folder);
    if (!listing) {
        close(folder);
        return;
    }
    m_ancestors.push_back(identity);
    const auto named = [](const dirent& entry) {
        return std::strcmp(entry.d_name, ".") != 0 && std::strcmp(entry.d_name, "..") != 0;
    };
    if (level <= heldLevels) {
        while (!m_stopped) {
            const dirent* entry = readdir(listing);
            if (!entry)
                break;
            if (named(*entry))
                visit(dirfd(listing), entry->d_name, level);
        }
        closedir(listing);
    } else {
        // So deep down, a folder's names are read and the folder let go before what it holds is
        // visited by path: however deep the tree, the walk never runs out of descriptors.
        std::vector<std::string> names;
        while (const dirent* entry = readdir(listing)) {
            if (named(*entry))
                names.emplace_back(entry->d_name);
        }
        closedir(listing);
        for (const std::string& name : names) {
            if (m_stopped)
                break;
            visit(AT_FDCWD, name.c_str(), level);
        }
    }
    m_ancestors.pop_back();
}

void FolderWalk::visit(int folder, const char* name, int level)
{
    // Every entry met counts towards the pace, whether it is then skipped, ignored or counted.
    if (!m_pace.step()) {
        m_stopped = true;
        return;
    }
    const std::size_t parentLength = m_path.size();
    m_path.append(1, '/').append(name);
    visitEntry(folder, name, level);
    m_path.resize(parentLength);
}

void FolderWalk::visitEntry(int folder, const char* name, int level)
{
    if (auto relative = m_protected.match(m_path)) {
        m_skipped.append(*relative);
        return;
    }
    // An entry of a folder that was let go is reached by its whole path.
    if (folder == AT_FDCWD)
        name = m_path.c_str();
    struct stat status { };
    if (fstatat(folder, name, &status, AT_SYMLINK_NOFOLLOW) != 0)
        return;
    if (S_ISDIR(status.st_mode)) {
        enter(folder, name, level, status);
        return;
    }
    // Links are neither counted nor followed.
    if (S_ISLNK(status.st_mode))
        return;
    qint64 bytes = static_cast<qint64>(status.st_blocks) * statBlockSize;
    // The blocks of a file with several names are counted at the first name met.
    if (status.st_nlink > 1 && !m_linkedFiles.emplace(status.st_dev, status.st_ino).second)
        bytes = 0;
    if (level == 1)
        m_tally.addLoose(bytes);
    else
        m_tally.addInside(m_subfolder, bytes);
}

void FolderWalk::enter(int folder, const char* name, int level, const struct stat& status)
{
    const Identity identity {status.st_dev, status.st_ino};
    if (status.st_dev != m_device || std::find(m_ancestors.begin(), m_ancestors.end(), identity) != m_ancestors.end())
        return;
    if (level == 1)
        m_subfolder = QFile::decodeName(name);
    // An unreadable folder is simply not counted.
    const int inner = openat(folder, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (inner >= 0)
        walk(inner, level + 1, identity);
}

} // namespace platform
