#pragma once

#include <vector>

// The few curves from which the regular columns of the tables follow. docs/economy.md gives the reasons.
namespace tamwick::pack::Curves {

constexpr int TopLevel = 50;
constexpr int FirstStageLevel = 3;  // the first session must pass no chest
constexpr float ProcessingGain = 1.15f;
constexpr float OrderPremium = 1.6f;
constexpr int WorkshopSlots = 2;
constexpr int WorkshopShelves = 4;
constexpr int PenSlots = 3;
// Fixed by the places that the pages have, and not for tuning.
constexpr int MostSlots = 6, MostSmelterSlots = 4;

// Seconds that a crop first grown at this level takes; everything else takes a multiple of it.
float Wait(int level);
// Coins that a wait of this length adds to a good.
float Labour(int seconds);
// The yardstick of a level, both for its experience and for what things cost at it.
float Effort(int level);
int ExpNeed(int level);
// The experience within a level at which its chests lie, in rising order.
std::vector<int> StageExp(int level);
// Barn worth of the goods in an ordinary order.
float OrderWorth(int level);
int OrdersOnBoard(int level);
int DiamondsFor(int worth);
// The wait below which finishing at once costs no more than this.
float SecondsBoughtBy(int diamonds);
int BarnCapacity(int barnLevel);

// To two significant digits, and at least 1.
int RoundPrice(float coins);
// To a length that reads well on a timer.
int RoundTime(float seconds);

}  // namespace tamwick::pack::Curves
