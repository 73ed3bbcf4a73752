#include "app/update/disk_room.h"

#include <fmt/format.h>
#include <sys/statvfs.h>

#include "player/game_data_local_storge.h"

namespace tamwick::DiskRoom {
namespace {

// The log, the preferences, the store's tables and the pages that it writes ahead of them, above what the save
// itself takes: a level-30 town's first start wrote about 100 KB of them.
constexpr uint64_t kRoomForPlay = uint64_t{1} << 20;
// The save is written beside itself before it replaces the old one, and the store keeps its upload and writes its
// pages ahead: four times the file leaves a town that grows some room.
constexpr uint64_t kSaveCopies = 4;

}  // namespace

std::optional<uint64_t> FreeBytes(const std::filesystem::path& folder) {
    struct statvfs disk{};
    if (statvfs(folder.c_str(), &disk) != 0) return std::nullopt;
    return uint64_t{disk.f_bavail} * disk.f_frsize;
}

uint64_t ToStart(const std::filesystem::path& dataFolder, uint64_t bundlesToCopy) {
    std::error_code error;
    const uintmax_t save = std::filesystem::file_size(dataFolder / GameDataLocalStorge::FILE_NAME, error);
    return bundlesToCopy + kRoomForPlay + (error ? 0 : kSaveCopies * save);
}

std::optional<std::string> TooFull(const std::filesystem::path& dataFolder, uint64_t needed) {
    const std::optional<uint64_t> free = FreeBytes(dataFolder);
    if (!free || *free >= needed) return std::nullopt;
    // An empty file in the save's place holds no town to speak of.
    std::error_code error;
    const uintmax_t saved = std::filesystem::file_size(dataFolder / GameDataLocalStorge::FILE_NAME, error);
    const bool town = !error && saved > 0;
    // In lines, since the box over the desktop does not wrap them.
    return fmt::format(
        "Tamwick cannot start: the disk that holds its data folder is full.\nIt needs {} free to start, and {} is "
        "left.\n"
        "Make room on the disk, then start it again. {} {}.",
        SizeText(needed), SizeText(*free, Round::Down), town ? "Your town is as it was, in" : "The data folder is",
        dataFolder.string());
}

std::string SizeText(uint64_t bytes, Round round) {
    constexpr uint64_t kKilo = 1024;
    const uint64_t up = round == Round::Up ? 1 : 0;
    if (bytes < kKilo * kKilo) return fmt::format("{} KB", (bytes + up * (kKilo - 1)) / kKilo);
    // In tenths of a megabyte.
    constexpr uint64_t kMega = kKilo * kKilo;
    const uint64_t tenths = (bytes * 10 + up * (kMega - 1)) / kMega;
    return fmt::format("{}.{} MB", tenths / 10, tenths % 10);
}

}  // namespace tamwick::DiskRoom
