#include "foundation/basic_config.h"

#include "foundation/table.h"

namespace tamwick::BasicConfigMgr {
namespace {

void Read(const TableRow& row) {
    MAX_FRIEND_NUM = row.Int("max_friends_num", 30);
    OPEN_CHEST_NEED = row.Int("open_chest_need", 3);
    BEAST_SHOW_LEVEL = row.Int("beast_show_level", 21);
    COOPERATIVE_MEMBER_MAX_NUM = row.Int("max_coop_member_num", 30);
    COOPERATIVE_PRESIDENT_MAX_NUM = row.Int("max_coop_president_num", 1);
    COOPERATIVE_VICE_MAX_NUM = row.Int("max_coop_vice_num", 5);
    COOPERATIVE_SENIORITY_MAX_NUM = row.Int("max_coop_seniority_num", 10);
    COOPERATIVE_COIN_MAX_NUM = row.Int("max_tournament_token", 800);
    MIN_GIFT_GOLD = row.Int("min_gift_gold", 20);
    MAX_GIFT_GOLD = row.Int("max_gift_gold", 100);
    CHEST_NUM = row.Int("chest_num", 5);
    ADV_COLLECTION_REWARD_RATE = row.Float("train_collection_reward_rate", ADV_COLLECTION_REWARD_RATE);
    ADV_COLLECTION_REWARD_RATE_INCR = row.Float("train_collection_reward_rate_incr", ADV_COLLECTION_REWARD_RATE_INCR);
    BOAT_COLLECTION_REWARD_RATE = row.Float("boat_collection_reward_rate", BOAT_COLLECTION_REWARD_RATE);
    BOAT_COLLECTION_REWARD_RATE_INCR = row.Float("boat_collection_reward_rate_incr", BOAT_COLLECTION_REWARD_RATE_INCR);
    BOAT_STAY_TIME = row.Int("boat_stay_time", 54000);
    BOAT_REFRESH_TIME = row.Int("boat_refresh_time", 18000);
    MARKET_REFRESH_TIME = row.Int("market_goods_refresh_time", 21600);
    MARCHANT_COOLDOWN_TIME = row.Int("market_merchant_cool_down", 3600);
    GUEST_VISIT_UNLOCK_LEVEL = row.Int("guest_show_level", 15);
    FISHING_BIGGER_ADDITION1 = row.Float("fishing_bigger_addition_1");
    FISHING_BIGGER_ADDITION2 = row.Float("fishing_bigger_addition_2");
    FISHING_BIGGER_ADDITION3 = row.Float("fishing_bigger_addition_3");
    DUCK_NPC_CD_TIME = row.Int("duck_npc_cd", 5400);
    BEAST_VISIT_MAX_NUM = row.Int("max_beast_num", 1);
    BEAST_VISIT_REFRESH_MIN_TIME = row.Int("min_beast_refresh_time", 10800);
    BEAST_VISIT_REFRESH_MAX_TIME = row.Int("max_beast_refresh_time", 21600);
    MINE_CLAY_SHOW_MIN_LAYER = row.Int("min_layer_clay", 20);
    MIN_HEART_REWARD = row.Int("min_heart_reward", 1);
    MAX_HEART_REWARD = row.Int("max_heart_reward", 3);
    MAX_HELP_NUM = row.Int("max_help_num", 3);
    HELP_HEART_REWARD = row.Int("help_heart_reward", 1);
    HELP_REDUCE_TIME = row.Float("help_reduce_time", 0.1f);
    AD_ORDER_DIAMOND_TYPE_WEIGHT = row.Int("ad_order_diamond_type_weight");
    AD_ORDER_MIX_TYPE_WEIGHT = row.Int("ad_order_mix_type_weight");
    AD_ORDER_COIN_BONUS_WEIGHT = row.Int("ad_order_coin_bonus_weight");
    AD_ORDER_DIAMOND_BONUS_WEIGHT = row.Int("ad_order_diamond_bonus_weight");
    AD_ORDER_COIN_MIN = row.Int("ad_order_coin_min");
    AD_ORDER_COIN_MAX = row.Int("ad_order_coin_max");
    AD_ORDER_DIAMOND_MIN = row.Int("ad_order_diamond_min");
    AD_ORDER_DIAMOND_MAX = row.Int("ad_order_diamond_max");
    AD_ORDER_SHOW_NUM = row.Int("ad_order_show_num");
    AD_ORDER_SHOW_LEVEL = row.Int("ad_order_show_level");
    JOIN_COOP_INTERVAL = row.Int("join_coop_interval", 60);
}

}  // namespace

void DoInit() {
    for (const TableRow& row : LoadRows(CONFIG_PATH)) Read(row);
}

}  // namespace tamwick::BasicConfigMgr
