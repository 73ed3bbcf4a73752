#pragma once

#include <glm/glm.hpp>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "pack/source/element.h"

namespace tamwick::pack {

// The named colours, and the notation for shading them: "timber-20", "ink/40", "#FFF+10".
class Palette {
public:
    // Takes every attribute of a <Palette> as a colour.
    void Add(const Element& definition);
    std::optional<glm::vec4> Parse(std::string_view text) const;
    // Fails on an attribute that holds no colour.
    glm::vec4 Read(const Element& element, std::string_view attribute, glm::vec4 fallback) const;
    // Rewrites the colour attributes of the element and all below it as hex.
    void Resolve(Element& element) const;

    static std::string Hex(glm::vec4 color);

private:
    std::map<std::string, glm::vec4, std::less<>> m_Colors;
};

}  // namespace tamwick::pack
