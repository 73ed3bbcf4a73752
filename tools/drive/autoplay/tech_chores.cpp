// The academy raises a workshop's or a train line's technology, paid from the barn: more coins and experience for the
// orders first, then shorter work, then more shelves. The player raises one only while the coins are spare and the
// barn keeps what the next barn upgrade and piece of land need.
#include "drive/autoplay/chores.h"
#include "drive/autoplay/feature_chores.h"
#include "drive/autoplay/hands.h"
#include "drive/autoplay/town_survey.h"
#include "drive/autoplay/work_plan.h"
#include "drive/game_view.h"
#include "features/progression/tasks/quests_config.h"
#include "features/progression/tech/tech_pages.h"
#include "features/progression/tech/tech_rules.h"
#include "features/progression/tech/technology_config.h"
#include "ui/ui_system.h"

namespace tamwick::Autoplay {
namespace {

constexpr Vec2 kUp{0, 1};
// The coins in hand must be this many times the price, so that the academy never holds up the next building.
constexpr int kCoinsPerPrice = 2;

struct Step {
    int techId = 0;
    int slot = 0;
};

bool Affords(const TechConfigUnit& row) {
    const std::map<int, int> kept = Shortfalls();
    for (const ItemIDAndNumUnit& cost : row.m_ItemNeedList) {
        if (!cost.IsValid()) continue;
        const int reserve = cost.m_ItemId == ItemId::Coin ? (kCoinsPerPrice - 1) * cost.m_ItemNum : 0;
        if (Stock(cost.m_ItemId) < cost.m_ItemNum + reserve) return false;
        // Something that is short already goes to what needs it first.
        if (kept.contains(cost.m_ItemId)) return false;
    }
    return true;
}

// The academy opens on the first technology that the barn can pay for: its step, by the slots' order, if the player
// is willing to pay; none otherwise.
std::optional<Step> NextStep() {
    const Ref<Building> academy = FindBuilding(BuildingId::Technology);
    // While the story task counts technology steps, they come before the next building.
    const bool forTheTask = TaskAsks(EQuestKind::TechUp) > 0;
    if (!academy || academy->pConfig().m_Level_Need > Level() || (CoinsWanted() > 0 && !forTheTask)) {
        return std::nullopt;
    }
    int index = -1;
    if (!TechRules::CanUpgradeTech(index)) return std::nullopt;
    const TechConfigUnit& first = *TechnologyConfigMgr::GetAllTechConfigUnit_Lv1().at(index);
    const TechUnit& tech = PlayerMgr::instance().GetTechUnit(first.m_Id);
    const TechConfigUnit* row = TechRules::CurrentRow(tech);
    if (!row || !Affords(*row)) return std::nullopt;
    for (int slot = 0; slot < TechUnit::EFFECT_COUNT; ++slot) {
        if (TechRules::CanStepEffect(tech, slot)) return Step{first.m_Id, slot};
    }
    return std::nullopt;
}

}  // namespace

bool RaiseTechnology(Hands& hands) {
    const std::optional<Step> step = NextStep();
    if (!step) return false;
    const int level = PlayerMgr::instance().GetTechUnit(step->techId).GetLvl();
    hands.Visit(FindBuilding(BuildingId::Technology));
    hands.Wait(1);
    const Target research{"the research button", [techId = step->techId] {
                              const Ref<UIPTechnology> page = UISystem::GetVisibleUIPage<UIPTechnology>();
                              return page ? page->GetUpgradeBtnByCell(techId) : nullptr;
                          }};
    // The list opens on the row that the academy's sign points at, which may leave this one out of reach.
    if (const Ref<UIPTechnology> page = UISystem::GetVisibleUIPage<UIPTechnology>();
        page && !Hands::CanReach(research)) {
        hands.BringCellIntoReach(page->pScrollRect(), UIPTechnology::SortedIndexOf(step->techId), kUp, &research);
    }
    hands.Tap(research);
    hands.Tap(fmt::format("UIPTechLvUp/TermArry/Term1Icon_{}/BtnUp", step->slot + 1));
    hands.Tap("UIPTechLvUpConfirm/BtnUp");
    hands.Wait(1);
    if (PlayerMgr::instance().GetTechUnit(step->techId).GetLvl() == level) {
        throw DriveFailure(fmt::format("technology {} stayed at level {}", step->techId, level));
    }
    return true;
}

}  // namespace tamwick::Autoplay
