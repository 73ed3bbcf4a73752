/*
 * Builds the island's land and the nodes of its places. PackLand cuts the sights into square
 * chunks, shapes one Landscape over them all and has PackChunk make each chunk's ground, water and
 * scenery; the resulting nodes are gathered in chunk order into one template. Strew decides what
 * stands on a tile from the legend, the tile's own dice and the landscape's height. PackPlaces
 * works apart from this and adds a node for each named place.
 */
#include "pack/data/island_scene.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/base/bytes.h"
#include "engine/gfx/packed.h"
#include "pack/build.h"
#include "pack/data/terrain.h"
#include "pack/source/dice.h"

namespace tamwick::pack {
namespace {

constexpr int ChunkTiles = 6;
constexpr std::string_view WaterLayer = "4";

Element Make(std::string_view tag, std::vector<Element::Attribute> attributes, std::vector<Element> children = {}) {
    return {std::string(tag), std::move(attributes), std::move(children), {}, Place::In("content/island/island.map")};
}

// Nothing is put on a cliff or a steep bank, where it would hang in the air.
bool IsFirm(const Landscape& landscape, glm::vec2 at) {
    const float height = landscape.At(at).Height();
    const auto level = [&](glm::vec2 step) {
        // Feels a quarter of a tile each way, which is 0.375 units, for a change of less than 0.2.
        return std::abs(landscape.At(at + step * 0.25f).Height() - height) < 0.2f;
    };
    return height > WaterLevel + 0.1f && level({1, 0}) && level({-1, 0}) && level({0, 1}) && level({0, -1});
}

void Strew(Element& scenery, const Landscape& landscape, const TileKind& kind, Tile tile) {
    // Seeded by the tile alone, so the scenery does not depend on the order in which chunks are
    // packed. The entries share these dice: a change to one entry can alter those after it on the
    // same tile.
    Dice dice(fmt::format("{} {}", tile.x, tile.y));
    for (const Element& strew : kind.m_Legend->m_Children) {
        strew.Allow("models chance jitter scales spin");
        if (dice.Between(0, 1) >= strew.Number("chance", 1)) continue;
        const auto models = Split(strew.Required("models"));
        const std::string& model = models.at(dice.Next() % models.size());
        // Jitter is written in world units: 0.75 becomes half a tile, enough to reach the tile's
        // edge from its centre.
        const float jitter = strew.Number("jitter", 0) / TileWidth;
        // The braces fix the order of the two draws, x before y; as arguments in parentheses they
        // could come in either order.
        const glm::vec2 at =
            glm::vec2(tile) + 0.5f + glm::vec2{dice.Between(-jitter, jitter), dice.Between(-jitter, jitter)};
        const glm::vec2 scales = strew.Vector("scales", glm::vec2(1));

        glm::vec3 position{at.x * TileWidth, 0, at.y * TileWidth};
        if (kind.m_Ground == Ground::Water) {
            position.y = kind.m_Legend->Flag("level") ? 0 : WaterLevel;
        } else if (jitter > 0) {
            // On land, only things that may leave the centre are tested and lifted to the ground;
            // those without jitter stay at height 0.
            if (!IsFirm(landscape, at)) continue;
            position.y = landscape.At(at).Height();
        }
        const float turn = strew.Flag("spin") ? dice.Between(0, 360) : 0;
        scenery.m_Children.push_back(Make("Include", {{"template", "Island/" + model},
                                                      {"merge", "true"},
                                                      {"pos", NumbersText(position)},
                                                      {"rot", NumbersText({0, turn, 0})},
                                                      {"scale", NumberText(dice.Between(scales.x, scales.y))}}));
    }
}

// Makes a chunk's meshes and its model of scenery, and gives the nodes that show them.
std::vector<Element> PackChunk(Build& build, const IslandMap& map, const Landscape& landscape, const TileRect& chunk) {
    std::vector<Element> nodes;
    const auto name = [&](std::string_view part) {
        return fmt::format("{}_{}_{}", part, chunk.m_Low.x, chunk.m_Low.y);
    };
    const auto addMesh = [&](const std::string& shader, const MeshData& mesh, std::string_view layer) {
        if (mesh.solid.empty()) return;
        const std::string resource = "Island/" + name(shader);
        build.AddResource("mesh", resource, Packed::WriteMesh(mesh));
        nodes.push_back(Make("Node", {{"name", name(shader)}, {"layer", std::string(layer)}},
                             {Make("MeshRenderer", {{"mesh", resource}, {"shader", shader}})}));
    };
    addMesh("ground", GroundMesh(landscape, build.Colors(), chunk), "0");
    addMesh("water", WaterMesh(landscape, build.Colors(), chunk), WaterLayer);

    Element scenery = Make("Model", {{"name", "Island/" + name("scenery")}, {"cull", "true"}, {"ambient", "0"}});
    for (const Tile& tile : chunk.Tiles()) Strew(scenery, landscape, map.At(tile), tile);
    if (scenery.m_Children.empty()) return nodes;
    // The link must read the name before the model is moved into the build.
    nodes.push_back(Make("Link", {{"template", scenery.Get("name")}, {"name", name("scenery")}}));
    build.Define(std::move(scenery));
    return nodes;
}

void PackLand(Build& build, const IslandMap& map) {
    std::vector<TileRect> sights;
    TileRect extent;
    for (const Element& element : build.Definitions("Sight")) {
        const TileRect& sight = sights.emplace_back(TileRect::Of(element));
        // The extra chunk's width makes room for the last chunk in sight. For one sight from 0 to
        // 13 the extent ends at 19 and chunks start at 0, 6, 12 and 18; the one at 12 ends at 17,
        // within the extent, and the one at 18 is dropped because it meets no sight.
        extent = {min(extent.m_Low, sight.m_Low), max(extent.m_High, sight.m_High + ChunkTiles)};
    }
    std::vector<TileRect> chunks;
    for (const Tile& index : TileRect{Tile(0), (extent.m_High - extent.m_Low) / ChunkTiles}.Tiles()) {
        const Tile low = extent.m_Low + index * ChunkTiles;
        const TileRect chunk{low, low + (ChunkTiles - 1)};
        if (std::ranges::any_of(sights, [&](const TileRect& sight) { return sight.Meets(chunk); }))
            chunks.push_back(chunk);
    }

    // Chunks share one landscape, so that neighbours read the same heights along their common
    // border.
    const Landscape landscape(map, extent);
    // Each task writes only to its own slot, so the order of the nodes does not depend on which
    // chunk is done first.
    std::vector<std::vector<Element>> nodes(chunks.size());
    build.ForEach(chunks.size(), [&](size_t i) { nodes[i] = PackChunk(build, map, landscape, chunks[i]); });

    Element land = Make("Template", {{"name", "Island/Land"}});
    for (auto& chunkNodes : nodes) std::ranges::move(chunkNodes, std::back_inserter(land.m_Children));
    build.Define(std::move(land));
}

// Sees only what is defined by now and ignores case, so the places' models must be in the build
// before PackIslandScene runs.
bool IsDefined(Build& build, const std::string& name) {
    const auto named = [&](const Element& definition) {
        return AsciiLower(definition.Get("name")) == AsciiLower(name);
    };
    return std::ranges::any_of(build.Definitions("Model"), named) ||
           std::ranges::any_of(build.Definitions("Template"), named);
}

// A place whose model is missing fails only the check; meanwhile it is unseen but has what the game looks for.
void PackPlaces(Build& build) {
    Element places = Make("Template", {{"name", "Island/Places"}});
    for (const Element& place : build.Definitions("Place")) {
        place.Allow("tag pos");
        const std::string& tag = place.Required("tag");
        const std::string model = "Places/" + tag;
        build.Require("template", model, place.m_Place);

        Element node = IsDefined(build, model)
                           ? Make("Link", {{"template", model}})
                           : Make("Node", {},
                                  {Make("BoxCollider", {{"center", "0 1 0"}, {"size", "3 2 3"}}),
                                   Make("Node", {{"name", "First"}}), Make("Node", {{"name", "Second"}})});
        node.Set("name", tag);
        node.Set("tag", tag);
        node.Set("pos", place.Required("pos"));
        places.m_Children.push_back(std::move(node));
    }
    build.Define(std::move(places));
}

}  // namespace

void PackIslandScene(Build& build, const IslandMap& map) {
    PackLand(build, map);
    PackPlaces(build);
}

}  // namespace tamwick::pack
