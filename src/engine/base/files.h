#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

#include "engine/base/bytes.h"

namespace tamwick::Files {

enum class Access { Everyone, OwnerOnly };

std::optional<Bytes> Read(const std::filesystem::path& path);
// The same, and on failure what went wrong: the system's error, or invalid_argument for what is not a plain file.
std::optional<Bytes> Read(const std::filesystem::path& path, std::error_code& error);
// The MD5 of what Read would give, read a piece at a time: a bundle is megabytes that need not be held to be hashed.
std::optional<std::array<uint8_t, 16>> Md5Of(const std::filesystem::path& path);

// Writes a temporary file beside `path`, syncs it and renames it, so that the old content survives any failure.
// Returns what went wrong, if anything.
[[nodiscard]] std::error_code Replace(const std::filesystem::path& path, ByteView bytes,
                                      Access access = Access::Everyone);

// Turns off the sync in Replace, for runs whose files need not survive a power cut.
void SetSyncing(bool on);

// The first of `path.why-1`, `path.why-2`... that names nothing yet, not even a dangling link: where to set a file or
// folder aside without losing one set aside before.
std::filesystem::path UnusedName(const std::filesystem::path& path, std::string_view why);

}  // namespace tamwick::Files
