#include "engine/base/files.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <openssl/evp.h>
#include <sys/stat.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <stdexcept>

namespace tamwick::Files {
namespace {

std::atomic<bool> g_Syncing = true;

class Descriptor {
public:
    Descriptor(const std::filesystem::path& path, int flags, mode_t mode = 0)
        : m_Number(open(path.c_str(), flags | O_CLOEXEC, mode)) {}
    Descriptor(const Descriptor&) = delete;
    ~Descriptor() {
        if (IsOpen()) close(m_Number);
    }

    bool IsOpen() const { return m_Number >= 0; }
    int Number() const { return m_Number; }

private:
    int m_Number;
};

std::error_code LastError() { return {errno, std::generic_category()}; }

std::error_code WriteNew(const std::filesystem::path& path, ByteView bytes, Access access) {
    // A leftover from a crash would keep its own permissions.
    unlink(path.c_str());
    const Descriptor file(path, O_WRONLY | O_CREAT | O_EXCL, access == Access::OwnerOnly ? 0600 : 0666);
    if (!file.IsOpen()) return LastError();
    while (!bytes.empty()) {
        const ssize_t written = write(file.Number(), bytes.data(), bytes.size());
        if (written < 0 && errno != EINTR) return LastError();
        if (written > 0) bytes = bytes.subspan(written);
    }
    if (g_Syncing && fsync(file.Number()) != 0) return LastError();
    return {};
}

// Swaps the new file with the old one, then removes the old. Renaming over a file makes some file systems write the
// new one out before they return, the flush that an unsynced replace means to leave to the system; swapping keeps the
// replace atomic without it. False where the old is no plain file or the system cannot swap: a rename does it then.
bool Exchange(const std::filesystem::path& temporary, const std::filesystem::path& path) {
    struct stat old{};
    if (lstat(path.c_str(), &old) != 0 || !S_ISREG(old.st_mode)) return false;
    if (renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, path.c_str(), RENAME_EXCHANGE) != 0) return false;
    unlink(temporary.c_str());
    return true;
}

// Hands `take` the bytes of a plain file, up to the size that it had when it was opened, into `room` a piece at a
// time. What went wrong when the file cannot be read.
std::error_code ReadInto(const std::filesystem::path& path, const auto& room, const auto& take) {
    // Not blocking, so that a pipe in the place of a file cannot hold the game up.
    const Descriptor file(path, O_RDONLY | O_NONBLOCK);
    struct stat status{};
    if (!file.IsOpen() || fstat(file.Number(), &status) != 0) return LastError();
    if (!S_ISREG(status.st_mode)) return std::make_error_code(std::errc::invalid_argument);
    for (size_t left = status.st_size; left > 0;) {
        const std::span<uint8_t> piece = room(left);
        const ssize_t count = read(file.Number(), piece.data(), std::min(piece.size(), left));
        if (count == 0) break;
        if (count < 0 && errno != EINTR) return LastError();
        if (count > 0) {
            take(piece.first(count));
            left -= count;
        }
    }
    return {};
}

}  // namespace

std::optional<Bytes> Read(const std::filesystem::path& path) {
    std::error_code ignored;
    return Read(path, ignored);
}

std::optional<Bytes> Read(const std::filesystem::path& path, std::error_code& error) {
    Bytes bytes;
    size_t filled = 0;
    const auto room = [&](size_t left) {
        if (bytes.empty()) bytes.resize(left);
        return std::span(bytes).subspan(filled);
    };
    error = ReadInto(path, room, [&](std::span<uint8_t> piece) { filled += piece.size(); });
    if (error) return std::nullopt;
    bytes.resize(filled);
    return bytes;
}

std::optional<std::array<uint8_t, 16>> Md5Of(const std::filesystem::path& path) {
    const std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> digest(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    if (!digest || EVP_DigestInit_ex(digest.get(), EVP_md5(), nullptr) != 1) {
        throw std::runtime_error("MD5 is not available");
    }
    std::vector<uint8_t> piece(64 << 10);
    const auto room = [&](size_t) { return std::span(piece); };
    const auto take = [&](std::span<uint8_t> bytes) { EVP_DigestUpdate(digest.get(), bytes.data(), bytes.size()); };
    if (ReadInto(path, room, take)) return std::nullopt;
    std::array<uint8_t, 16> md5{};
    EVP_DigestFinal_ex(digest.get(), md5.data(), nullptr);
    return md5;
}

std::error_code Replace(const std::filesystem::path& path, ByteView bytes, Access access) {
    const std::filesystem::path temporary = path.string() + ".tmp";
    std::error_code error = WriteNew(temporary, bytes, access);
    const bool swapped = !error && !g_Syncing && Exchange(temporary, path);
    if (!error && !swapped && rename(temporary.c_str(), path.c_str()) != 0) error = LastError();
    if (error) {
        unlink(temporary.c_str());
    } else if (g_Syncing) {
        // The rename is only durable once the folder is.
        const Descriptor folder(path.has_parent_path() ? path.parent_path() : ".", O_RDONLY | O_DIRECTORY);
        if (folder.IsOpen()) fsync(folder.Number());
    }
    return error;
}

void SetSyncing(bool on) { g_Syncing = on; }

std::filesystem::path UnusedName(const std::filesystem::path& path, std::string_view why) {
    std::error_code ignored;
    for (int n = 1;; ++n) {
        std::filesystem::path candidate = fmt::format("{}.{}-{}", path.string(), why, n);
        if (!std::filesystem::exists(std::filesystem::symlink_status(candidate, ignored))) return candidate;
    }
}

}  // namespace tamwick::Files
