/*
 * Gives typed access to small values kept through SimpleLSManager, so that callers need not know
 * the key strings. A getter and its setter must use the same key and type, or what was saved will
 * not be found again. Nothing is cached here: each accepted call goes straight to the manager.
 * Keys for trains and scanned items are built from an id, and the scan flags are stored by the
 * presence of their key.
 */
#include "player/local_storge_const.h"

#include <fmt/format.h>

#include "player/simple_ls_manager.h"
#include "save/player_data.h"

namespace tamwick::LocalStorgeConst {
namespace {

// Lines count from 1, so scene 0 is not one, while the scene equal to TRAIN_LINE_COUNT still is.
bool IsTrainLine(int sceneIdx) { return sceneIdx >= 1 && sceneIdx <= PlayerDataFromLocal::TRAIN_LINE_COUNT; }

std::string TrainKey(int sceneIdx) { return fmt::format("TRAIN{}_LAST_STATE", sceneIdx); }
// The bare number is the whole key: item 12 is stored under "12".
std::string StoreItemKey(int storeItemId) { return std::to_string(storeItemId); }
// The "a" keeps fish apart from store items, which share the same key space: fish 12 is "a12", not
// "12". Changing either format would lose sight of the flags already stored.
std::string FishKey(int fishItemId) { return fmt::format("a{}", fishItemId); }

// Only what was seen has a key.
void SaveSeen(std::string_view key, bool seen) {
    if (seen) {
        SimpleLSManager::SetBoolean(key, true);
    } else {
        // Unseen needs no stored false, since both scan getters pass false as the default for a
        // key that is absent.
        SimpleLSManager::DeleteKey(key);
    }
}

}  // namespace

uint32_t GetPlayerId() { return SimpleLSManager::GetUInt("PLAYER_ID"); }
void SavePlayerId(uint32_t value) { SimpleLSManager::SetUInt("PLAYER_ID", value); }

std::string GetPlayerName() { return SimpleLSManager::GetString("PLAYER_NAME"); }
void SavePlayerName(std::string_view value) { SimpleLSManager::SetString("PLAYER_NAME", value); }

std::string GetTestCode() { return SimpleLSManager::GetString("TEST_CODE"); }
void SaveTestCode(std::string_view value) { SimpleLSManager::SetString("TEST_CODE", value); }

int GetLanguage() { return SimpleLSManager::GetInt("LANG"); }
void SaveLanguage(int value) { SimpleLSManager::SetInt("LANG", value); }

// Unlike the scan flags, a false here is written as a value and the key stays.
bool GetCooTaskDoing() { return SimpleLSManager::GetBoolean("COO_TASK_DOING"); }
void SaveCooTaskDoing(bool value) { SimpleLSManager::SetBoolean("COO_TASK_DOING", value); }

uint64_t GetOpenCooMailPageLastTime() { return SimpleLSManager::GetULong("OPEN_COOP_MAIL_LAST_TIME"); }
void SaveOpenCooMailPageLastTime(uint64_t value) { SimpleLSManager::SetULong("OPEN_COOP_MAIL_LAST_TIME", value); }

uint64_t GetReadCooMsgLastTime() { return SimpleLSManager::GetULong("READ_COOP_MSG_LAST_TIME"); }
void SaveReadCooMsgLastTime(uint64_t value) { SimpleLSManager::SetULong("READ_COOP_MSG_LAST_TIME", value); }

int GetFinishGuideBigBoatStep() { return SimpleLSManager::GetInt("FINISH_GUIDE_BIG_BOAT_STEP"); }
void SaveFinishGuideBigBoatStep(int value) { SimpleLSManager::SetInt("FINISH_GUIDE_BIG_BOAT_STEP", value); }

// The text is passed through as it is; its format is up to the callers, as nothing here parses or
// checks it.
std::string GetMarketerBuyItemInfo() { return SimpleLSManager::GetString("MARKETER_BUY_ITEM_INFO"); }
void SaveMarketerBuyItemInfo(std::string_view value) { SimpleLSManager::SetString("MARKETER_BUY_ITEM_INFO", value); }

std::string GetBeastBuildingInfo() { return SimpleLSManager::GetString("BEAST_BUILDING_INFO"); }
void SaveBeastBuildingInfo(std::string_view value) { SimpleLSManager::SetString("BEAST_BUILDING_INFO", value); }

std::string GetNewHeadIconId() { return SimpleLSManager::GetString("NEW_HEAD_ICON_ID"); }
void SaveNewHeadIconId(std::string_view value) { SimpleLSManager::SetString("NEW_HEAD_ICON_ID", value); }

int GetMarketLastCheckSerialId() { return SimpleLSManager::GetInt("MARKET_LAST_CHECK_SERIAL_ID"); }
void SaveMarketLastCheckSerialId(int value) { SimpleLSManager::SetInt("MARKET_LAST_CHECK_SERIAL_ID", value); }

// A scene that is no train line reads as 0 without a lookup, so a caller cannot tell it from a
// line whose stored state is 0.
int GetTrainLastState(int sceneIdx) { return IsTrainLine(sceneIdx) ? SimpleLSManager::GetInt(TrainKey(sceneIdx)) : 0; }

void SaveTrainLastState(int sceneIdx, int state) {
    // Other scenes are ignored without a word, which keeps stray keys such as "TRAIN0_LAST_STATE"
    // from being written.
    if (IsTrainLine(sceneIdx)) SimpleLSManager::SetInt(TrainKey(sceneIdx), state);
}

bool GetStoreItemScan(int storeItemId) { return SimpleLSManager::GetBoolean(StoreItemKey(storeItemId), false); }
void SaveStoreItemScan(int storeItemId, bool seen) { SaveSeen(StoreItemKey(storeItemId), seen); }

bool GetFishBookItemScan(int fishItemId) { return SimpleLSManager::GetBoolean(FishKey(fishItemId), false); }
void SaveFishBookItemScan(int fishItemId, bool seen) { SaveSeen(FishKey(fishItemId), seen); }

}  // namespace tamwick::LocalStorgeConst
