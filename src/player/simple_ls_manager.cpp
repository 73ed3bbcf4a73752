/*
 * Adds typed values on top of the text and integer preferences, and runs a second store in a text
 * file. The first group converts each value and hands it to the platform preferences. The
 * StandaloneWin group has no cache: a read parses the whole file, and a change reads, edits and
 * rewrites it. Number parsing for both groups goes through ParseOr.
 */
#include "player/simple_ls_manager.h"

#include <tsl/ordered_map.h>
#include <charconv>

#include "engine/base/files.h"
#include "engine/base/log.h"
#include "foundation/convert_helper.h"
#include "foundation/string_helper.h"

namespace tamwick::SimpleLSManager {
namespace {

constexpr std::string_view TEXT_STORE = "playerprefs.txt";
using Entries = tsl::ordered_map<std::string, std::string>;

// The whole text must be a number that fits T. "12" gives 12, but "12a", " 12", empty text or a
// value out of range gives the fallback.
template <class T>
T ParseOr(std::string_view text, T fallback) {
    T value{};
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() && result.ptr == text.data() + text.size() ? value : fallback;
}

// A failed write is only logged; callers are not told that the change was not kept.
void WriteTextStore(std::string_view text) {
    if (const auto error = Files::Replace(TEXT_STORE, AsBytes(text))) {
        Log::Error("Could not write {}: {}", TEXT_STORE, error.message());
    }
}

void WriteEntries(const Entries& entries) {
    std::string text;
    for (const auto& [key, value] : entries) text += fmt::format("{}={}\n", key, value);
    WriteTextStore(text);
}

// A file that cannot be read counts as an empty store. Entries keep the order of their lines, so
// rewriting does not shuffle them.
Entries ReadEntries() {
    const Bytes file = Files::Read(TEXT_STORE).value_or(Bytes());
    Entries entries;
    for (const std::string_view line : StringHelper::Split(AsText(file), '\n')) {
        const auto parts = StringHelper::Split(line, '=');
        // Lines that are skipped here are also gone from the file after the next write.
        if (parts.size() < 2) continue;
        const std::string key(StringHelper::Trim(parts[0]));
        // When a key appears twice, the first line wins, because try_emplace leaves an existing
        // entry alone.
        if (!key.empty()) entries.try_emplace(key, StringHelper::Trim(parts[1]));
    }
    return entries;
}

}  // namespace

void SetUInt(std::string_view key, uint32_t value) { SetObject(key, value); }

uint32_t GetUInt(std::string_view key, uint32_t fallback) { return ParseOr(GetString(key), fallback); }

void SetULong(std::string_view key, uint64_t value) { SetObject(key, value); }

uint64_t GetULong(std::string_view key, uint64_t fallback) { return ParseOr(GetString(key), fallback); }

void SetBoolean(std::string_view key, bool value) { SetInt(key, value ? 1 : 0); }

// Only a stored 1 reads as true; any other integer, such as 2, reads as false.
bool GetBoolean(std::string_view key, bool fallback) { return GetInt(key, fallback ? 1 : 0) == 1; }

void SetByte(std::string_view key, uint8_t value) { SetInt(key, value); }

uint8_t GetByte(std::string_view key, uint8_t fallback) {
    const int value = GetInt(key, fallback);
    // A stored integer outside 0 to 255, such as 300, gives the fallback instead of being cut to
    // its low byte.
    return std::in_range<uint8_t>(value) ? static_cast<uint8_t>(value) : fallback;
}

void SetByteArray(std::string_view key, ByteView bytes) {
    SetString(key, fmt::format("{:02X}", fmt::join(bytes, "-")));
}

std::optional<Bytes> GetByteArray(std::string_view key) {
    // Tells a key that was never stored from one stored with an empty array, which is kept as
    // empty text.
    if (!HasKey(key)) return std::nullopt;
    std::string digits = GetString(key);
    std::erase(digits, '-');
    return StringEx::HexNumberToByte(digits);
}

void SetStringStandaloneWin(std::string_view key, std::string_view value) {
    Entries entries = ReadEntries();
    // An existing key keeps its place in the file; a new one goes to the end.
    entries[std::string(key)] = value;
    WriteEntries(entries);
}

std::string GetStringStandaloneWin(std::string_view key, std::string_view fallback) {
    const Entries entries = ReadEntries();
    const auto found = entries.find(std::string(key));
    return found != entries.end() ? found->second : std::string(fallback);
}

void SetIntStandaloneWin(std::string_view key, int value) { SetStringStandaloneWin(key, std::to_string(value)); }

int GetIntStandaloneWin(std::string_view key, int fallback) {
    // The fallback travels as text, so a missing key parses back to it, while an entry that is no
    // int gives 0.
    return ParseOr(GetStringStandaloneWin(key, std::to_string(fallback)), 0);
}

void SetFloatStandaloneWin(std::string_view key, float value) {
    SetStringStandaloneWin(key, ConvertHelper::FloatToString(value));
}

float GetFloatStandaloneWin(std::string_view key, float fallback) {
    return ParseOr(GetStringStandaloneWin(key, ConvertHelper::FloatToString(fallback)), 0.0f);
}

bool HasKeyStandaloneWin(std::string_view key) { return ReadEntries().contains(std::string(key)); }

void DeleteKeyStandaloneWin(std::string_view key) {
    Entries entries = ReadEntries();
    // The file is rewritten only if the key was there.
    if (entries.erase(std::string(key)) > 0) WriteEntries(entries);
}

// The single blank line holds no key, so it reads back as an empty store.
void DeleteAllKeyStandaloneWin() { WriteTextStore("\n"); }

}  // namespace tamwick::SimpleLSManager
