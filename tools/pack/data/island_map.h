#pragma once

#include <glm/glm.hpp>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "pack/source/element.h"

namespace tamwick::pack {

constexpr float TileWidth = 1.5f;

using Tile = glm::ivec2;

// Both corners belong to it.
struct TileRect {
    Tile m_Low{0};
    Tile m_High{0};

    // From the attributes "from" and "to".
    static TileRect Of(const Element& element);
    bool Holds(Tile tile) const;
    bool Meets(const TileRect& other) const;
    std::vector<Tile> Tiles() const;
};

enum class Ground { Grass, Sand, Hill, Water };
enum class Use { Free, Kept, Join, Area, Anchor };

// What one character of the map stands for.
struct TileKind {
    Ground m_Ground = Ground::Water;
    Use m_Use = Use::Kept;
    const Element* m_Legend = nullptr;

    bool IsBuildable() const { return m_Ground == Ground::Grass && m_Use != Use::Kept && m_Use != Use::Join; }
};

// The character map of the island.
class IslandMap {
public:
    IslandMap(std::string_view text, const std::vector<Element>& legend);

    const TileKind& At(Tile tile) const;
    // The tiles that are drawn, row by row from the lowest.
    std::vector<Tile> Drawn() const;
    // The low corners of the locked areas.
    std::vector<Tile> Anchors() const;
    // The tile grid as the game reads it.
    std::string TileMapText(const std::vector<Element>& grids) const;

private:
    std::map<char, TileKind> m_Kinds;
    std::map<std::pair<int, int>, char> m_Chars;  // by y, then x
};

}  // namespace tamwick::pack
