/*
 * Declares the list row that shows one achievement and handles the claiming of its stages.
 */
#pragma once

#include "engine/canvas/recycling_list.h"
#include "engine/scene/node.h"

namespace tamwick {

class AchievementBase;

// One row of the town hall's list of achievements.
class UIAchiCell final : public ScrollCellDataUnit {
public:
    void ScrollCellIndex(int idx) override;

private:
    void OnCreate() override;
    void RefreshCell();
    void RefreshProgress();
    void RefreshStar();
    void Claim();
    void GrantAwards(int stage) const;
    Sequence CorCelebrate(int stage);
    void SetText(std::string_view path, std::string text) const;

    // Owned by AchievementMgr, and null until the row is first given an index.
    AchievementBase* m_Achi = nullptr;
    // Kept so that a row bound to another achievement can stop it.
    SequenceHandle m_Celebration;
};

}  // namespace tamwick
