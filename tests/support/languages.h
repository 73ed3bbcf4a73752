#pragma once

#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "foundation/ids.h"

namespace tamwick {

// The three languages that the game ships in, each with a locale that a player of it would have: for the tests whose
// pages must fit in every one of them.
struct Language {
    const char* name;
    ELangType language;
    const char* locale;

    friend void PrintTo(const Language& language, std::ostream* out) { *out << language.name; }
};

inline const Language kLanguages[] = {{"English", ELangType::ENG, "en_GB"},
                                      {"Simplified", ELangType::CHS, "zh_CN"},
                                      {"Traditional", ELangType::ZHT, "zh_TW"}};

// Names each case of a test by its language.
inline std::string LanguageName(const testing::TestParamInfo<Language>& info) { return info.param.name; }

}  // namespace tamwick
