#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

// Whether the disk of the data folder has room for a start. A start writes the built-in bundles when they are newer
// than those in the folder, the log, the preferences, the store of the game's own server and the save, each beside
// the file it replaces; a disk that cannot hold them fails one of them half-way, with a reason that tells the player
// nothing. So the start looks first, and says that the disk is full and how much room it needs.
namespace tamwick::DiskRoom {

// What the file system lets the game write there; none where it cannot tell.
std::optional<uint64_t> FreeBytes(const std::filesystem::path& folder);
// A start's need: the bundles to copy, and room for the save, the store and the log as play goes on.
uint64_t ToStart(const std::filesystem::path& dataFolder, uint64_t bundlesToCopy);
// The sentence for the player where the disk has less than `needed` free, else none.
std::optional<std::string> TooFull(const std::filesystem::path& dataFolder, uint64_t needed);
// "12 KB", "3.4 MB". What the game needs is rounded up and what is left down, so that a disk short of room never
// reads as having as much as it needs.
enum class Round { Up, Down };
std::string SizeText(uint64_t bytes, Round round = Round::Up);

}  // namespace tamwick::DiskRoom
