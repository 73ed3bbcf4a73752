/*
 * Indexes templates and models by name and expands includes into copies of what they name.
 * ResolveIncludes walks a tree and hands each Include to Included, which copies the definition,
 * resolves that copy one level deeper and applies the Include's own attributes and children to it.
 */
#include "pack/steps/catalog.h"

#include <fmt/format.h>

#include "pack/build.h"
#include "pack/source/expander.h"
#include "pack/source/vocabulary.h"

namespace tamwick::pack {
namespace {

constexpr int MaxIncludeDepth = 16;

}  // namespace

Catalog::Catalog(Build& build) {
    // Both tags share one map, so a Template and a Model cannot have the same name, even in
    // different case.
    for (const char* tag : {"Template", "Model"}) {
        for (const Element& definition : build.Definitions(tag)) {
            build.Try([&] {
                const auto [known, added] = m_ByName.emplace(AsciiLower(definition.Required("name")), &definition);
                if (!added) definition.Fail("its name is taken at " + known->second->m_Place.Text());
                m_All.push_back(&definition);
            });
        }
    }
}

const Element& Catalog::Named(const std::string& name, const Element& asker) const {
    const auto found = m_ByName.find(AsciiLower(name));
    if (found == m_ByName.end()) asker.Fail(fmt::format("there is no template or model \"{}\"", name));
    return *found->second;
}

void Catalog::ResolveIncludes(Element& element, int depth) const {
    for (Element& child : element.m_Children) {
        // Children come first, so whatever an Include carries is already resolved when it is moved
        // into Included.
        ResolveIncludes(child, depth);
        if (child.m_Tag == "Include") child = Included(std::move(child), depth);
    }
}

Element Catalog::Included(Element include, int depth) const {
    // Depth starts at 0, so 17 nested includes pass and the 18th fails.
    if (depth > MaxIncludeDepth) include.Fail("includes itself without end");
    Element root = Named(include.Required("template"), include);
    ResolveIncludes(root, depth + 1);
    // This must come before the tag is changed to Node below, which would hide that it was a
    // Model.
    if (root.m_Tag == "Model" && !root.Has("shadow")) root.Set("shadow", "true");
    // The outer model decides what is tapped and from where it is seen.
    for (const char* own : {"tiles", "collider", "cull", "ambient"}) root.Take(own);
    root.m_Tag = "Node";
    root.Set("name", LastSegment(root.Get("name")));
    if (IsTrue(include.Take("merge").value_or(""))) {
        root.m_Tag = "group";
        for (const char* own : {"name", "layer", "tag"}) root.Take(own);
        std::erase_if(root.m_Children,
                      [](const Element& child) { return child.m_Tag != "Node" && !IsGeometry(child.m_Tag); });
    }
    include.Take("template");
    ApplyChange(root, std::move(include));
    return root;
}

}  // namespace tamwick::pack
