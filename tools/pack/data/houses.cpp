/*
 * Turns the definitions of furniture, room styles and houses into two row tables and one signed
 * file for each house. PackHouses furnishes a fresh sample save through Furnish, writes it with
 * Payload::House and signs the bytes. Furnish gives every room its own RoomBuilder, which checks a
 * piece against the tiles already taken before it returns the record. Furnish only appends to the
 * save's lists, so a caller that wants nothing but this house must pass empty ones.
 */
#include "pack/data/houses.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <set>

#include "pack/build.h"
#include "save/payload.h"
#include "save/player_data.h"
#include "save/secrets.h"
#include "save/signature.h"

namespace tamwick::pack {
namespace {

constexpr int FirstUnnamedId = 1000;  // above every id that the story names
constexpr int RugType = 0, TableTopType = 2, WallType = 10;
constexpr glm::ivec2 FloorTiles{20, 20}, WallTiles{20, 9};

// Returns a reference into the list, so the list must outlive its use. The first match wins.
const Element& Named(const std::vector<Element>& list, std::string_view field, std::string_view name, Place askedAt) {
    const auto found = std::ranges::find_if(list, [&](const Element& entry) { return entry.Get(field) == name; });
    if (found == list.end()) throw SourceError(askedAt, fmt::format("nothing is called \"{}\"", name));
    return *found;
}

void DefineTable(Build& build, std::string name, std::string_view rowTag) {
    Element table{
        "Table", {{"name", name}, {"texts", "name"}, {"sprites", "icon"}, {"templates", "model_id"}}, {}, {}, {}};
    // Each row is a copy, because Put still looks pieces up by the key that is taken out here.
    for (Element row : build.Definitions(rowTag)) {
        row.m_Tag = "Row";
        row.Take("key");
        table.m_Children.push_back(std::move(row));
    }
    build.Define(std::move(table));
}

glm::ivec2 SizeOf(const Element& piece) {
    const std::vector<std::string> sides = Split(piece.Required("size"), "x");
    if (sides.size() != 2) piece.Fail("a size is written like 2x3");
    return {std::stoi(sides[0]), std::stoi(sides[1])};
}

// Puts furniture into one room, each piece on tiles that nothing of its kind has taken.
class RoomBuilder {
public:
    RoomBuilder(const std::vector<Element>& pieces, int roomId) : m_Pieces(pieces), m_RoomId(roomId) {}

    FurnitureUnit Put(const Element& put, int spareId) {
        put.Allow("what id at turns wall");
        const Element& piece = Named(m_Pieces, "key", put.Required("what"), put.m_Place);
        const int type = piece.Integer("type", RugType), wall = put.Integer("wall", 0), turns = put.Integer("turns", 0);
        // Wall 0 means the floor, so a wall piece without a wall and a floor piece with one both
        // fail.
        if ((type == WallType) != (wall != 0)) put.Fail("wall pieces, and only they, name a wall");

        const glm::ivec2 corner(put.Vector("at", glm::vec2(0))), plain = SizeOf(piece);
        const glm::ivec2 size = turns % 2 == 0 ? plain : glm::ivec2(plain.y, plain.x);
        // Types other than rugs and table-top pieces share one level: types 3 and 5 block each
        // other, while a rug may lie under either.
        Take(put, corner, size, wall, type == RugType || type == TableTopType ? type : WallType);

        // A record holds the corner that the piece has turned about.
        constexpr std::array<glm::ivec2, 4> Pivots{{{0, 0}, {0, 1}, {1, 1}, {1, 0}}};
        // For a 2x3 piece at 4 5 turned once, the size is 3x2 and the pivot is 4 5 + 3 2 * 0 1 = 4
        // 7. Turns outside 0 to 3 make at() throw.
        const glm::ivec2 pivot = corner + size * Pivots.at(turns);
        return {put.Integer("id", spareId), piece.Integer("id", 0), pivot.x, pivot.y, turns, m_RoomId, wall};
    }

private:
    // Rugs, table-top pieces and all the rest each lie on a level of their own.
    void Take(const Element& put, glm::ivec2 corner, glm::ivec2 size, int wall, int level) {
        // The end is exclusive: a 2x3 piece at 18 17 ends at 20 20 and just fits the floor.
        const glm::ivec2 end = corner + size, limit = wall != 0 ? WallTiles : FloorTiles;
        if (corner.x < 0 || corner.y < 0 || end.x > limit.x || end.y > limit.y) put.Fail("it reaches out of the room");
        for (int x = corner.x; x < end.x; ++x) {
            for (int y = corner.y; y < end.y; ++y) {
                if (!m_Taken.insert({x, y, wall, level}).second) put.Fail(fmt::format("tile {} {} is not free", x, y));
            }
        }
    }

    const std::vector<Element>& m_Pieces;
    int m_RoomId;
    std::set<std::array<int, 4>> m_Taken;
};

}  // namespace

void Furnish(Build& build, PlayerDataFromLocal& save, std::string_view houseName, Place askedAt) {
    save.houseUnlocked = true;
    for (const Element& room : Named(build.Definitions("House"), "name", houseName, askedAt).m_Children) {
        room.Allow("id floor wall");
        const int id = room.Integer("id", 0);
        save.roomList.push_back({id, room.Integer("floor", id), room.Integer("wall", id)});
        RoomBuilder builder(build.Definitions("Piece"), id);
        for (const Element& put : room.m_Children) {
            // Counts what the save already holds: after three pieces the next spare id is 1003. A
            // piece that fails is not added, so its number goes to the next.
            const int spareId = FirstUnnamedId + static_cast<int>(save.furnitureList.size());
            build.Try([&] { save.furnitureList.push_back(builder.Put(put, spareId)); });
        }
    }
}

void PackHouses(Build& build) {
    DefineTable(build, "house", "Piece");
    DefineTable(build, "house_tile", "RoomStyle");
    for (const Element& house : build.Definitions("House")) {
        PlayerDataFromLocal sample;
        Furnish(build, sample, house.Required("name"), house.m_Place);
        SaveStream stream;
        Payload::House(stream, sample);
        build.AddConfigPlain(house.Get("name"), Signature::Sign(stream.TakeBytes(), Secrets::HOUSE_SALT),
                             house.m_Place);
    }
}

}  // namespace tamwick::pack
