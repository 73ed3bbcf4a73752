#include <map>

#include "features/events/event_game_config.h"
#include "features/fishing/ducks/duck_produce_config.h"
#include "features/fishing/fishing_config.h"
#include "features/social/tree/giving_tree_config.h"
#include "fuzz/fuzz.h"
#include "fuzz/served_tables.h"

namespace tamwick::Fuzz {
namespace {

struct FeatureTable {
    std::string_view path;
    void (*load)();
    void (*use)();
    std::string_view seed;
};

// Every row that loaded is looked up and drawn from, as the feature would.
void UseFishing() {
    for (const FishingAreaConfigUnit* area : FishingConfigMgr::GetAllFishingAreaConfig()) {
        for (const int tool : {ItemId::NormalBait, 1040, 1041, 1050, 1051, 0}) {
            FishDraw draw;
            if (FishingConfigMgr::GetOneFish(tool, area->m_Id, 0.5f, draw) && draw.fishId != 0) {
                Require(FishingConfigMgr::GetFishConfigUnit(draw.fishId) != nullptr);
            }
            FishingConfigMgr::GetFishingNetGetItemCnt(tool);
        }
    }
    for (const FishConfigUnit* fish : FishingConfigMgr::GetAllFishBookConfig())
        FishingConfigMgr::GetIconByFishId(fish->m_Id);
    FishingConfigMgr::FishingLevelNeed();
    for (int level = -1; level < 5; ++level) FishingConfigMgr::GetBifFishAdd(level);
}

void UseDucks() {
    for (int option = 0; option < 8; ++option) {
        DuckBasket basket;
        DuckProduceConfigMgr::GetDuckProduce(option, basket, 3);
    }
}

void UseEvents() {
    for (const ActivePickfruitGameConfigUnit* level : ActivePickfruitGameConfigMgr::GetAllActivePickfruitConfigUnit()) {
        Require(ActivePickfruitGameConfigMgr::GetActivePickFruitConfigUnit(level->m_lv) == level);
    }
}

void UseGivingTree() {
    for (int level = 0; level <= GivingTreeConfigMgr::GIVINGTREE_MAX_LEVEL + 1; ++level) {
        const GivingTreeLvlConfigUnit* unit = GivingTreeConfigMgr::GetLvlConfigUnit(level);
        if (!unit) continue;
        const int type = GivingTreeConfigMgr::GetKernelType(*unit);
        if (const GivingKernelConfigUnit* kernel = GivingTreeConfigMgr::GetKernelConfigByType(type)) {
            GivingTreeConfigMgr::GetAward(*kernel);
        }
    }
    for (const int hearts : {0, 1, 99, 100'000, std::numeric_limits<int>::max()}) {
        int within = 0;
        GivingTreeConfigMgr::GetLvlConfigByHeartNum(hearts, within);
        Require(within >= 0);
    }
}

const std::array kTables{
    FeatureTable{FishingConfigMgr::FISHING_AREA_CONFIG_PATH, FishingConfigMgr::DoInit, UseFishing,
                 R"(<root><row area_id="4981" level_need="16"/><row area_id="4982" level_need="17" )"
                 R"(item_need_1_id="1001" item_need_1_num="1500" item_need_2_id="1040" item_need_2_num="3"/></root>)"},
    FeatureTable{FishingConfigMgr::FISH_ALL_CONFIG_PATH, FishingConfigMgr::DoInit, UseFishing,
                 R"(<root><row fish_id="5001" name="fish.name.5001" icon="fish_5001" class="D" class_weight="30" )"
                 R"(min_weight_1="0.1" max_weight_1="0.25" weight_1="60" weight_2="30" best_bait_1="1040" )"
                 R"(zone_1_weight="25" zone_2_weight="25"/><row fish_id="5002" class="S" zone_2_weight="5"/></root>)"},
    FeatureTable{FishingConfigMgr::FISHING_HARVEST_CONFIG_PATH, FishingConfigMgr::DoInit, UseFishing,
                 R"(<root><row fishing_tool_id="1040" normal_fish_weight="80" green_fish_weight="20"/>)"
                 R"(<row fishing_tool_id="1050" harvest_time="600" min_harvest_num="2" max_harvest_num="4" )"
                 R"(shrimp_weight="50" normal_fish_weight="50"/></root>)"},
    FeatureTable{DuckProduceConfigMgr::CONFIG_PATH, DuckProduceConfigMgr::DoInit, UseDucks,
                 R"(<root><row option_id="1" item_need_id="1001" item_need_num="300" basic_item_award_1="1081" )"
                 R"(min_basic_item_award_1="1" max_basic_item_award_1="3" item_award_1="1082" item_award_odds_1="0.5" )"
                 R"(min_item_award_1="1" max_item_award_1="2" extra_item_award="1083" extra_item_award_odds="0.1" )"
                 R"(min_extra_item_award="1" max_extra_item_award="1"/></root>)"},
    FeatureTable{ActivePickfruitGameConfigMgr::ACTIVE_PICKFRUIT_PATH, ActivePickfruitGameConfigMgr::DoInit, UseEvents,
                 R"(<root><row lv="1" time="60" speed_1="1.5" speed_2="2" speed_3="2.5" small_score="1" )"
                 R"(middle_score="3" big_score="5" chest_weight="10" obstacle_weight="20" award_id="1001" )"
                 R"(award_num="50" exp="10"/><row lv="2" time="45"/></root>)"},
    FeatureTable{
        GivingTreeConfigMgr::CONFIG_LVL_PATH, GivingTreeConfigMgr::DoInit, UseGivingTree,
        R"(<root><row level="1" points_need="10" upgradable="1" reduce_time="0.1" kernel_num="2" )"
        R"(type1_kernel_able="1" type1_kernel_weight="5" type2_kernel_able="1" type2_kernel_weight="1"/>)"
        R"(<row level="2" points_need="30" kernel_num="3" type2_kernel_able="1" type2_kernel_weight="1"/></root>)"},
    FeatureTable{GivingTreeConfigMgr::CONFIG_KERNEL_PATH, GivingTreeConfigMgr::DoInit, UseGivingTree,
                 R"(<root><row kernel_id="1" type="1" level="1" grow_weight="5" upgrade_chance="0.2" grow_time="600" )"
                 R"(item_1_id="1002" item_1_min="1" item_1_max="3" item_1_weight="5"/>)"
                 R"(<row kernel_id="2" type="2" level="1" item_1_id="1003" item_1_weight="0"/></root>)"},
};
static_assert(kTables.size() <= 256);

// The first byte chooses a table, and the rest is its text. The feature's other tables are their seeds.
void ReadFeatureTable(ByteView input) {
    const FeatureTable& chosen = kTables[TakeByte(input) % kTables.size()];
    std::map<std::string, Bytes, std::less<>> served;
    for (const FeatureTable& table : kTables) served[std::string(table.path)] = ToBytes(table.seed);
    served[std::string(chosen.path)] = Bytes(input.begin(), input.end());
    ServeTables(std::move(served));
    chosen.load();
    chosen.use();
}

std::vector<Bytes> FeatureTables() {
    std::vector<Bytes> seeds;
    for (size_t i = 0; i < kTables.size(); ++i) {
        Bytes& seed = seeds.emplace_back(Bytes{static_cast<uint8_t>(i)});
        std::ranges::copy(ToBytes(kTables[i].seed), back_inserter(seed));
    }
    return seeds;
}

const Target kFeatureTables("feature_tables", ReadFeatureTable, FeatureTables);

}  // namespace
}  // namespace tamwick::Fuzz
