#pragma once

#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/base/math.h"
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

// A window of each shape that the game is played at, from 4:3 to 21:9, each in another of the languages: for the tests
// whose pages must fit at every shape.
struct Display {
    const char* name;
    Vec2i size;
    ELangType language;

    friend void PrintTo(const Display& display, std::ostream* out) { *out << display.name; }
};

inline const Display kDisplays[] = {{"Square", {1024, 768}, ELangType::ENG},
                                    {"Short", {1200, 720}, ELangType::CHS},
                                    {"Wide", {1680, 720}, ELangType::ZHT}};

// Names each case of a test by its window's shape.
inline std::string DisplayName(const testing::TestParamInfo<Display>& info) { return info.param.name; }

}  // namespace tamwick
