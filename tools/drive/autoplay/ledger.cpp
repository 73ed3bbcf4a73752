#include "drive/autoplay/ledger.h"

#include <map>
#include <vector>

#include "drive/autoplay/town_survey.h"
#include "items/fly/fly_item_root.h"

namespace tamwick::Autoplay::Ledger {
namespace {

constexpr int kFeaturesShown = 9;

// Chores that belong to one feature are counted together.
std::string_view FeatureOf(std::string_view chore) {
    static const std::map<std::string_view, std::string_view> kFeatures{
        {"harvesting", "farm"},          {"sowing", "farm"},
        {"sowing spare fields", "farm"}, {"picking fruit", "farm"},
        {"tending a pen", "farm"},       {"tending a hive", "farm"},
        {"clearing a bed", "farm"},      {"running a workshop", "workshops"},
        {"sending an order", "orders"},  {"collecting a train", "trains"},
        {"loading a train", "trains"},   {"claiming a task", "story"},
        {"buying a wonder", "wonders"},  {"using a wonder", "wonders"},
    };
    const auto found = kFeatures.find(chore);
    return found == kFeatures.end() ? chore : found->second;
}

struct Takings {
    long long exp = 0, coins = 0;
};

std::map<int, std::map<std::string, Takings, std::less<>>> g_Levels;

}  // namespace

Mark Now() {
    const PlayerMgr& player = PlayerMgr::instance();
    // A star's experience counts where it was earned, not where it lands.
    return {Level(), player.pExp() + UIPBarnIconAndFlyItemRoot::pExpInFlight(), player.pCoin()};
}

void Note(std::string_view chore, const Mark& before) {
    const Mark after = Now();
    if (after.exp == before.exp && after.coins == before.coins) return;
    Takings& takings = g_Levels[before.level][std::string(FeatureOf(chore))];
    takings.exp += after.exp - before.exp;
    takings.coins += after.coins - before.coins;
}

void Clear() { g_Levels.clear(); }

std::string Table() {
    std::string table = "| level | experience by feature: its share, and the coins it brought or spent |\n|---|---|\n";
    for (const auto& [level, chores] : g_Levels) {
        long long exp = 0;
        for (const auto& [name, takings] : chores) exp += takings.exp;
        std::vector<std::pair<std::string_view, Takings>> ranked(chores.begin(), chores.end());
        std::ranges::sort(ranked, std::greater{},
                          [](const auto& entry) { return std::pair{entry.second.exp, entry.second.coins}; });
        std::vector<std::string> shown;
        for (const auto& [name, takings] : ranked) {
            if (std::ssize(shown) == kFeaturesShown) break;
            if (takings.exp == 0 && takings.coins == 0) continue;
            shown.push_back(
                fmt::format("{} {}% ({:+} coins)", name, 100 * takings.exp / std::max(exp, 1LL), takings.coins));
        }
        table += fmt::format("| {} | {} |\n", level, fmt::join(shown, "; "));
    }
    return table;
}

}  // namespace tamwick::Autoplay::Ledger
