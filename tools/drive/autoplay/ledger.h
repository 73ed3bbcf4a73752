#pragma once

#include <string>
#include <string_view>

namespace tamwick {
struct BuildingConfigUnit;
}

namespace tamwick::Autoplay {

// What each chore brought in, level by level: the experience, coins and goods gained while it ran, counted by feature.
// It shows which features pay for a level. Goods are counted at what the barn pays for them.
//
// Wonders and collections pay through other chores, so they are also booked apart: what a wonder's effect added to a
// harvest, a pen, a beast or a workshop's batch, and what a collection's stars paid out.
namespace Ledger {

// Where the purse stood as a chore began.
struct Mark {
    int level;
    long long exp, coins, goods;
    long long gems;
};
// The chore is under way until it is noted.
Mark Begin(std::string_view chore);
void Note(std::string_view chore, const Mark& before);
// A workshop has taken a batch of the item: the time a wonder's effect took off it is booked.
void BatchBegun(const BuildingConfigUnit& workshop, int itemId);
// Starts the books afresh and follows what the town gains, until Close.
void Open();
void Close();
// In Markdown: for each level, the features that brought most experience, with their share of it, their coins and
// the worth of their goods; then what the wonders' effects added, and what the collections paid.
std::string Table();

}  // namespace Ledger
}  // namespace tamwick::Autoplay
