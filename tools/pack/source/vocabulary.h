/*
 * Word lists separated by spaces, and two predicates that sort elements by their attributes or
 * their tag.
 */
#pragma once

#include <string_view>

#include "pack/source/element.h"

// The built-in element names, as lists of words.
namespace tamwick::pack {

constexpr std::string_view StructureTags =
    "Part Palette Let Repeat If Else Slot At Include Node Template Model Sprite Texture Clips Texts T Font Data";
constexpr std::string_view ShapeTags =
    "box roof cylinder cone lathe dome quad sphere capsule torus disc polygon extrude tube";
constexpr std::string_view SvgTags =
    "g rect circle ellipse line polyline polygon path text tspan defs use symbol image svg style mask clipPath pattern "
    "marker filter linearGradient radialGradient stop emoji model";

// One of these attributes is enough, whatever the tag is.
inline bool IsRectangle(const Element& node) {
    return node.Has("size") || node.Has("anchor") || node.Has("pivot") || node.Has("margins");
}

// "group" and "scatter" are not in ShapeTags, so a test against that list alone misses them.
inline bool IsGeometry(std::string_view tag) { return tag == "group" || tag == "scatter" || HasWord(ShapeTags, tag); }

}  // namespace tamwick::pack
