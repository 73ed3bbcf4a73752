/*
 * Turns templates and models into finished node trees with their meshes, and clips into resources.
 * PackTemplate resolves includes and colours, moves inline clips out, bakes the shapes and returns
 * the tree as XML. PackTemplates does this for all sources first, and in a second pass puts the
 * finished trees in place of the links between them. Includes are therefore merged before baking,
 * while links join trees that are already baked.
 */
#include "engine/assets/bundle.h"
#include "engine/gfx/packed.h"
#include "pack/build.h"
#include "pack/model/sculptor.h"
#include "pack/source/vocabulary.h"
#include "pack/steps/catalog.h"
#include "pack/steps/core_steps.h"

namespace tamwick::pack {
namespace {

constexpr const char* TreeAsset = "tree";
constexpr int MaxLinkDepth = 8;

std::string Digest(ByteView bytes) { return ToHex(Md5(bytes)); }

void AddClips(Build& build, const std::string& name, Element clips) {
    // The resource's name is passed separately, so the stored XML does not repeat it.
    clips.Take("name");
    for (const std::string& included : Split(clips.Get("include"))) build.Require("clips", included, clips.m_Place);
    build.AddResource("clips", name, clips.ToXml(), clips.m_Place);
}

// Clips written inside the component that plays them become a resource like any other.
void HoistClips(Build& build, Element& element) {
    if (element.m_Tag != "Animator" && element.m_Tag != "ClipPlayer") {
        for (Element& child : element.m_Children) HoistClips(build, child);
        return;
    }
    if (element.m_Children.empty()) return;
    // The exchange leaves the component without children; from here on it refers to its clips by
    // name only.
    Element clips{.m_Tag = "Clips", .m_Children = std::exchange(element.m_Children, {}), .m_Place = element.m_Place};
    // The clips may be wrapped in a <Clips> of their own. The child is copied before the
    // assignment, since assigning would otherwise destroy the children it is read from.
    if (clips.m_Children[0].m_Tag == "Clips") clips = Element(clips.m_Children[0]);
    // Shared clips that the component named become an include of the inline ones, because its
    // "clips" setting is overwritten below.
    if (const std::optional<std::string> shared = element.Take("clips")) clips.Set("include", *shared);
    // Taken after the include is set, so the name stands for the whole content, and equal clips
    // get equal names.
    const std::string name = "inline/" + Digest(AsBytes(clips.ToXml()));
    element.Set("clips", name);
    AddClips(build, name, std::move(clips));
}

// The kind of thing that a component's setting names, if any.
std::string_view KindNamedBy(const Element& component, const std::string& setting, const std::string& value) {
    if (setting == "sprite" || setting.ends_with("Sprite")) return "sprite";
    // The result is a view of the caller's string and lasts no longer than the attribute does.
    if (setting == "clips" || setting == "texture" || setting == "font") return setting;
    if (setting == "key" && component.m_Tag == "Localize") return "text";
    if (setting == "cell" && component.m_Tag == "RecyclingList") return "template";
    return value.starts_with("Audio/") ? "audio" : "";
}

void RequireReferences(Build& build, const Element& parent, const std::string& path) {
    // A node draws one picture or text; a second, such as an <Image> written into a part's use to make it tappable,
    // is never drawn but counts in hit tests and checks.
    for (const char* drawing : {"Image", "Text", "RawImage"}) {
        if (std::ranges::count(parent.m_Children, std::string_view(drawing), &Element::m_Tag) > 1)
            build.Fault(parent.m_Place,
                        fmt::format("{} has two <{}>: change the first with <At> instead", path, drawing));
    }
    for (const Element& child : parent.m_Children) {
        if (child.m_Tag == "Node" || IsGeometry(child.m_Tag)) {
            // A child without a name adds nothing to the path, so a fault in it is told under its
            // nearest named parent.
            RequireReferences(build, child, child.Has("name") ? path + "/" + child.Get("name") : path);
            continue;
        }
        for (const auto& [setting, value] : child.m_Attributes) {
            const std::string_view kind = KindNamedBy(child, setting, value);
            if (!kind.empty() && !value.empty()) build.Require(kind, value, child.m_Place);
        }
    }
}

bool HasShapes(const Element& element) {
    return IsGeometry(element.m_Tag) || std::ranges::any_of(element.m_Children, HasShapes);
}

// A bundle of the node tree and its meshes. A mesh is named after its bytes, so models share those they have in common.
Bytes Bake(const Element& source) {
    std::map<std::string, Bytes> assets;
    const Element tree = Sculpture(source).Tree([&](const MeshData& mesh) {
        Bytes packed = Packed::WriteMesh(mesh);
        // The name must be taken before the bytes are moved away. Equal meshes within one model
        // get the same name and are kept once.
        std::string name = Digest(packed);
        assets[name] = std::move(packed);
        return name;
    });
    // "tree" cannot clash with a mesh, whose name has only hexadecimal digits.
    assets[TreeAsset] = ToBytes(tree.ToXml());
    return Bundle::Pack(assets);
}

// Adds the meshes, and gives the node tree.
std::string PackTemplate(Build& build, const Catalog& catalog, Element source) {
    // The full name is kept for reports before the tree's root is cut down to the last segment.
    const std::string name = source.Get("name");
    source.Set("name", LastSegment(name));
    // Includes come first, so that the colours and clips they bring in are handled by the next two
    // steps.
    catalog.ResolveIncludes(source);
    build.Colors().Resolve(source);
    HoistClips(build, source);
    if (build.Checking()) RequireReferences(build, source, name);

    const auto bake = [&] { return Bake(source); };
    const Bundle baked =
        Bundle::FromBytes(HasShapes(source) ? build.Cached(BakerVersion() + source.ToXml(), bake) : bake()).value();
    for (const std::string& asset : baked.Names()) {
        if (asset != TreeAsset) build.AddResource("mesh", asset, AsText(*baked.Find(asset)), source.m_Place);
    }
    // A copy, because the view points into the bundle, which ends with this function.
    return std::string(AsText(*baked.Find(TreeAsset)));
}

using Trees = std::map<const Element*, std::string>;

// Replaces every <Link> below the node by the finished tree that it names.
void ResolveLinks(Element& node, const Element& source, const Catalog& catalog, const Trees& trees, int depth) {
    // Depth counts links and not nested nodes: eight links inside one another pass, and the ninth
    // fails.
    if (depth > MaxLinkDepth) source.Fail("links to itself without end");
    for (Element& child : node.m_Children) {
        const bool isLink = child.m_Tag == "Link";
        if (isLink) {
            const std::string& tree = trees.at(&catalog.Named(child.Take("template").value_or(""), source));
            if (tree.empty()) continue;  // its own fault has been reported
            Element linked = ParseXml(tree, source.m_Place.m_File).at(0);
            // Settings on the link override those of the linked root; "template" has already been
            // taken off.
            for (const auto& [name, value] : child.m_Attributes) linked.Set(name, value);
            child = std::move(linked);
        }
        // The trees in the map still have their own links, so the one just put in is searched too.
        ResolveLinks(child, source, catalog, trees, depth + isLink);
    }
}

}  // namespace

void PackClips(Build& build) {
    for (const Element& clips : build.Definitions("Clips")) {
        build.Try([&] { AddClips(build, clips.Required("name"), clips); });
    }
}

void PackTemplates(Build& build, const Catalog& catalog) {
    const std::vector<const Element*>& sources = catalog.All();
    Trees trees;
    // Gives every source an entry now, so the calls below only look entries up and never insert
    // into the shared map.
    for (const Element* source : sources) trees[source];
    build.ForEach(sources.size(), [&](size_t i) { trees.at(sources[i]) = PackTemplate(build, catalog, *sources[i]); });
    // A second pass, because a link may name any other template, whose tree must be finished by
    // then.
    build.ForEach(sources.size(), [&](size_t i) {
        const Element& source = *sources[i];
        // A copy, so that the map keeps the trees as baked while other sources read them.
        std::string tree = trees.at(&source);
        if (tree.find("<Link ") != std::string::npos) {
            Element root = ParseXml(tree, source.m_Place.m_File).at(0);
            ResolveLinks(root, source, catalog, trees, 0);
            tree = root.ToXml();
        }
        build.AddResource("template", source.Get("name"), tree, source.m_Place);
    });
}

}  // namespace tamwick::pack
