#pragma once

#include <string>

namespace tamwick {

// One of the townsfolk asks for a building of the store. The text ids are rows of the table of lines.
struct BuildingReminderConfigUnit {
    int m_TipId = 0;
    int m_BuildTextId = 0;    // before it is built
    int m_BuildUpTextId = 0;  // afterwards
    int m_GoodsId = 0;
};

// Each lookup uses the first row for those goods, and gives null or an empty text without one.
namespace BuildingReminderConfigMgr {

void DoInit();

const BuildingReminderConfigUnit* GetConfigUnitByStoreId(int storeId);
std::string GetSmallIconByStoreId_InBeforeBuild(int storeId);
std::string GetPersByStoreId_InBeforeBuild(int storeId);
std::string GetPersByStoreId_InAfterBuild(int storeId);
std::string GetBuildTextByStoreId_InBeforeBuild(int storeId);
std::string GetBuildTextByStoreId_InAfterBuild(int storeId);

}  // namespace BuildingReminderConfigMgr

}  // namespace tamwick
