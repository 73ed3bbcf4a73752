#pragma once

#include <string>
#include <string_view>

namespace tamwick::Autoplay {

// What each chore brought in, level by level: the experience, coins and goods gained while it ran, counted by feature.
// It shows which features pay for a level. Goods are counted at what the barn pays for them.
namespace Ledger {

// Where the purse stood as a chore began.
struct Mark {
    int level;
    long long exp, coins, goods;
};
Mark Now();
void Note(std::string_view chore, const Mark& before);
void Clear();
// In Markdown: for each level, the features that brought most experience, with their share of it, their coins and
// the worth of their goods.
std::string Table();

}  // namespace Ledger
}  // namespace tamwick::Autoplay
