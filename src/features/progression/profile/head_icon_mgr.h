#pragma once

#include <string>
#include <vector>

#include "engine/core/signal.h"
#include "engine/core/singleton.h"

namespace tamwick {

// A picture that the player can wear, and what unlocks it. Ids run from 0 without gaps.
struct HeadIconConfigUnit {
    enum Way : int { ByLevel = 1, ByBuildings, ByAchievement };

    int m_IconId = 0;
    std::string m_ResourceName;
    int m_GetWayType = 0;
    int m_PlayerLvNeed = 0;
    int m_BuildingNeedId = 0;
    int m_BuildingNeedLevel = 0;
    int m_BuildingNeedNum = 0;
    int m_AchievementNeedId = 0;
    int m_AchievementNeedStage = 0;
    int m_QuestNeedId = 0;
};

namespace HeadIconConfigMgr {

inline constexpr std::string_view CONFIG_PATH = "TextAssets/profile_pictures";

void DoInit();
const HeadIconConfigUnit* GetHeadIconConfigUnit(int id);
// An empty row; null when the id is taken.
HeadIconConfigUnit* NewHeadIconConfigUnit(int id);
int GetAllIconCount();
std::vector<const HeadIconConfigUnit*> GetAllHeadIconConfigUnit();

}  // namespace HeadIconConfigMgr

// Whether the player has one head icon. That is not saved, but worked out at each login.
struct HeadIconBase {
    int m_Id = 0;
    bool m_UnLock = false;
    const HeadIconConfigUnit* m_HeadIconConfig = nullptr;

    // Unlocks it when it has been earned, which is announced unless at `login`.
    bool isCheckCanUnlock(bool login);
    // Unlocked, and not yet seen on the icon page.
    bool IsNew() const;
    void MarkSeen() const;
};

class HeadIconMgr : public Singleton<HeadIconMgr> {
public:
    Signal<const HeadIconConfigUnit&> Unlocked;

    // On entering the town after a login.
    void InitHeadIconMgr();
    // For use on the spot; null when there is none.
    HeadIconBase* GetHeadIcon(int id);
    void CheckAllHeadIconUnlock();
    bool HasNewIcon() const;

private:
    std::vector<HeadIconBase> m_HeadIconList;
};

}  // namespace tamwick
