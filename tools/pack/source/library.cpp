/*
 * Gathers the parts, colours and constants that sources share and finds the right one for a given
 * place. Add sorts elements by tag. Let values are worked out at once, so the colours and
 * constants they use must have been added before; parts are kept as pointers and chosen only when
 * FindPart is asked.
 */
#include "pack/source/library.h"

#include <fmt/format.h>

#include "pack/source/vocabulary.h"

namespace tamwick::pack {
namespace {

int Distance(const Element& part, const Element& use) {
    if (part.m_Place.m_File == use.m_Place.m_File) return 0;
    const std::string_view feature = part.m_Place.Feature();
    if (feature == use.m_Place.Feature()) return 1;
    return feature == "kit" ? 2 : 3;
}

}  // namespace

bool Library::IsShared(const Element& element) { return HasWord("Part Palette Let", element.m_Tag); }

bool Library::Add(const Element& element) {
    if (element.m_Tag == "Part") AddPart(element);
    if (element.m_Tag == "Palette") m_Palette.Add(element);
    if (element.m_Tag == "Let") AddConstants(element);
    return IsShared(element);
}

void Library::AddPart(const Element& part) {
    const std::string& name = part.Required("name");
    // Names may repeat among parts, as FindPart picks by distance, but not match a built-in
    // element.
    if (IsGeometry(name) || HasWord(SvgTags, name) || HasWord(StructureTags, name)) {
        part.Fail(fmt::format("\"{}\" is a built-in element", name));
    }
    m_Parts[name].push_back(&part);
}

void Library::AddConstants(const Element& let) {
    // The file's scope points at m_Constants, so the library must not move afterwards.
    Scope& own = m_FileConstants.try_emplace(let.m_Place.m_File, &m_Constants).first->second;
    Dice dice;
    for (const auto& [name, text] : let.m_Attributes) {
        const std::string value = Evaluator{own, m_Palette, dice, let}.Substitute(text);
        // Set inside the loop, so later attributes see earlier ones: a="2" b="${a * 3}" makes b 6.
        // For other files the first definition of a name stands.
        own.Set(name, value);
        if (!m_Constants.Find(name)) m_Constants.Set(name, value);
    }
}

const Scope& Library::Constants(std::string_view file) const {
    const auto own = m_FileConstants.find(file);
    return own == m_FileConstants.end() ? m_Constants : own->second;
}

const Element* Library::FindPart(const Element& use) const {
    const auto named = m_Parts.find(use.m_Tag);
    if (named == m_Parts.end()) return nullptr;
    const auto distance = [&](const Element* part) { return Distance(*part, use); };
    const Element* nearest = std::ranges::min(named->second, {}, distance);
    // A tie matters only at the smallest distance: one part in the kit beats two in other
    // features.
    for (const Element* other : named->second) {
        if (other == nearest || distance(other) != distance(nearest)) continue;
        use.Fail(fmt::format("could be the part of {} or of {}", nearest->m_Place.Text(), other->m_Place.Text()));
    }
    return nearest;
}

}  // namespace tamwick::pack
