/*
 * Books what the town gains under the level and the feature that earned it, in two ways that meet
 * in one table. Begin names the running chore and takes the balances, and Note files the
 * difference from those taken at its end. In between, the listeners that Open connects hand single
 * gains to OnGain, which splits off the share of wonders and collections by the chore's name.
 * BatchBegun adds the time saved on workshop batches. Close stops the listening but keeps the
 * books, so Table can still be drawn until the next Open clears them.
 */
#include "drive/autoplay/ledger.h"

#include <map>
#include <vector>

#include "drive/autoplay/town_survey.h"
#include "features/production/production_rules.h"
#include "features/progression/tech/tech_rules.h"
#include "features/progression/wonders/miracle_mgr.h"
#include "foundation/ids.h"
#include "items/fly/fly_item_root.h"
#include "town/building/building_config.h"

namespace tamwick::Autoplay::Ledger {
namespace {

constexpr int kFeaturesShown = 24;
// Compared letter for letter with the name given to Begin; under another wording the stars' pay
// would miss its column.
constexpr std::string_view kClaimingASet = "claiming a collection";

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
    // A chore that is not listed becomes a feature of its own, as "tending a beast" does. The view
    // returned may then point into the caller's text, so Note copies it before storing it.
    const auto found = kFeatures.find(chore);
    return found == kFeatures.end() ? chore : found->second;
}

// Net sums, which fall below zero where a feature spends more than it brings.
struct Takings {
    long long exp = 0, coins = 0, goods = 0;
};

// What a wonder's effect added to one kind of work: the second half of a doubled yield, or the time that it took off
// a batch.
struct Bonus {
    long long exp = 0, coins = 0, goods = 0;
    long long seconds = 0;
};

// The effects that double a yield, and the chores whose yield they double. The beasts' rewards give their experience
// as stars, which land after the chore, so only their coins and goods are counted.
struct Doubling {
    // The key in LevelBooks::wonders. WondersCell prints from its own list of names, so a new one
    // must be added there too.
    std::string_view work;
    int effect;
    std::vector<std::string_view> chores;
    bool withExperience;
};
const std::vector<Doubling>& Doublings() {
    static const std::vector<Doubling> kDoublings{
        {"crops", EffectId::DoubleCrops, {"harvesting"}, true},
        {"pens", EffectId::DoubleAnimals, {"tending a pen", "tending a hive"}, true},
        {"beasts", EffectId::DoubleBeast, {"tending a beast"}, false},
    };
    return kDoublings;
}

struct LevelBooks {
    std::map<std::string, Takings, std::less<>> features;
    std::map<std::string_view, Bonus> wonders;
    // The wonders' price in gems: their effects and slots.
    long long gemsUsed = 0;
    // What the sets' stars paid, by item.
    std::map<int, long long> collections;
};

std::map<int, LevelBooks> g_Levels;
// Empty between chores, and OnGain then books nothing.
std::string g_Chore;
ListenerId g_Gains{}, g_CoinWatch{}, g_DiamondWatch{};
// The balances last seen: coins and diamonds go straight to the purse, and are told as a new balance.
uint32_t g_Coins = 0, g_Diamonds = 0;

// What the barn would pay for everything held but money.
long long GoodsWorth() {
    long long worth = 0;
    for (const ItemMgr::Stack& stack : ItemMgr::instance().pItemList()) {
        const int id = stack->pId;
        if (id == ItemId::Coin || id == ItemId::Diamond || id == ItemId::Exp || id == ItemId::Heart) continue;
        const ItemConfigUnit* item = ItemConfigMgr::GetItemConfigUnit(id);
        // Rounded once for the whole stack; an item without a configuration counts as nothing.
        if (item) worth += std::llround(item->m_SellPrice * static_cast<float>(stack->pCount()));
    }
    return worth;
}

// Counted in pieces, whatever their kind.
long long Gems() {
    long long held = 0;
    for (const int gem : {ItemId::GemTopaz, ItemId::GemJade, ItemId::GemRuby, ItemId::GemAmethyst}) held += Stock(gem);
    return held;
}

// A doubled yield is the only one to come in two at a time in these chores, so half of each gain is the wonder's.
bool IsDoubled(const Doubling& doubling, const ItemConfigUnit& item) {
    // A chore may bring in other items besides the doubled ones; the item's type, or the building
    // that makes it, tells them apart.
    if (doubling.effect == EffectId::DoubleCrops) return item.m_Type == EItemType::Crops;
    if (doubling.effect == EffectId::DoubleAnimals) {
        const BuildingConfigUnit* maker = BuildingConfigMgr::GetBuilidngByRecipeId(item.m_Id);
        return maker && maker->IsMultiIndependentSlotBuilding();
    }
    return true;
}

void OnGain(int id, int count) {
    // Experience is left out here because the Marks already carry it.
    if (g_Chore.empty() || id == ItemId::Exp) return;
    // The level at the moment of the gain, whereas Note files under the level at the chore's
    // start. When a harvest lifts the town from 7 to 8, its later bonuses stand under 8 and its
    // takings under 7.
    LevelBooks& books = g_Levels[Level()];
    if (g_Chore == kClaimingASet) {
        books.collections[id] += count;
        return;
    }
    const ItemConfigUnit* item = ItemConfigMgr::GetItemConfigUnit(id);
    if (!item) return;
    for (const Doubling& doubling : Doublings()) {
        if (std::ranges::find(doubling.chores, g_Chore) == doubling.chores.end() ||
            !MiracleMgr::instance().IsActive(doubling.effect) || !IsDoubled(doubling, *item)) {
            continue;
        }
        // A gain of 4 gives 2 extra, and a single piece gives 0.
        const int extra = count / 2;
        Bonus& bonus = books.wonders[doubling.work];
        if (id == ItemId::Coin) {
            bonus.coins += extra;
        } else if (id != ItemId::Diamond) {
            bonus.goods += std::llround(item->m_SellPrice * static_cast<float>(extra));
        }
        // Worked out from the production rules for the extra pieces, not read from the player's
        // balance.
        if (doubling.withExperience) bonus.exp += Production::ExperienceFor(id, extra);
    }
}

std::string WondersCell(const LevelBooks& books) {
    std::vector<std::string> parts;
    if (books.gemsUsed > 0) parts.push_back(fmt::format("{} gems used", books.gemsUsed));
    for (const std::string_view work : {"crops", "pens", "beasts", "workshops", "smelter"}) {
        const auto found = books.wonders.find(work);
        if (found == books.wonders.end()) continue;
        const Bonus& bonus = found->second;
        std::vector<std::string> paid;
        if (bonus.exp != 0) paid.push_back(fmt::format("{:+} exp", bonus.exp));
        if (bonus.coins != 0) paid.push_back(fmt::format("{:+} coins", bonus.coins));
        if (bonus.goods != 0) paid.push_back(fmt::format("{:+} goods", bonus.goods));
        if (bonus.seconds != 0)
            paid.push_back(fmt::format("{:.1f} min sooner", static_cast<double>(bonus.seconds) / 60));
        // A gain of one piece leaves an entry with nothing in it, which is not worth a mention.
        if (!paid.empty()) parts.push_back(fmt::format("{} {}", work, fmt::join(paid, " ")));
    }
    return fmt::format("{}", fmt::join(parts, "; "));
}

std::string CollectionsCell(const LevelBooks& books) {
    std::vector<std::string> parts;
    for (const auto& [id, count] : books.collections) {
        const ItemConfigUnit* item = ItemConfigMgr::GetItemConfigUnit(id);
        const std::string name = id == ItemId::Coin      ? "coins"
                                 : id == ItemId::Diamond ? "diamonds"
                                 : item                  ? item->pName()
                                                         : std::to_string(id);
        parts.push_back(fmt::format("{:+} {}", count, name));
    }
    return fmt::format("{}", fmt::join(parts, ", "));
}

}  // namespace

Mark Begin(std::string_view chore) {
    g_Chore = chore;
    const PlayerMgr& player = PlayerMgr::instance();
    // The watchers measure the next change from here. From a stale 0, the first coin earned would
    // pass the whole purse off as a gain.
    g_Coins = player.pCoin();
    g_Diamonds = player.pDiamond();
    // A star's experience counts where it was earned, not where it lands.
    return {Level(), player.pExp() + UIPBarnIconAndFlyItemRoot::pExpInFlight(), player.pCoin(), GoodsWorth(), Gems()};
}

void Note(std::string_view chore, const Mark& before) {
    // Takes the closing balances and clears the chore's name in one go, so that later gains are
    // not laid to it.
    const Mark after = Begin({});
    const std::string_view feature = FeatureOf(chore);
    // Booked before the return below, since a chore may spend gems and leave the other three
    // balances as they were. A chore that ends with more gems counts as 0 used.
    if (feature == "wonders") g_Levels[before.level].gemsUsed += std::max(0LL, before.gems - after.gems);
    if (after.exp == before.exp && after.coins == before.coins && after.goods == before.goods) return;
    Takings& takings = g_Levels[before.level].features[std::string(feature)];
    takings.exp += after.exp - before.exp;
    takings.coins += after.coins - before.coins;
    takings.goods += after.goods - before.goods;
}

void BatchBegun(const BuildingConfigUnit& workshop, int itemId) {
    const RecipeConfigUnit* recipe = workshop.GetRecipe(itemId);
    if (!recipe) return;
    // The academy's steps shorten a batch too; what is left after them is the wonder's.
    const int plain = TechRules::GetRecipeTimeWithTech(itemId, recipe->m_Time);
    // With 600 seconds after the academy and 480 in truth, 120 are booked, shown as "2.0 min
    // sooner".
    const int saved = plain - RecipeConfigUnit::GetRealRecipeTime(*recipe, workshop.m_Id);
    if (saved <= 0) return;
    const bool smelter = workshop.m_Type == EBuildingConfigType::Smelting;
    g_Levels[Level()].wonders[smelter ? "smelter" : "workshops"].seconds += saved;
}

void Open() {
    // Opening twice would otherwise leave the old listeners connected, and gains would be counted
    // double.
    Close();
    g_Levels.clear();
    g_Gains = ItemMgr::instance().ItemAdded.Connect(Forever, [](int id, int count) {
        // Coins and diamonds are left to the balance watchers below, so that they are not booked
        // twice.
        if (id != ItemId::Coin && id != ItemId::Diamond) OnGain(id, count);
    });
    const auto watch = [](int id, uint32_t& last) {
        return [id, &last](uint32_t balance, bool) {
            // Widened before subtracting, so that a fall from 500 to 380 gives -120 instead of
            // wrapping round. The new balance is remembered after a fall too, or the next gain
            // would be measured from the wrong place.
            const long long gained = static_cast<long long>(balance) - std::exchange(last, balance);
            if (gained > 0) OnGain(id, static_cast<int>(gained));
        };
    };
    PlayerMgr& player = PlayerMgr::instance();
    g_CoinWatch = player.CoinChanged.Connect(Forever, watch(ItemId::Coin, g_Coins));
    g_DiamondWatch = player.DiamondChanged.Connect(Forever, watch(ItemId::Diamond, g_Diamonds));
}

void Close() {
    // The id is emptied as it is handed over, which makes a second Close harmless.
    if (g_Gains) ItemMgr::instance().ItemAdded.Disconnect(std::exchange(g_Gains, ListenerId{}));
    if (g_CoinWatch) PlayerMgr::instance().CoinChanged.Disconnect(std::exchange(g_CoinWatch, ListenerId{}));
    if (g_DiamondWatch) PlayerMgr::instance().DiamondChanged.Disconnect(std::exchange(g_DiamondWatch, ListenerId{}));
    g_Chore.clear();
}

std::string Table() {
    std::string table =
        "| level | experience by feature: its share, and the coins and goods (at the barn's price) it brought or "
        "spent | what the wonders' effects added | what the collections' stars paid |\n|---|---|---|---|\n";
    for (const auto& [level, books] : g_Levels) {
        long long exp = 0;
        // Summed over all features, including those cut from the list, so the shares are of the
        // level's whole experience.
        for (const auto& [name, takings] : books.features) exp += takings.exp;
        std::vector<std::pair<std::string_view, Takings>> ranked(books.features.begin(), books.features.end());
        // Most experience first; coins and then goods settle a tie.
        std::ranges::sort(ranked, std::greater{}, [](const auto& entry) {
            return std::tuple{entry.second.exp, entry.second.coins, entry.second.goods};
        });
        std::vector<std::string> shown;
        for (const auto& [name, takings] : ranked) {
            if (std::ssize(shown) == kFeaturesShown) break;
            // Gains and costs of several chores can cancel out to nothing.
            if (takings.exp == 0 && takings.coins == 0 && takings.goods == 0) continue;
            std::vector<std::string> money;
            if (takings.coins != 0) money.push_back(fmt::format("{:+} coins", takings.coins));
            if (takings.goods != 0) money.push_back(fmt::format("{:+} goods", takings.goods));
            // The share is cut to a whole number: 250 of 900 gives 27%, so a row may add up to
            // less than 100. The floor of 1 avoids dividing by zero on a level that brought no
            // experience.
            shown.push_back(fmt::format("{} {}%{}", name, 100 * takings.exp / std::max(exp, 1LL),
                                        money.empty() ? "" : fmt::format(" ({})", fmt::join(money, ", "))));
        }
        table += fmt::format("| {} | {} | {} | {} |\n", level, fmt::join(shown, "; "), WondersCell(books),
                             CollectionsCell(books));
    }
    return table;
}

}  // namespace tamwick::Autoplay::Ledger
