/*
 * Keeps small values as one JSON object in memory, read from the data folder by whichever call
 * first needs it. Setters and deletions only mark the store as changed; nothing reaches the disk
 * until Save.
 */
#include "engine/platform/preferences.h"

#include <nlohmann/json.hpp>

#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/platform/platform.h"

namespace tamwick::Preferences {
namespace {

using Json = nlohmann::json;

struct Store {
    Json values = Json::object();
    bool changed = false;
};

std::optional<Store> g_Store;

std::filesystem::path FilePath() { return Platform::DataFolder() / "preferences.json"; }

Store& Loaded() {
    if (g_Store) return *g_Store;
    // Comes before the read, so that a missing or damaged file leaves an empty object and is not
    // read again at each call.
    g_Store.emplace();
    if (const auto bytes = Files::Read(FilePath())) {
        Json parsed = Json::parse(AsText(*bytes), nullptr, /*allow_exceptions=*/false);
        if (parsed.is_object()) {
            g_Store->values = std::move(parsed);
        } else {
            Log::Warning("The preferences are damaged; starting from the defaults");
        }
    }
    return *g_Store;
}

// A missing key gives null, which fails every getter's type check and so leads to the fallback.
Json Value(std::string_view key) { return Loaded().values.value(std::string(key), Json()); }

void Set(std::string_view key, Json value) {
    Json& stored = Loaded().values[std::string(key)];
    // The JSON numbers 1 and 1.0 compare equal, yet GetFloat accepts only the second, so a change
    // of kind must be stored too.
    if (stored.is_number_float() == value.is_number_float() && stored == value) return;
    stored = std::move(value);
    Loaded().changed = true;
}

}  // namespace

bool Has(std::string_view key) { return Loaded().values.contains(key); }

int GetInt(std::string_view key, int fallback) {
    const Json value = Value(key);
    return value.is_number_integer() ? value.get<int>() : fallback;
}

float GetFloat(std::string_view key, float fallback) {
    const Json value = Value(key);
    return value.is_number_float() ? value.get<float>() : fallback;
}

std::string GetString(std::string_view key, std::string_view fallback) {
    const Json value = Value(key);
    return value.is_string() ? value.get<std::string>() : std::string(fallback);
}

void SetInt(std::string_view key, int value) { Set(key, value); }
void SetFloat(std::string_view key, float value) { Set(key, value); }
void SetString(std::string_view key, std::string_view value) { Set(key, value); }

void Delete(std::string_view key) {
    if (Loaded().values.erase(std::string(key)) > 0) Loaded().changed = true;
}

// Needs no read first; the mark makes Save write the empty object over the old file.
void DeleteAll() { g_Store = Store{.changed = true}; }

void Save() {
    if (!g_Store || !g_Store->changed) return;
    const std::string text = g_Store->values.dump(2, ' ', false, Json::error_handler_t::replace);
    if (const auto error = Files::Replace(FilePath(), AsBytes(text), Files::Access::OwnerOnly)) {
        return Log::Error("Cannot write the preferences: {}", error.message());
    }
    // Reached only after a good write, so that the next Save tries again after a failed one.
    g_Store->changed = false;
}

void Reload() { g_Store.reset(); }

}  // namespace tamwick::Preferences
