#include "player/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <cerrno>

namespace tamwick {

FolderLock::FolderLock(const std::filesystem::path& folder) {
    std::error_code ignored;  // a folder that cannot be made shows when the save is written
    std::filesystem::create_directories(folder, ignored);
    m_Descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    m_TakenByAnother = m_Descriptor >= 0 && flock(m_Descriptor, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
}

FolderLock::~FolderLock() {
    if (m_Descriptor >= 0) close(m_Descriptor);
}

}  // namespace tamwick
