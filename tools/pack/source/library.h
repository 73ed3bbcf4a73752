#pragma once

#include <map>
#include <string>
#include <vector>

#include "pack/source/element.h"
#include "pack/source/expression.h"
#include "pack/source/palette.h"

namespace tamwick::pack {

// What all sources share: parts, colours and constants.
class Library {
public:
    // Takes in a top-level Part, Palette or Let, which must outlive the library; false for anything else.
    bool Add(const Element& element);
    static bool IsShared(const Element& element);

    // The part that an element uses, the nearest to its file; none if its tag names no part.
    const Element* FindPart(const Element& use) const;
    const Palette& Colors() const { return m_Palette; }
    // The constants as a file sees them: its own first.
    const Scope& Constants(std::string_view file) const;

private:
    void AddPart(const Element& part);
    void AddConstants(const Element& let);

    Palette m_Palette;
    Scope m_Constants;
    std::map<std::string_view, Scope> m_FileConstants;
    std::map<std::string, std::vector<const Element*>, std::less<>> m_Parts;
};

}  // namespace tamwick::pack
