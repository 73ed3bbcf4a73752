#include "drive/autoplay/ledger.h"

#include <map>
#include <vector>

#include "drive/autoplay/town_survey.h"
#include "foundation/ids.h"
#include "items/fly/fly_item_root.h"

namespace tamwick::Autoplay::Ledger {
namespace {

constexpr int kFeaturesShown = 24;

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
        {"opening a pond", "fishing"},   {"opening a wonder slot", "wonders"},
    };
    const auto found = kFeatures.find(chore);
    return found == kFeatures.end() ? chore : found->second;
}

struct Takings {
    long long exp = 0, coins = 0, goods = 0;
};

// What the barn would pay for everything held but money.
long long GoodsWorth() {
    long long worth = 0;
    for (const ItemMgr::Stack& stack : ItemMgr::instance().pItemList()) {
        const int id = stack->pId;
        if (id == ItemId::Coin || id == ItemId::Diamond || id == ItemId::Exp || id == ItemId::Heart) continue;
        const ItemConfigUnit* item = ItemConfigMgr::GetItemConfigUnit(id);
        if (item) worth += std::llround(item->m_SellPrice * static_cast<float>(stack->pCount()));
    }
    return worth;
}

std::map<int, std::map<std::string, Takings, std::less<>>> g_Levels;

}  // namespace

Mark Now() {
    const PlayerMgr& player = PlayerMgr::instance();
    // A star's experience counts where it was earned, not where it lands.
    return {Level(), player.pExp() + UIPBarnIconAndFlyItemRoot::pExpInFlight(), player.pCoin(), GoodsWorth()};
}

void Note(std::string_view chore, const Mark& before) {
    const Mark after = Now();
    if (after.exp == before.exp && after.coins == before.coins && after.goods == before.goods) return;
    Takings& takings = g_Levels[before.level][std::string(FeatureOf(chore))];
    takings.exp += after.exp - before.exp;
    takings.coins += after.coins - before.coins;
    takings.goods += after.goods - before.goods;
}

void Clear() { g_Levels.clear(); }

std::string Table() {
    std::string table =
        "| level | experience by feature: its share, and the coins and goods (at the barn's price) it brought or "
        "spent |\n|---|---|\n";
    for (const auto& [level, chores] : g_Levels) {
        long long exp = 0;
        for (const auto& [name, takings] : chores) exp += takings.exp;
        std::vector<std::pair<std::string_view, Takings>> ranked(chores.begin(), chores.end());
        std::ranges::sort(ranked, std::greater{}, [](const auto& entry) {
            return std::tuple{entry.second.exp, entry.second.coins, entry.second.goods};
        });
        std::vector<std::string> shown;
        for (const auto& [name, takings] : ranked) {
            if (std::ssize(shown) == kFeaturesShown) break;
            if (takings.exp == 0 && takings.coins == 0 && takings.goods == 0) continue;
            std::vector<std::string> money;
            if (takings.coins != 0) money.push_back(fmt::format("{:+} coins", takings.coins));
            if (takings.goods != 0) money.push_back(fmt::format("{:+} goods", takings.goods));
            shown.push_back(fmt::format("{} {}%{}", name, 100 * takings.exp / std::max(exp, 1LL),
                                        money.empty() ? "" : fmt::format(" ({})", fmt::join(money, ", "))));
        }
        table += fmt::format("| {} | {} |\n", level, fmt::join(shown, "; "));
    }
    return table;
}

}  // namespace tamwick::Autoplay::Ledger
