/*
 * Shows a short notice when an achievement's stage can be collected, and has the town hall show
 * its own sign if there is one. A set of id and stage pairs keeps each stage from being announced
 * twice until ClearWasShowMark empties it.
 */
#include "features/progression/achievements/achievement_tip.h"

#include <set>

#include "features/progression/achievements/achievement_base.h"
#include "features/progression/profile/town_hall.h"
#include "foundation/game_constants.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

std::set<std::pair<int /*id*/, int /*stage*/>> g_Announced;

}  // namespace

void UIPAchiCollectableTip::ShowWithData(const AchievementBase& achievement) {
    const int stage = achievement.CurrStage();
    // MayShow comes first, so that a notice held back is not marked as announced and can still
    // appear later.
    if (!MayShow() || !g_Announced.emplace(achievement.m_Id, stage).second) return;

    const auto page = UISystem::CreateAndGetUIPage<UIPAchiCollectableTip>();
    page->ShowFor(GameConfig::ACHI_TIP_DELAY_HIDE, achievement.m_AchiConfig->IconName());
    page->Child<Text>("TxtAchiName")->SetText(achievement.m_AchiConfig->Title(stage));
    if (const Ref<TownHall> hall = TownHall::Find()) hall->ShowAchiTip();
}

void UIPAchiCollectableTip::ClearWasShowMark() { g_Announced.clear(); }

}  // namespace tamwick
