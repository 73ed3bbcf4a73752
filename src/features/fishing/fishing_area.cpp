/*
 * Answers what state a pond is in from its saved fields, and builds, shows, hides and removes the
 * things that stand on the water for it. The state tests rest on the tool id, the catch ids and
 * the begin time, where 0 marks a net that is done. Entering and leaving the island only switches
 * nodes on and off, while the Destroy and Hide methods remove them and null their handles, which
 * lets the Show methods build them anew. The speed-up button leads through a price check, and for
 * some players a dialog, to OnDiammondSpeedUpConfirmYes.
 */
#include "features/fishing/fishing_area.h"

#include "engine/anim/animator.h"
#include "engine/scene/node.h"
#include "engine/scene/templates.h"
#include "engine/world/line_renderer.h"
#include "engine/world/sprite_renderer.h"
#include "features/fishing/fishing_config.h"
#include "features/fishing/fishing_mgr.h"
#include "features/hud/dialogs/confirm_dialog.h"
#include "features/hud/dialogs/lack_of_currency.h"
#include "features/hud/uip_main_game_menu.h"
#include "foundation/game_config.h"
#include "foundation/speedup_config.h"
#include "guide_state/guide_mgr.h"
#include "net/net_code_mgr.h"
#include "player/player_mgr.h"
#include "town/map/tilemap_mgr.h"
#include "ui/widgets/labels.h"

namespace tamwick {
namespace {

constexpr float kUncollectFade = 0.5f, kMarkTipFade = 0.3f;

// Takes null, so callers can name nodes that this pond does not have at the moment.
void SetShown(const Ref<Node>& node, bool shown) {
    if (node) node->SetActive(shown);
}

// A line from a waiting catch up to the rod, redrawn each frame while both ends stand.
class StillLine final : public Component {
public:
    Ref<Node> m_Buoy, m_RodEnd;

    // When either end is gone the line keeps the points it was last given.
    void OnLateUpdate() override {
        const Ref<LineRenderer> line = node().Get<LineRenderer>();
        if (!line || !m_Buoy || !m_RodEnd) return;
        line->SetPoints({m_Buoy->Position() + Vec3(0, -0.04f, 0), m_RodEnd->Position()});
    }
};

}  // namespace

// Defined here because the header only forward-declares the types its Ref members hold.
FishingArea::~FishingArea() = default;

bool FishingArea::IsBaitTool() const {
    const FishingHarvestConfigUnit* tool = FishingConfigMgr::GetFishingHarvestConfigUnit(m_FishingToolId);
    return tool && tool->IsBait();
}

// Not the plain opposite of IsBaitTool: with no tool, or one that has no row, both are false.
bool FishingArea::IsNetTool() const {
    const FishingHarvestConfigUnit* tool = FishingConfigMgr::GetFishingHarvestConfigUnit(m_FishingToolId);
    return tool && !tool->IsBait();
}

// A rod catch is ready once it has a fish or an item id. A net is ready once its begin time is 0,
// even if it brought nothing up; IsAllNetItemClear tells those two apart.
bool FishingArea::IsReady() const {
    if (m_Lock || m_FishingToolId <= 0) return false;
    if (IsBaitTool()) return m_FishItemId > 0 || m_FishId > 0;
    return IsNetTool() && m_FishingBeginTime == 0;
}

// Also true for an empty list. Only item ids count here, not fish ids.
bool FishingArea::IsAllNetItemClear() const {
    for (const FishingNetItemUnit& catchUnit : m_FishingNetItemList) {
        if (catchUnit.m_ItemId > 0) return false;
    }
    return true;
}

// Resets data only. The nodes on the water stay, so callers take them down with
// HideFishingUnCollect or DestroyNetObjects.
void FishingArea::ClearCatch() {
    m_FishingToolId = 0;
    m_FishId = 0;
    m_FishItemId = 0;
    m_FishWeight = 0;
    m_FishingBeginTime = 0;
    m_FishingBeginTimeClient = 0;
    m_FishingTime = 0;
    m_FishingNetItemList.clear();
}

// Each part is built only if its handle is null, so a repeated call adds nothing twice. Off the
// island the parts are made but hidden, and OnEnterFishHunter shows them later.
void FishingArea::ShowFishingUnCollect() {
    const bool onIsland = GameConfig::m_IsOnFishHunter;
    if (!m_FishingItemFlagGO) {
        m_FishingItemFlagGO = FishingMgr::instance().CreateFishingBoat(m_Id);
        SetShown(m_FishingItemFlagGO, onIsland);
    }
    if (!m_FishingItemMarkTip && m_FishingItemFlagGO && Templates::Exists("fish_bit_tip")) {
        m_FishingItemMarkTip =
            Templates::Instantiate("fish_bit_tip", m_FishingItemFlagGO->Position() + FishingMgr::m_MarkTipOffset);
        SetShown(m_FishingItemMarkTip, onIsland);
    }
    const Ref<Node> rodEnd = FishingMgr::GetRodEnd(m_FishingItemFlagGO);
    if (!m_BuoyGO && rodEnd) {
        m_FishLineGO = Node::Create("FishLine");
        m_BuoyGO = Templates::Instantiate("yupiao", rodEnd->Position() - Vec3(0, 0.8f, 0));
        m_BuoyGO->SetLocalScale(0.5f);
        // A catch without a fish id is some other item, which has its own model and scale.
        const bool notFish = m_FishId < 1;
        m_FishOrNotFishGO = Templates::Instantiate(notFish ? "fishing_not_fish" : "fishing_fish", Vec3(0));
        m_FishOrNotFishGO->SetLocalScale(notFish ? 0.15f : 2.62f);
        if (!notFish) m_FishOrNotFishGO->SetLocalEuler({-90, 0, 0});
        // The pose set above survives the change of parent; the zero local position then brings
        // the catch onto the buoy.
        m_FishOrNotFishGO->SetParent(m_BuoyGO, Keep::WorldPose);
        m_FishOrNotFishGO->SetLocalPosition(Vec3(0));
        SetShown(m_BuoyGO, onIsland);
        if (m_BuoyGO->ChildCount() > 0) m_BuoyGO->Child(0)->SetActive(false);
        if (m_BuoyGO->ChildCount() > 1) m_BuoyGO->Child(1)->SetActive(false);
        const Ref<LineRenderer> line = m_FishLineGO->GetOrAdd<LineRenderer>();
        line->SetWidth(0.028f, 0.028f);
        line->SetColors(Color{1, 1, 1, 1}, Color{1, 1, 1, 1});
        const Ref<StillLine> still = m_FishLineGO->Add<StillLine>();
        still->m_Buoy = m_BuoyGO;
        still->m_RodEnd = rodEnd;
    }
}

// The line vanishes at once, while buoy and catch live on for half a second and the tip fades for
// 0.3 seconds.
void FishingArea::HideFishingUnCollect() {
    if (m_FishLineGO) {
        if (const Ref<LineRenderer> line = m_FishLineGO->Get<LineRenderer>()) line->SetEnabled(false);
        m_FishLineGO->DestroyAfter(kUncollectFade);
    }
    if (m_FishOrNotFishGO) m_FishOrNotFishGO->DestroyAfter(kUncollectFade);
    if (m_BuoyGO) m_BuoyGO->DestroyAfter(kUncollectFade);
    m_MarkTipPulse.Kill();
    if (m_FishingItemMarkTip) {
        const Ref<Node> tip = m_FishingItemMarkTip;
        if (const Ref<SpriteRenderer> sprite = tip->GetInChildren<SpriteRenderer>()) {
            const Color from = sprite->GetColor();
            // The starting colour is captured, so each step scales the first alpha and not one
            // already reduced: from 0.8, a step of 0.5 gives 0.4.
            Tween::Value(tip, 1.0f, 0.0f, kMarkTipFade, [sprite, from](float a) {
                if (sprite) sprite->SetColor({from.r, from.g, from.b, from.a * a});
            });
        }
        tip->DestroyAfter(kMarkTipFade);
    }
    if (m_FishingItemFlagGO) m_FishingItemFlagGO->Destroy();
    // The handles go before the delayed nodes do, so a new catch shown during the fade gets its
    // own set.
    m_FishLineGO = m_FishOrNotFishGO = m_BuoyGO = m_FishingItemMarkTip = m_FishingItemFlagGO = nullptr;
}

void FishingArea::OnEnterFishHunter() {
    SetShown(m_LockGO, true);
    SetShown(m_FishingNetItemFlagGO, true);
    SetShown(m_BuoyGO, true);
    SetShown(m_FishOrNotFishGO, true);
    SetShown(m_FishingItemFlagGO, true);
    if (m_FishingItemFlagGO) {
        if (const Ref<Node> man = m_FishingItemFlagGO->Child("fishman")) {
            if (const Ref<Animator> animator = man->GetInChildren<Animator>()) animator->SetTrigger("fishing");
        }
    }
    SetShown(m_FishingItemMarkTip, true);
    if (m_TimeLabel) m_TimeLabel->node().SetActive(true);
}

void FishingArea::OnExitFishHunter() {
    SetShown(m_LockGO, false);
    SetShown(m_FishingNetItemFlagGO, false);
    SetShown(m_BuoyGO, false);
    SetShown(m_FishOrNotFishGO, false);
    SetShown(m_FishingItemFlagGO, false);
    SetShown(m_FishingItemMarkTip, false);
    if (m_TimeLabel) m_TimeLabel->node().SetActive(false);
}

// Stops both a running wobble and one still waiting for its delay. The id goes back to 0, which
// FishingMgr::RefreshCanUnlockArea reads as no delay pending.
void FishingArea::StopLockWobble() {
    m_LockWobble.Kill();
    m_LockWobble = {};
    if (m_LockWobbleDelayId) GameConfig::StopDelayDo(m_LockWobbleDelayId);
    m_LockWobbleDelayId = 0;
}

void FishingArea::StartLockWobble() {
    if (!m_LockGO) return;
    StopLockWobble();
    const Ref<Node> marker = m_LockGO;
    m_LockWobble = Tween::Timeline(marker)
                       .AppendInterval(2)
                       .Append(Tween::LocalRotate(marker, {0, 0, -5}, 0.3f))
                       .Append(Tween::LocalRotate(marker, {0, 0, 5}, 0.6f))
                       .Append(Tween::LocalRotate(marker, {0, 0, 0}, 0.3f))
                       .SetLoops(-1);
}

// The wobble ends before its node is destroyed.
void FishingArea::DestroyLockMarker() {
    StopLockWobble();
    if (m_LockGO) m_LockGO->Destroy();
    m_LockGO = nullptr;
}

void FishingArea::DestroyNetObjects() {
    if (m_TimeLabel) m_TimeLabel->node().Destroy();
    m_TimeLabel = nullptr;
    if (m_SpeedUpUI) m_SpeedUpUI->Destroy();
    m_SpeedUpUI = nullptr;
    if (m_FishingNetItemFlagGO) m_FishingNetItemFlagGO->Destroy();
    m_FishingNetItemFlagGO = nullptr;
}

// The button is removed on every path, whether the player lacks diamonds, is asked to confirm or
// pays straight away.
void FishingArea::OnClickSpeedUp() {
    const int price = SpeedupConfigMgr::GetDiamondNumByTime(m_FishingNetTimeRemain);
    if (static_cast<int>(PlayerMgr::instance().pDiamond()) < price) {
        UIPLackOfCurrency::ShowWithDiamond();
    } else if (PlayerMgr::instance().pShowDiamondConfirm() && !GuideMgr::pWasBeginGuide) {
        // The dialog can outlast this object, since a loading replaces the ponds. So the callback
        // keeps the id and looks the pond up again.
        const int id = m_Id;
        m_ConfirmPageNetSpeedUp = UIPConfirmDialog::ShowWithSpeedUp(
            price, {Forever, [id] {
                        if (const FishingAreaPtr area = FishingMgr::instance().GetFishingAreaUnit(id)) {
                            area->OnDiammondSpeedUpConfirmYes();
                        }
                    }});
    } else {
        OnDiammondSpeedUpConfirmYes();
    }
    if (m_SpeedUpUI) m_SpeedUpUI->Destroy();
    m_SpeedUpUI = nullptr;
}

void FishingArea::OnDiammondSpeedUpConfirmYes() {
    m_ConfirmPageNetSpeedUp = nullptr;
    // Time has passed since the button was pressed; the price is that of now.
    const int price = SpeedupConfigMgr::GetDiamondNumByTime(m_FishingNetTimeRemain);
    if (UIRootMgr::PAGE_MAIN_GAME_MENU) {
        Hud().PlayDiamondIconBreath(0, -price);
    } else {
        PlayerMgr::instance().AddDiamond(-price, true);
    }
    // With no time needed the net counts as run out. m_FishingNetTimeRemain is not reset here, as
    // the upload still sends the time the price was worked out from.
    m_FishingTime = 0;
    NetCodeMgr::instance().BeginUploadFishingNetFinishNow(m_Id, price, m_FishingNetTimeRemain);
}

// Runs the clean-up for all states without asking which one the pond is in, as each helper skips
// what is not there. The saved fields stay as they are.
void FishingArea::DoDestroy() {
    DestroyNetObjects();
    StopLockWobble();
    DestroyLockMarker();
    HideFishingUnCollect();
}

}  // namespace tamwick
