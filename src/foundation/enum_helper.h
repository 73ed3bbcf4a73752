#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/log.h"
#include "foundation/convert_helper.h"

// Names and values of a scoped enumeration, as far as its values lie in 0..255.
namespace tamwick::EnumHelper {

template <class E>
struct Member {
    E value;
    std::string_view name;
};

// The compiler spells a member as "[Value = Type::Name]" and any other value as a cast. Empty for the latter.
template <auto Value>
constexpr std::string_view NameOf() {
    std::string_view text = __PRETTY_FUNCTION__;
    text.remove_suffix(1);
    text = text.substr(text.find_last_of(":)") + 1);
    return text.front() >= '0' && text.front() <= '9' ? std::string_view() : text;
}

template <class E>
const std::vector<Member<E>>& Members() {
    static const auto members = []<int... Values>(std::integer_sequence<int, Values...>) {
        std::vector<Member<E>> all = {{static_cast<E>(Values), NameOf<static_cast<E>(Values)>()}...};
        std::erase_if(all, [](const Member<E>& member) { return member.name.empty(); });
        return all;
    }(std::make_integer_sequence<int, 256>());
    return members;
}

template <class E>
int GetMenberCount() {
    return static_cast<int>(Members<E>().size());
}

template <class E>
constexpr int EnumToInt(E value) {
    return static_cast<int>(value);
}

template <class E>
uint8_t EnumToByte(E value, uint8_t fallback = 0) {
    if (std::in_range<uint8_t>(EnumToInt(value))) return static_cast<uint8_t>(value);
    Log::Error("Can not convert {} to byte.", EnumToInt(value));
    return fallback;
}

// The member with that value, or the fallback when there is none.
template <class E>
E IntToEnum(int64_t value, E fallback) {
    for (const auto& member : Members<E>()) {
        if (EnumToInt(member.value) == value) return member.value;
    }
    return fallback;
}

// A member's name, or the number of a value that has none.
template <class E>
std::string EnumToString(E value) {
    for (const auto& member : Members<E>()) {
        if (member.value == value) return std::string(member.name);
    }
    return std::to_string(EnumToInt(value));
}

// Takes a member's name or a number.
template <class E>
E StringToEnum(std::string_view text, E fallback) {
    for (const auto& member : Members<E>()) {
        if (member.name == text) return member.value;
    }
    return static_cast<E>(ConvertHelper::StringToInt(text, EnumToInt(fallback)));
}

template <class E>
int EnumStringToInt(std::string_view text, E fallback) {
    return EnumToInt(StringToEnum(text, fallback));
}

template <class E>
uint8_t EnumStringToByte(std::string_view text, E fallback) {
    return EnumToByte(StringToEnum(text, fallback), static_cast<uint8_t>(fallback));
}

}  // namespace tamwick::EnumHelper
