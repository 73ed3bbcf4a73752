#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Every preference the game keeps. One that was never stored reads as 0 or empty, but CooTaskDoing as true.
namespace tamwick::LocalStorgeConst {

uint32_t GetPlayerId();
void SavePlayerId(uint32_t value);
std::string GetPlayerName();
void SavePlayerName(std::string_view value);
std::string GetTestCode();
void SaveTestCode(std::string_view value);
int GetLanguage();
void SaveLanguage(int value);
bool GetCooTaskDoing();
void SaveCooTaskDoing(bool value);
uint64_t GetOpenCooMailPageLastTime();
void SaveOpenCooMailPageLastTime(uint64_t value);
uint64_t GetReadCooMsgLastTime();
void SaveReadCooMsgLastTime(uint64_t value);
int GetFinishGuideBigBoatStep();
void SaveFinishGuideBigBoatStep(int value);
std::string GetMarketerBuyItemInfo();
void SaveMarketerBuyItemInfo(std::string_view value);
std::string GetBeastBuildingInfo();
void SaveBeastBuildingInfo(std::string_view value);
std::string GetNewHeadIconId();
void SaveNewHeadIconId(std::string_view value);
int GetMarketLastCheckSerialId();
void SaveMarketLastCheckSerialId(int value);

// For train lines 1 to 3; any other reads 0 and stores nothing.
int GetTrainLastState(int sceneIdx);
void SaveTrainLastState(int sceneIdx, int state);

// Whether the player has seen an entry of the building store, or of the fish book.
bool GetStoreItemScan(int storeItemId);
void SaveStoreItemScan(int storeItemId, bool seen);
bool GetFishBookItemScan(int fishItemId);
void SaveFishBookItemScan(int fishItemId, bool seen);

}  // namespace tamwick::LocalStorgeConst
