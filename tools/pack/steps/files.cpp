/*
 * Adds font and data files as resources with the bytes that were read. The tag gives the kind
 * unless the element has a "kind" of its own, and each element has its own Try.
 */
#include "pack/build.h"
#include "pack/steps/core_steps.h"

namespace tamwick::pack {

void PackFiles(Build& build) {
    const auto add = [&](const Element& source, std::string_view kind) {
        build.Try([&] {
            source.Allow("name file kind");
            build.AddResource(source.Get("kind", kind), source.Required("name"),
                              build.ReadFileOf(source, source.Required("file")), source.m_Place);
        });
    };
    for (const Element& font : build.Definitions("Font")) add(font, "font");
    for (const Element& data : build.Definitions("Data")) add(data, "data");
}

}  // namespace tamwick::pack
