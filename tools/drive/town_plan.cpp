#include "drive/town_plan.h"

#include <map>
#include <string_view>
#include <vector>

namespace tamwick::TownPlan {
namespace {

constexpr int BLOCK = PITCH - 1;
constexpr TilePos FIRST_BLOCK{21, 26};
constexpr TilePos HIGH_STREETS{34, 32};
constexpr int QUAY_Y = 24;
// The strip between the harbour and the first street, from the first block's x on.
constexpr std::string_view QUAY = "p.*.p..*l**n*#l**n*p.*l.p.*.p.";

// x runs along a row. The first row is the nearest to the camera, so what is tall stands in the last.
using Block = std::array<std::string_view, BLOCK>;

// clang-format off
const std::map<char, Block> BLOCKS{
    {'f', {"------", "ffffff", "ffffff", "ffffff", "c*y*S+", "*.*.++"}},  // the home farm
    {'F', {"------", "ffffff", "ffffff", "ffffff", "ffffff", "y*c.*y"}},  // fields
    {'w', {"W+*lW+", "++.n++", "*....o", "o...*.", "W+.*W+", "++p.++"}},  // workshops
    {'a', {"P+.yP+", "++..++", "y..*..", "P+..P+", "++.*++", "--p.yp"}},  // animals
    {'b', {"P+.yP+", "++..++", "y*..*l", "B++.W+", "+++y++", "+++p.o"}},  // the barnyard
    {'s', {"l####l", "n#O+#n", "*#++#*", "H++C++", "++++++", "++++++"}},  // the square
    {'c', {"*n.C++", "o..+++", "l*.+++", "C++.*l", "+++.o.", "+++p.p"}},  // civic buildings
    {'o', {"bbbbbb", "......", "tt.ttt", "tt.ttt", "......", "ttttt."}},  // an orchard
    {'v', {"vvv*bb", "vvv.bb", "V+.*bb", "++..bb", "*.V+tt", "p.++tt"}},  // the bee garden
    {'k', {"hh*.hh", "K+..K+", "++.*++", "*p.o.*", "K+.nK+", "++p.++"}},  // cottages
    {'p', {"hh..hh", "h*n.*h", "..L+.o", "o.++..", "h*..*p", "p.pl.p"}},  // a park
    {'r', {"*l..n*", "o.R++.", "..+++*", "*.+++.", "L+..o.", "++p*.p"}},  // the fairground
};
// clang-format on

// The blocks of the island, the row by the harbour first.
constexpr std::array<std::string_view, 6> ISLAND{"afwwpkop", "cbswckrc", "Fvwppckp",
                                                 "oFcapokp", "aoarckpo", "pkpkpppp"};

const std::map<Lot, std::vector<int>> DECORATIONS{
    {Lot::Centrepiece, {3261, 3263}},
    {Lot::Cottage, {3262}},
    {Lot::Landmark, {3261, 3264, 3263, 3265}},
    {Lot::Fair, {3266, 3267}},
    {Lot::Fence, {3221}},
    {Lot::Hedge, {3222}},
    {Lot::Flowers, {3201, 3203, 3202, 3205, 3203}},
    {Lot::ShadeTree, {3204, 3206, 3209, 3206, 3207}},
    {Lot::Lamp, {3234}},
    {Lot::Bench, {3233}},
    {Lot::Hay, {3231}},
    {Lot::Scarecrow, {3232}},
    {Lot::Ornament, {3235, 3236, 3237, 3238, 3251, 3239, 3252, 3240, 3208, 3241, 3253, 3242, 3243, 3254}},
};

}  // namespace

Lot LotAt(TilePos tile) {
    const TilePos at = tile - FIRST_BLOCK;
    if (at.x < 0 || tile.y < QUAY_Y) return Lot::Lawn;
    if (tile.y == QUAY_Y) return at.x < std::ssize(QUAY) ? static_cast<Lot>(QUAY[at.x]) : Lot::Lawn;
    if (tile.x == HIGH_STREETS.x || tile.y == HIGH_STREETS.y) return Lot::Street;
    if (at.y < 0 || at.x % PITCH == BLOCK || at.y % PITCH == BLOCK) return Lot::Lane;

    const std::string_view row = ISLAND[at.y / PITCH % ISLAND.size()];
    return static_cast<Lot>(BLOCKS.at(row[at.x / PITCH % row.size()])[at.y % PITCH][at.x % PITCH]);
}

std::span<const int> DecorationsFor(Lot lot) {
    const auto found = DECORATIONS.find(lot);
    return found == DECORATIONS.end() ? std::span<const int>() : found->second;
}

}  // namespace tamwick::TownPlan
