#pragma once

#include <string>
#include <string_view>

// Small stored values, read from the data folder on first use. A key of another type gives the fallback.
namespace tamwick::Preferences {

bool Has(std::string_view key);
int GetInt(std::string_view key, int fallback = 0);
float GetFloat(std::string_view key, float fallback = 0);
std::string GetString(std::string_view key, std::string_view fallback = {});

void SetInt(std::string_view key, int value);
void SetFloat(std::string_view key, float value);
void SetString(std::string_view key, std::string_view value);
void Delete(std::string_view key);
void DeleteAll();

// Writes the file, if anything has changed.
void Save();
// Forgets what is in memory, so that the next use reads the file again.
void Reload();

}  // namespace tamwick::Preferences
