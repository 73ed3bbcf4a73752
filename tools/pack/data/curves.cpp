#include "pack/data/curves.h"

#include <algorithm>
#include <cmath>

namespace tamwick::pack::Curves {
namespace {

float Power(int base, float exponent) { return std::pow(static_cast<float>(base), exponent); }

int RoundTo(float value, int step) { return std::max(1, static_cast<int>(std::lround(value / step))) * step; }

}  // namespace

float Wait(int level) { return 30 * Power(level, 1.45f); }

float Labour(int seconds) { return 3 * std::pow(seconds / 60.0f, 0.7f); }

float Effort(int level) { return 7 * Power(level, 2.2f); }

int ExpNeed(int level) {
    // The first session is counted out by hand: three eggs, then everything up to the first loaf. The three levels
    // after it are set by hand too, so that none takes much more than twice as long as the one before: a young town
    // earns slowly, and on the curve level 3 took almost three times as long as level 2.
    constexpr int FirstLevels[] = {6, 14, 36, 160, 225};
    if (level >= 1 && level <= 5) return FirstLevels[level - 1];
    return RoundPrice(Effort(level));
}

std::vector<int> StageExp(int level) {
    const int chests = std::clamp((level - FirstStageLevel + 3) / 3, 0, 4);
    std::vector<int> marks;
    for (int i = 1; i <= chests; ++i) marks.push_back(ExpNeed(level) * i / (chests + 1));
    return marks;
}

float OrderWorth(int level) { return 12 * Power(level, 1.25f); }

int OrdersOnBoard(int level) { return std::min(9, 2 + level / 2); }

int DiamondsFor(int worth) { return RoundTo(std::sqrt(static_cast<float>(worth)) / 2, 1); }

float SecondsBoughtBy(int diamonds) { return 90 * Power(diamonds, 1.7f); }

int BarnCapacity(int barnLevel) { return 45 + 25 * barnLevel; }

int RoundPrice(float coins) {
    int step = 1;
    while (coins >= 100.0f * step) step *= 10;
    return RoundTo(coins, step);
}

int RoundTime(float seconds) {
    if (seconds < 60) return RoundTo(seconds, 5);
    if (seconds < 5 * 60) return RoundTo(seconds, 30);
    if (seconds < 30 * 60) return RoundTo(seconds, 60);
    return RoundTo(seconds, seconds < 2 * 3600 ? 5 * 60 : 15 * 60);
}

}  // namespace tamwick::pack::Curves
