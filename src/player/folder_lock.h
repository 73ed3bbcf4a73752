#pragma once

#include <filesystem>

namespace tamwick {

// Keeps other games out of a data folder for as long as it lives. The system lifts it if the process dies.
class FolderLock {
public:
    explicit FolderLock(const std::filesystem::path& folder);
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

    bool TakenByAnother() const { return m_TakenByAnother; }

private:
    int m_Descriptor = -1;
    bool m_TakenByAnother = false;
};

}  // namespace tamwick
