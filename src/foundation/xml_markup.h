#pragma once

#include <algorithm>
#include <string_view>

// What both table readers know of markup. Each function takes what it has read off the front of `rest`.
namespace tamwick::XmlMarkup {

inline constexpr std::string_view CDATA_OPEN = "<![CDATA[";
inline constexpr std::string_view CDATA_CLOSE = "]]>";

inline bool AtCData(std::string_view rest) { return rest.size() > CDATA_OPEN.size() && rest.starts_with(CDATA_OPEN); }

// The text before `end`, or all that is left when it never comes.
inline std::string_view TakeThrough(std::string_view& rest, std::string_view end) {
    const std::string_view text = rest.substr(0, rest.find(end));
    rest.remove_prefix(std::min(text.size() + end.size(), rest.size()));
    return text;
}

inline std::string_view TakeCData(std::string_view& rest) {
    rest.remove_prefix(CDATA_OPEN.size());
    return TakeThrough(rest, CDATA_CLOSE);
}

// Passes over a declaration or a comment, if one starts here.
inline bool SkipAside(std::string_view& rest) {
    const bool declaration = rest.starts_with("<?");
    if (!declaration && (!rest.starts_with("<!") || AtCData(rest))) return false;
    rest.remove_prefix(2);
    TakeThrough(rest, declaration ? "?>" : "-->");
    return true;
}

}  // namespace tamwick::XmlMarkup
