#pragma once

#include <fmt/format.h>
#include <optional>

#include "engine/base/bytes.h"
#include "engine/platform/preferences.h"

namespace tamwick {

// A value that can rebuild itself from stored text.
class ILocalStorge {
public:
    virtual ~ILocalStorge() = default;
    virtual void UnSerialize(std::string_view text) = 0;
};

// Typed preferences. A missing key, or a value that does not fit the type, gives the fallback.
namespace SimpleLSManager {

using Preferences::DeleteAll, Preferences::Save;
using Preferences::GetFloat, Preferences::GetInt, Preferences::GetString;
using Preferences::SetFloat, Preferences::SetInt, Preferences::SetString;

inline bool HasKey(std::string_view key) { return Preferences::Has(key); }
inline void DeleteKey(std::string_view key) { Preferences::Delete(key); }

// Kept as decimal text.
void SetUInt(std::string_view key, uint32_t value);
uint32_t GetUInt(std::string_view key, uint32_t fallback = 0);
void SetULong(std::string_view key, uint64_t value);
uint64_t GetULong(std::string_view key, uint64_t fallback = 0);
// Kept as integers.
void SetBoolean(std::string_view key, bool value);
bool GetBoolean(std::string_view key, bool fallback = true);
void SetByte(std::string_view key, uint8_t value);
uint8_t GetByte(std::string_view key, uint8_t fallback = 0);
// Kept as "0A-FF".
void SetByteArray(std::string_view key, ByteView bytes);
std::optional<Bytes> GetByteArray(std::string_view key);

// Anything that fmt can print.
void SetObject(std::string_view key, const auto& value) { SetString(key, fmt::to_string(value)); }
inline void GetObject(std::string_view key, ILocalStorge& value) { value.UnSerialize(GetString(key)); }
inline void GetObject(std::string_view key, std::string& value) { value = GetString(key); }

// Each entry is kept under "prefix_key". Reading fills the entries that the map already has.
void SetDictionary(std::string_view prefix, const auto& map) {
    if (prefix.empty()) return;
    for (const auto& [key, value] : map) SetObject(fmt::format("{}_{}", prefix, key), value);
}
bool GetDictionary(std::string_view prefix, auto& map) {
    if (prefix.empty()) return false;
    for (auto& [key, value] : map) GetObject(fmt::format("{}_{}", prefix, key), value);
    return true;
}

// A second store: lines of key=value in "playerprefs.txt" in the working folder, read and written at every call.
void SetStringStandaloneWin(std::string_view key, std::string_view value);
std::string GetStringStandaloneWin(std::string_view key, std::string_view fallback = {});
void SetIntStandaloneWin(std::string_view key, int value);
int GetIntStandaloneWin(std::string_view key, int fallback = 0);
void SetFloatStandaloneWin(std::string_view key, float value);
float GetFloatStandaloneWin(std::string_view key, float fallback = 0);
bool HasKeyStandaloneWin(std::string_view key);
void DeleteKeyStandaloneWin(std::string_view key);
void DeleteAllKeyStandaloneWin();

}  // namespace SimpleLSManager
}  // namespace tamwick
