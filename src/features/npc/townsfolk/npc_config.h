#pragma once

#include <array>
#include <string>

namespace tamwick {

// Something special that a guest may bring. An empty slot has item 0.
struct NPCGuestRewardUnit {
    int m_ItemId = 0;
    int m_MinCnt = 0;
    int m_MaxCnt = 0;
    int m_Weight = 0;
};

// One of the named islanders, who ask for buildings and call as guests.
struct NPCConfigUnit {
    int m_Id = 0;
    std::string m_Name;
    std::string m_Desc;
    std::string m_Icon;
    std::string m_SmallIcon;
    std::string m_Pers;
    std::string m_OrderTxt;
    int m_LevelNeed = 0;
    int m_ShowWeight = 0;
    std::array<NPCGuestRewardUnit, 10> m_GuestReward;
};

// Lookups and draws give null when there is nothing.
namespace NPCConfigMgr {

inline constexpr std::string_view NPC_CONFIG_PATH = "TextAssets/npc";

void DoInit();
const NPCConfigUnit* GetConfigUnit(int id);
// Null when the id is taken.
NPCConfigUnit* NewConfigUnit(int id);
// The next guest, by weight. Whoever is a guest at all comes at any level.
const NPCConfigUnit* GetNPCConfigUnitByLevel(int playerLvl, int ignoreNPCId);
const NPCGuestRewardUnit* GetGuestSpecialReward(const NPCConfigUnit& row);

}  // namespace NPCConfigMgr

// A line, and who speaks it.
struct DialogTextsConfigUnit {
    int m_TextId = 0;
    int m_PersId = 0;
    std::string m_StringId;
    int m_ShowType = 0;
};

namespace DialogTextsConfigMgr {

inline constexpr std::string_view DialogTexts_CONFIG_PATH = "TextAssets/dialog_texts";

void DoInit();
const DialogTextsConfigUnit* GetConfigUnit(int id);
// Null when the id is taken.
DialogTextsConfigUnit* NewConfigUnit(int id);

}  // namespace DialogTextsConfigMgr
}  // namespace tamwick
