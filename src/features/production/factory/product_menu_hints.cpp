// The product page's technology star, and the arrow that points at it or at waiting goods.

#include "engine/base/random.h"
#include "engine/input/input.h"
#include "features/production/factory/product_menu.h"
#include "features/production/factory/product_shelf.h"
#include "features/progression/tech/tech_rules.h"
#include "features/progression/tech/technology_config.h"
#include "guide_state/guide_mgr.h"
#include "player/player_mgr.h"
#include "town/building_mgr.h"
#include "ui/tween/button_effects.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

constexpr std::string_view kArrowTween = "AnimShowOrHide";
constexpr float kShelfArrowDelay = 0.3f, kTechnologyArrowDelay = 0.5f;
constexpr float kShortestArrowTime = 0.5f;
constexpr float kHideAfterTouch = 0.5f, kHideAfterCollect = 0.8f;
constexpr int kTechnologyHintPercent = 16;

bool CanResearch() {
    const Ref<Building> lab = BuildingMgr::instance().GetBuildingByConfigId(BuildingId::Technology);
    // The level test compares by value, so it holds even if one of the two numbers is unsigned.
    return lab && std::cmp_less_equal(lab->pConfig().m_Level_Need, PlayerMgr::instance().pLvl());
}

}  // namespace

void UIPProductMenu::ShowHints() {
    m_RectArrow->SetActive(false);
    // DismissShelfArrow sets this flag at a collect. From then on the shelf arrow is no longer
    // started here, which leaves the arrow to the technology star.
    if (!PlayerMgr::instance().pIfHaveShowProductArrow) Start(CorShowShelfArrow());
    m_StarObj->SetActive(false);
    // A factory without a technology keeps its star hidden, because ShowTechnologyStar is what
    // turns it on.
    if (const TechConfigUnit* tech = TechnologyConfigMgr::GetTechConfigByBuildingId(m_NormalFactory->Row().m_Id)) {
        const TechUnit& record = PlayerMgr::instance().GetTechUnit(tech->m_Id);
        const TechConfigUnit* row = TechRules::CurrentRow(record);
        ShowTechnologyStar(record.GetLvl(), row && row->m_LevelUpAble);
    }
}

void UIPProductMenu::ShowTechnologyStar(int level, bool levelUpAble) {
    m_StarObj->SetActive(true);
    Child<Text>("Image/StarObj/Star/Text")->SetText(std::to_string(level));
    // The star is shown in any case, and these tests decide about the arrow alone. A roll below 16
    // out of 100 lets it through on roughly one call in six.
    if (Random::Range(0, 100) < kTechnologyHintPercent && levelUpAble && !GuideMgr::pWasBeginGuide && CanResearch()) {
        Start(CorShowTechnologyArrow());
    }
}

Sequence UIPProductMenu::CorShowShelfArrow() {
    co_await Seconds{kShelfArrowDelay};
    const auto cells = m_Shelf->FilledCells();
    if (cells.empty()) co_return;
    m_IfShowArrow = true;
    // FilledCells keeps place order, so the arrow goes to the filled cell with the lowest place
    // number.
    PointArrowAt(cells.front()->NodeRef());
}

Sequence UIPProductMenu::CorShowTechnologyArrow() {
    co_await Seconds{kTechnologyArrowDelay};
    // Both hints share one arrow. The shelf hint waits 0.3 seconds and this one 0.5, so goods on
    // the shelf have already claimed the arrow by now. Making this delay the shorter one would
    // turn that priority round.
    if (m_IfShowArrow) co_return;
    m_RectArrow->SetLocalEuler({0, 0, -90});
    m_StarObj->GetOrAdd<UITweenBreath>()->Play();
    PointArrowAt(m_StarObj);
}

void UIPProductMenu::PointArrowAt(const Ref<Node>& target) {
    m_RectArrow->SetPosition(target->Position());
    m_RectArrow->SetActive(true);
    PlayTween::Play(m_RectArrow->Child("ImgArrow"), kArrowTween);
    Start(CorHideArrowCheck());
}

Sequence UIPProductMenu::CorHideArrowCheck() {
    // Touches are not looked at for the first 0.5 seconds, so the tap that opened the page does
    // not take the arrow away at once. With the 0.5 seconds after the touch, this path keeps it up
    // for at least a second.
    co_await Seconds{kShortestArrowTime};
    while (Input::TouchCount() == 0) co_await NextFrame{};
    co_await CorLaterHideArrow(kHideAfterTouch);
    UITweenBreath::DoDestroy(m_StarObj);
}

// One collect shows that the player knows how, until the game is started again.
void UIPProductMenu::DismissShelfArrow() {
    if (std::exchange(PlayerMgr::instance().pIfHaveShowProductArrow, true)) return;
    Start(CorLaterHideArrow(kHideAfterCollect));
}

Sequence UIPProductMenu::CorLaterHideArrow(float delay) {
    // The node stays active through the delay so that the tween can be seen. A touch that collects
    // may get here twice, from CorHideArrowCheck and DismissShelfArrow. Hiding a hidden arrow
    // changes nothing.
    if (m_RectArrow->ActiveSelf()) PlayTween::Play(m_RectArrow->Child("ImgArrow"), kArrowTween, false);
    co_await Seconds{delay};
    m_RectArrow->SetActive(false);
}

}  // namespace tamwick
