/*
 * Parses the drawn map into a sparse grid of characters and answers what the legend says of a
 * tile. The constructor reads the legend first, since it checks each map character against it.
 * Anchors and TileMapText go through At, where a tile that was not drawn counts as sea, so the
 * legend has to describe '~'. The kinds keep pointers to the legend's elements, which must
 * therefore outlive the map.
 */
#include "pack/data/island_map.h"

#include <fmt/format.h>

#include <algorithm>

namespace tamwick::pack {
namespace {

constexpr char Sea = '~';
constexpr std::string_view MapFile = "content/island/island.map";

// The position in names becomes the enum's value, so both must keep the same order: "sand" is
// second in the list and gives Ground::Sand.
template <class Enum>
Enum Choice(const Element& element, std::string_view attribute, std::string_view names, std::string_view fallback) {
    const auto choices = Split(names);
    const auto chosen = std::ranges::find(choices, element.Get(attribute, fallback));
    if (chosen == choices.end()) element.Fail(fmt::format("{} is one of: {}", attribute, names));
    return static_cast<Enum>(chosen - choices.begin());
}

int Coordinate(std::string_view text, Place place) {
    if (const auto number = ToNumber(text)) return static_cast<int>(*number);
    throw SourceError(place, fmt::format("'{}' is not a coordinate", text));
}

}  // namespace

TileRect TileRect::Of(const Element& element) {
    return {Tile(element.Vector("from", glm::vec2(0))), Tile(element.Vector("to", glm::vec2(0)))};
}

bool TileRect::Holds(Tile tile) const { return Meets({tile, tile}); }

// Two closed ranges overlap when neither starts after the other ends: 0 to 5 meets 5 to 9, but not
// 6 to 9.
bool TileRect::Meets(const TileRect& other) const {
    return all(lessThanEqual(m_Low, other.m_High)) && all(lessThanEqual(other.m_Low, m_High));
}

std::vector<Tile> TileRect::Tiles() const {
    std::vector<Tile> tiles;
    for (int y = m_Low.y; y <= m_High.y; ++y) {
        for (int x = m_Low.x; x <= m_High.x; ++x) tiles.emplace_back(x, y);
    }
    return tiles;
}

IslandMap::IslandMap(std::string_view text, const std::vector<Element>& legend) {
    for (const Element& entry : legend) {
        entry.Allow("char ground use level fresh road building");
        m_Kinds[entry.Required("char")[0]] = {Choice<Ground>(entry, "ground", "grass sand hill water", ""),
                                              Choice<Use>(entry, "use", "free kept join area anchor", "kept"), &entry};
    }

    Tile cursor{0};
    for (int number = 1; !text.empty(); ++number) {
        const std::string_view line = text.substr(0, text.find('\n'));
        // The last line may have no newline; without the minimum the prefix would be one longer
        // than the text.
        text.remove_prefix(std::min(text.size(), line.size() + 1));
        const auto words = Split(line);
        // Only a '#' at the very start makes a comment, so a row may still use it as a tile.
        // Skipped lines leave the cursor alone but count towards the line number.
        if (words.empty() || line[0] == '#') continue;

        const Place place = Place::In(MapFile, number);
        // Moves the cursor, so that a block of rows can start anywhere: after "@ 10 25" the rows
        // must be numbered 25, 24, 23 and so on, each from x 10.
        if (words[0] == "@" && words.size() == 3) {
            cursor = {Coordinate(words[1], place), Coordinate(words[2], place)};
            continue;
        }
        if (words.size() != 2 || Coordinate(words[0], place) != cursor.y) {
            throw SourceError(place, fmt::format("expected the row {}", cursor.y));
        }
        int x = cursor.x;
        for (const char c : words[1]) {
            if (!m_Kinds.contains(c)) throw SourceError(place, fmt::format("'{}' is not in the legend", c));
            m_Chars[{cursor.y, x++}] = c;
        }
        --cursor.y;
    }
}

const TileKind& IslandMap::At(Tile tile) const {
    const auto found = m_Chars.find({tile.y, tile.x});
    return m_Kinds.at(found == m_Chars.end() ? Sea : found->second);
}

std::vector<Tile> IslandMap::Drawn() const {
    std::vector<Tile> tiles;
    // The keys hold y first, which gives the order by rows; here they are turned back into x and
    // y.
    for (const auto& [position, c] : m_Chars) tiles.emplace_back(position.second, position.first);
    return tiles;
}

std::vector<Tile> IslandMap::Anchors() const {
    std::vector<Tile> tiles = Drawn();
    std::erase_if(tiles, [&](Tile tile) { return At(tile).m_Use != Use::Anchor; });
    return tiles;
}

// Both layers, the town's and the fishing island's, get the same values: their tiles lie far apart.
std::string IslandMap::TileMapText(const std::vector<Element>& grids) const {
    constexpr int Land = 1, Water = 2;
    std::string text = "<map>\n";
    for (const Element& grid : grids) {
        for (const Tile& tile : TileRect::Of(grid).Tiles()) {
            const TileKind& kind = At(tile);
            const int join = kind.m_Use == Use::Join;
            const int retain = join || kind.m_Use == Use::Kept;
            text += fmt::format("<t x=\"{0}\" y=\"{1}\" retain=\"{2},{2}\" terrain=\"{3},{3}\" join=\"{4},{4}\"/>\n",
                                tile.x, tile.y, retain, kind.m_Ground == Ground::Water ? Water : Land, join);
        }
    }
    return text + "</map>\n";
}

}  // namespace tamwick::pack
