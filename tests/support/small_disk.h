#pragma once

#include <fcntl.h>
#include <fmt/format.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "support/frames.h"

namespace tamwick {

// A real disk that fills: a small tmpfs, mounted where this test has a namespace of its own for it (as root, or as
// anyone where the system lets a process have a user namespace).
class SmallDisk {
public:
    // None where no tmpfs can be mounted.
    static std::unique_ptr<SmallDisk> Mount(size_t bytes) {
        if (!MountNamespaceOfItsOwn()) return nullptr;
        const std::filesystem::path folder = MakeTempFolder() / "disk";
        std::filesystem::create_directory(folder);
        const std::string size = fmt::format("size={}", bytes);
        if (mount("tamwick-test", folder.c_str(), "tmpfs", 0, size.c_str()) != 0) return nullptr;
        return std::unique_ptr<SmallDisk>(new SmallDisk(folder));
    }
    // So that the folder can go at the end of the test.
    ~SmallDisk() { umount2(m_Folder.c_str(), MNT_DETACH); }

    const std::filesystem::path& Folder() const { return m_Folder; }

    // Takes the room that is left but for about `bytes`, as a disk that a player has all but filled.
    void LeaveFree(uint64_t bytes) const {
        Fill(false);
        struct statvfs disk{};
        ASSERT_EQ(statvfs(m_Folder.c_str(), &disk), 0);
        const uint64_t free = uint64_t{disk.f_bavail} * disk.f_frsize;
        if (free <= bytes) return;
        const int file = open((m_Folder / "filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(file, 0);
        const std::vector<char> block(4096, 1);
        for (uint64_t left = free - bytes; left > 0;) {
            const ssize_t wrote = write(file, block.data(), std::min<uint64_t>(left, block.size()));
            if (wrote <= 0) break;
            left -= static_cast<uint64_t>(wrote);
        }
        close(file);
    }

    // Takes all the room that is left, or gives it back.
    void Fill(bool full) const {
        const std::filesystem::path filler = m_Folder / "filler";
        if (!full) return static_cast<void>(std::filesystem::remove(filler));
        const int file = open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(file, 0);
        const std::vector<char> block(4096, 1);
        while (write(file, block.data(), block.size()) > 0) continue;
        close(file);
    }

private:
    explicit SmallDisk(std::filesystem::path folder) : m_Folder(std::move(folder)) {}

    static bool MountNamespaceOfItsOwn() {
        const uid_t uid = geteuid();
        const gid_t gid = getegid();
        if (uid != 0) {
            if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
            std::ofstream("/proc/self/setgroups") << "deny";
            std::ofstream("/proc/self/uid_map") << fmt::format("0 {} 1", uid);
            std::ofstream("/proc/self/gid_map") << fmt::format("0 {} 1", gid);
        } else if (unshare(CLONE_NEWNS) != 0) {
            return false;
        }
        // What is mounted here stays here, and goes with this process.
        return mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    }

    const std::filesystem::path m_Folder;
};

}  // namespace tamwick
