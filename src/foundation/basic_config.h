#pragma once

#include <string_view>

// Settings that many features share, from the one row of their table. Times are seconds.
namespace tamwick::BasicConfigMgr {

inline constexpr std::string_view CONFIG_PATH = "TextAssets/basic_settings";
inline constexpr int MAX_NOREPLY_FRIEND_NUM = 10;

inline int MAX_FRIEND_NUM = 0;
inline int OPEN_CHEST_NEED = 0;
inline int BEAST_SHOW_LEVEL = 0;
inline int COOPERATIVE_MEMBER_MAX_NUM = 0;
inline int COOPERATIVE_PRESIDENT_MAX_NUM = 0;
inline int COOPERATIVE_VICE_MAX_NUM = 0;
inline int COOPERATIVE_SENIORITY_MAX_NUM = 0;
inline int COOPERATIVE_COIN_MAX_NUM = 0;
inline int MIN_GIFT_GOLD = 0;
inline int MAX_GIFT_GOLD = 0;
inline int CHEST_NUM = 0;
inline float ADV_COLLECTION_REWARD_RATE = 0.03f;
inline float ADV_COLLECTION_REWARD_RATE_INCR = 0.003f;
inline float BOAT_COLLECTION_REWARD_RATE = 0.1f;
inline float BOAT_COLLECTION_REWARD_RATE_INCR = 0.01f;
inline int BOAT_STAY_TIME = 0;
inline int BOAT_REFRESH_TIME = 0;
inline int MARKET_REFRESH_TIME = 0;
inline int MARCHANT_COOLDOWN_TIME = 0;
inline int GUEST_VISIT_UNLOCK_LEVEL = 0;
inline float FISHING_BIGGER_ADDITION1 = 0;
inline float FISHING_BIGGER_ADDITION2 = 0;
inline float FISHING_BIGGER_ADDITION3 = 0;
inline int DUCK_NPC_CD_TIME = 0;
inline int BEAST_VISIT_MAX_NUM = 0;
inline int BEAST_VISIT_REFRESH_MIN_TIME = 0;
inline int BEAST_VISIT_REFRESH_MAX_TIME = 0;
inline int MINE_CLAY_SHOW_MIN_LAYER = 0;
inline int MIN_HEART_REWARD = 0;
inline int MAX_HEART_REWARD = 0;
inline int MAX_HELP_NUM = 0;
inline int HELP_HEART_REWARD = 0;
inline float HELP_REDUCE_TIME = 0;  // a share of the growth time
inline int AD_ORDER_DIAMOND_TYPE_WEIGHT = 0;
inline int AD_ORDER_MIX_TYPE_WEIGHT = 0;
inline int AD_ORDER_COIN_BONUS_WEIGHT = 0;
inline int AD_ORDER_DIAMOND_BONUS_WEIGHT = 0;
inline int AD_ORDER_COIN_MIN = 0;
inline int AD_ORDER_COIN_MAX = 0;
inline int AD_ORDER_DIAMOND_MIN = 0;
inline int AD_ORDER_DIAMOND_MAX = 0;
inline int AD_ORDER_SHOW_NUM = 0;
inline int AD_ORDER_SHOW_LEVEL = 0;
inline int JOIN_COOP_INTERVAL = 0;

void DoInit();

}  // namespace tamwick::BasicConfigMgr
