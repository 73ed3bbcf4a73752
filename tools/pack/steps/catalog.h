#pragma once

#include <map>
#include <string>
#include <vector>

#include "pack/source/element.h"

namespace tamwick::pack {

class Build;

// All templates and models by name.
class Catalog {
public:
    explicit Catalog(Build& build);

    const std::vector<const Element*>& All() const { return m_All; }
    // Replaces every <Include> below the element by the nodes that it names.
    void ResolveIncludes(Element& element, int depth = 0) const;
    // Blames `asker` when there is none.
    const Element& Named(const std::string& name, const Element& asker) const;

private:
    Element Included(Element include, int depth) const;

    std::vector<const Element*> m_All;
    std::map<std::string, const Element*> m_ByName;
};

// "UIPBarn" for "UIPage/UIPBarn".
inline std::string LastSegment(const std::string& path) { return path.substr(path.rfind('/') + 1); }

}  // namespace tamwick::pack
