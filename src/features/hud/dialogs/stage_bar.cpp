/*
 * Draws a level's experience bar and sets chests along it. Bind must come first: it fetches the
 * nodes and hides two markers, which give the ends of the chest track, the first also being the
 * model for the chests. ShareOf turns experience into a part of the level and serves both the fill
 * and the chest positions.
 */
#include "features/hud/dialogs/stage_bar.h"

#include "features/hud/dialogs/briefs.h"
#include "items/item_config.h"
#include "player/level_config.h"
#include "player/player_mgr.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

// The level's star covers the bar up to here.
constexpr float kExpProgressMaskMinPos = 0.105f;
constexpr Vec2 kBriefOffset{0, 40};

// 150 of 600 gives 0.25, and more than the level needs is cut to 1. Without the casts the division
// would drop the fraction and give 0.
float ShareOf(const ExpLvlConfigUnit& level, int expWithin) {
    return Math::Clamp01(static_cast<float>(expWithin) / static_cast<float>(level.m_ToNextLvlExpNeed));
}

bool IsChest(int itemId) {
    const ItemConfigUnit* row = ItemConfigMgr::GetItemConfigUnit(itemId);
    return row && row->IsChest();
}

}  // namespace

const ExpLvlConfigUnit* PlayerLevelRow() { return ExpLvlConfigMgr::GetExpLvlConfigUnit(PlayerMgr::instance().pLvl()); }

// With 1250 experience in all and a level that starts at 1000, the result is 250.
int ExpWithin(const ExpLvlConfigUnit& level) { return static_cast<int>(PlayerMgr::instance().pExp() - level.m_Exp); }

void StageBar::Bind(const UIComponent& page) {
    m_ImgExpProgressMask = page.Child<Image>("ExpLvl/mask");
    m_TxtLvl = page.Child<Text>("ExpLvl/TxtNum");
    m_ImgChestPosMin = page.Child("ExpLvl/ImgChestPosMin");
    m_ImgChestPosMax = page.Child("ExpLvl/ImgChestPosMax");
    m_ImgChestPosMin->SetActive(false);
    m_ImgChestPosMax->SetActive(false);
}

void StageBar::ShowLevel(const ExpLvlConfigUnit& level) { m_TxtLvl->SetText(std::to_string(level.m_Level)); }

void StageBar::MakeChests(const ExpLvlConfigUnit& level, int expWithin) {
    for (const Ref<Node>& chest : m_ChestGoList) Tools::Destroy(chest);
    // One slot for each stage, null where there is no chest, so that Chest can look up by stage
    // index. The loop starts at 1, so slot 0 stays null.
    m_ChestGoList.assign(level.m_RewardStageNum, {});
    for (int stage = 1; stage < level.m_RewardStageNum; ++stage) {
        if (!IsChest(level.m_StageRewardItemList[stage].m_ItemId)) continue;
        const int threshold = level.m_StageExpList[stage];
        const Ref<Node> chest = m_ImgChestPosMin->Clone(m_ImgChestPosMin->Parent());
        // In a level of 600, a threshold of 300 puts the chest midway between the markers.
        chest->SetLocalPosition(
            glm::mix(m_ImgChestPosMin->LocalPosition(), m_ImgChestPosMax->LocalPosition(), ShareOf(level, threshold)));
        chest->SetActive(true);
        m_ChestGoList[stage] = chest;
        SetOpened(chest, expWithin >= threshold);
        if (expWithin >= threshold) continue;
        UITextBrief::Init(chest->Child("ImgChest"), GameConfig::GetString("UIPLevelNextTip.StageExpTip", threshold),
                          ETextBriefDir::UP, kBriefOffset);
    }
}

Ref<Node> StageBar::Chest(int stageIdx) const {
    // The range check also covers a call before MakeChests, when the list is still empty.
    return stageIdx >= 0 && stageIdx < std::ssize(m_ChestGoList) ? m_ChestGoList[stageIdx] : nullptr;
}

void StageBar::SetOpened(const Ref<Node>& chest, bool opened) {
    // ImgOpen is a child of ImgChest, so the closed picture is made transparent; switching its
    // node off would hide the open one too.
    chest->Child("ImgChest")->Get<Image>()->SetAlpha(opened ? 0 : 1);
    chest->Child("ImgChest/ImgOpen")->SetActive(opened);
}

float StageBar::FillFor(const ExpLvlConfigUnit& level, int expWithin) {
    // The fill starts at 0.105 instead of 0, so even a little experience shows beyond the star.
    // Half the level gives 0.5525.
    return glm::mix(kExpProgressMaskMinPos, 1.0f, ShareOf(level, expWithin));
}

}  // namespace tamwick
