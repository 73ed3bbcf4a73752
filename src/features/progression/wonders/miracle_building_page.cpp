/*
 * Draws a wonder's details, sells its next level and leads on to the slot page. SetUI derives
 * everything from m_BuildingBase and sets m_EffectId, which the signal handlers, the upgrade and
 * OnUse rely on, so it has to run before them. An upgrade is paid either directly with items in
 * OnUpgrade or, after the lack dialog, with diamonds plus m_OwnerItems in OnSupplyComplete; both
 * end in Upgrade. MiracleMgr's signals keep the countdown current while the page is visible.
 */
#include "features/progression/wonders/miracle_building_page.h"

#include "engine/scene/settings.h"
#include "features/hud/dialogs/confirm_dialog.h"
#include "features/hud/dialogs/dialog_tips.h"
#include "features/hud/dialogs/lack_of_currency.h"
#include "features/progression/wonders/cost_icons.h"
#include "features/progression/wonders/effect_config.h"
#include "features/progression/wonders/miracle_mgr.h"
#include "features/progression/wonders/miracle_page.h"
#include "features/progression/wonders/wonder.h"
#include "foundation/time_helper.h"
#include "guide_state/feature_guides.h"
#include "items/item_mgr.h"
#include "net/net_code_mgr.h"
#include "player/player_mgr.h"
#include "town/building/building.h"
#include "town/building/building_config.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

constexpr int kCostIcons = 4;

std::string Duration(int seconds) {
    return TimeHelper::GetMatchTimeStringEx(static_cast<float>(seconds), PlayerMgr::instance().pLanguage());
}

}  // namespace

TAMWICK_COMPONENT(UIPMiracleBuilding);

void UIPMiracleBuilding::OnCreateChild() {
    Clickable("ImgRoot/BtnClose", &UIPMiracleBuilding::ClosePage);
    Clickable("ImgRoot/BtnTips", &UIPMiracleBuilding::OnTips);
    Clickable("ImgRoot/BtnUse", &UIPMiracleBuilding::OnUse);
    Clickable("ImgRoot/BtnUpgrade", &UIPMiracleBuilding::OnUpgrade);
    Clickable("ImgRoot/BtnFinish", [] {});
    MiracleMgr& slots = MiracleMgr::instance();
    // The signal comes for every slot that counts down, so ticks of other effects and ticks while
    // the page is hidden are dropped here.
    slots.Ticked.Connect(this, [this](int slotIndex, int effectId, float) {
        if (pVisible() && effectId == m_EffectId) PlayerRefreshRemainTime(slotIndex);
    });
    // MiracleMgr empties the slot before it raises Ended, so this redraw no longer finds the
    // effect in force and, at the top level, swaps the countdown for the top-level text.
    slots.Ended.Connect(this, [this](int, int effectId) {
        if (pVisible() && effectId == m_EffectId) SetUI(nullptr);
    });
}

void UIPMiracleBuilding::OnShow() {
    UIModalPage::OnShow();
    PlayerMgr& player = PlayerMgr::instance();
    if (!player.pFinishGuideMiracleBuilding()) {
        // The flag is set before the guide is raised, so the guide begins on the first showing
        // only.
        player.pFinishGuideMiracleBuilding(true);
        GuideMiracleBuildingMgr::BeginGuide.Raise();
    }
}

void UIPMiracleBuilding::OnHide() { UIModalPage::OnHide(); }

// Sets visibility as well as text: a caller that leaves out the last argument switches the node
// on. A path without a node is ignored.
void UIPMiracleBuilding::SetLabel(std::string_view path, std::string_view text, bool shown) const {
    const Ref<Node> node = Child(path);
    if (!node) return;
    node->SetActive(shown);
    if (const auto label = node->Get<Text>()) label->SetText(text);
}

// Repaints in place, so it first puts the page into a state with no comparison and adds the next
// level's figures at the end. A building passed in replaces the remembered one; with neither,
// nothing happens. The early returns for missing rows come after m_EffectId is set, so the id can
// change while the labels stay as they were.
void UIPMiracleBuilding::SetUI(const Ref<Building>& building) {
    if (building) m_BuildingBase = building;
    if (!m_BuildingBase) return;
    const Building& wonder = *m_BuildingBase;
    const int level = wonder.pLevel;
    const int realLevel = wonder.GetRealLevel();
    m_EffectId = BuildingConfigMgr::GetEffectIdByBuildingConfId(wonder.pConfig().m_Id);
    const EffectConfigUnit* effect = EffectConfigMgr::GetEffectConfigUnit(m_EffectId);
    // The figures shown as current come from the level GetRealLevel gives, while the upgrade
    // target counts from pLevel. With pLevel 3, next is the row of level 4 whatever GetRealLevel
    // returns.
    const BuildingConfigUnit* cur = BuildingConfigMgr::GetBuildingConfigByEffectIdByBuildingLv(m_EffectId, realLevel);
    const BuildingConfigUnit* next = BuildingConfigMgr::GetBuildingConfigByEffectIdByBuildingLv(m_EffectId, level + 1);
    if (!effect || !cur) return;

    SetLabel("ImgRoot/NameArr/TextEffName", effect->pName());
    SetLabel("ImgRoot/NameArr/TextEffLv1", fmt::format("Lv.{}", level));
    // Arrows and second values are cleared on each fill; otherwise those of the wonder or level
    // drawn before would remain when this one has nothing to compare.
    Child("ImgRoot/NameArr/ImaArrow1")->SetActive(false);
    SetLabel("ImgRoot/NameArr/TextEffLv2", "");
    SetLabel("ImgRoot/ContinueTime", GameConfig::GetString("UIPMiracle.Text.continueTime"));
    Child("ImgRoot/ImaArrow2")->SetActive(false);
    SetLabel("ImgRoot/TextTimeLv1", Duration(cur->m_EffectTime));
    SetLabel("ImgRoot/TextTimeLv2", "");
    SetLabel("ImgRoot/TextName", fmt::format("{}<color=#00aa00>   Lv.{}</color>", cur->pName(), realLevel));

    const Sprite* icon = GameConfig::GetSprite(fmt::format("icon_miracle_{}", m_EffectId));
    Child<Image>("ImgRoot/Icon")->SetSprite(icon);
    Child<Image>("ImgRoot/UIMiracleBuildCell/ImgEffect")->SetSprite(icon);
    SetLabel("ImgRoot/UIMiracleBuildCell/TextLv", GameConfig::GetString("Common.Level") + std::to_string(level));
    Child<Image>("ImgRoot/UIMiracleBuildCell/ImgBG")
        ->SetSprite(GameConfig::GetSprite(fmt::format("Miracle_{}_Lv_1", m_EffectId)));
    SetLabel("ImgRoot/UIMiracleBuildCell/TextState", GameConfig::GetString("UIPMiracle.CurLv"));

    const std::string value = EffectConfigMgr::GetMiracleValueText(m_EffectId, cur->m_Effect_Data);
    SetLabel("ImgRoot/EffectTips", effect->pDescWith(value));
    Child("ImgRoot/Text3Lv1")->SetActive(false);
    Child("ImgRoot/ImaArrow3")->SetActive(false);
    Child("ImgRoot/Text3Lv2")->SetActive(false);

    // At the top level there is no price or comparison to show. The page offers use instead, and
    // shows either the running countdown or the top-level text, depending on whether the effect is
    // in force.
    if (level >= Wonder::TOP_LEVEL) {
        SetLabel("ImgRoot/UIMiracleBuildCell/TextState", GameConfig::GetString("UIPMiracle.HaveFinish"));
        Child("ImgRoot/ItemArry")->SetActive(false);
        Child("ImgRoot/BtnUpgrade")->SetActive(false);
        Child("ImgRoot/BtnFinish")->SetActive(false);
        Child("ImgRoot/BtnUse")->SetActive(true);
        const MiracleSlotUnit* slot = MiracleMgr::instance().GetMiracleSlotUnit(m_EffectId);
        Child("ImgRoot/Using")->SetActive(slot);
        Child("ImgRoot/RemainTimeBG")->SetActive(slot);
        Child("ImgRoot/TextLvMax")->SetActive(!slot);
        if (slot) SetLabel("ImgRoot/RemainTimeBG/RemainTime", Duration(static_cast<int>(slot->m_RemainTime)));
        return;
    }
    Child("ImgRoot/TextLvMax")->SetActive(false);
    Child("ImgRoot/BtnUpgrade")->SetActive(true);
    Child("ImgRoot/BtnFinish")->SetActive(false);
    Child("ImgRoot/ItemArry")->SetActive(true);
    Child("ImgRoot/RemainTimeBG")->SetActive(false);
    if (!next) return;

    // The nodes are numbered from 1 and the price list from 0, so entry 0 goes to Item1Icon_1.
    // Show hides the icons of entries without an item.
    for (int k = 0; k < kCostIcons; ++k) {
        CostIcons::Show(Child(fmt::format("ImgRoot/ItemArry/Item1Icon_{}", k + 1)), next->m_ItemNeedList[k]);
    }
    SetLabel("ImgRoot/NameArr/TextEffLv1", fmt::format("Lv.{}", level));
    Child("ImgRoot/NameArr/ImaArrow1")->SetActive(true);
    SetLabel("ImgRoot/NameArr/TextEffLv2", fmt::format("Lv.{}", level + 1));
    // A second duration appears only when the upgrade changes it: 60 against 90 seconds shows both
    // with the arrow, 60 against 60 shows just the first. The strength below follows the same
    // rule.
    if (cur->m_EffectTime != next->m_EffectTime) {
        SetLabel("ImgRoot/TextTimeLv1", Duration(cur->m_EffectTime));
        Child("ImgRoot/ImaArrow2")->SetActive(true);
        SetLabel("ImgRoot/TextTimeLv2", Duration(next->m_EffectTime));
    }
    if (cur->m_Effect_Data == next->m_Effect_Data) return;
    SetLabel("ImgRoot/Text3Lv1", value);
    Child("ImgRoot/ImaArrow3")->SetActive(true);
    SetLabel("ImgRoot/Text3Lv2", EffectConfigMgr::GetMiracleValueText(m_EffectId, next->m_Effect_Data));
}

void UIPMiracleBuilding::PlayerRefreshRemainTime(int slotIndex) {
    // The index counts from 0, and at() throws when it is out of range. The label's own active
    // state is passed back in, because the default would switch it on with each tick.
    const MiracleSlotUnit& slot = PlayerMgr::instance().m_MiracleArry.at(slotIndex);
    SetLabel("ImgRoot/RemainTimeBG/RemainTime", Duration(static_cast<int>(slot.m_RemainTime)),
             Child("ImgRoot/RemainTimeBG/RemainTime")->ActiveSelf());
}

// Pays at once when the items suffice. Otherwise nothing is taken yet, and OnSupplyComplete goes
// on if the player agrees to buy what is lacking.
void UIPMiracleBuilding::OnUpgrade() {
    if (!pVisible() || !m_BuildingBase) return;
    const int level = m_BuildingBase->pLevel;
    // The level is read again at the click; at the top the page is only redrawn and nothing is
    // paid.
    if (level > Wonder::TOP_LEVEL - 1) {
        SetUI(nullptr);
        return;
    }
    const BuildingConfigUnit* next = BuildingConfigMgr::GetBuildingConfigByEffectIdByBuildingLv(m_EffectId, level + 1);
    if (!next) return;
    std::vector<ItemIDAndNumUnit> lack;
    // Emptied first, so that what OnSupplyComplete later consumes comes from this attempt alone.
    m_OwnerItems.clear();
    if (!ItemMgr::instance().CanConsume(next->m_ItemNeedList, lack, m_OwnerItems)) {
        UIPConfirmDialog::ShowWithItemLack(lack, {this, &UIPMiracleBuilding::OnSupplyComplete}, true);
        return;
    }
    ItemMgr::instance().Consume(next->m_ItemNeedList);
    Upgrade(false);
}

void UIPMiracleBuilding::OnSupplyComplete(const std::vector<ItemIDAndNumUnit>& /*lack*/, int diamondPrice) {
    PlayerMgr& player = PlayerMgr::instance();
    // A balance equal to the price is enough. Both this check and the one for the wonder come
    // before any payment, so a refusal costs nothing.
    if (std::cmp_less(player.pDiamond(), diamondPrice)) {
        UIPLackOfCurrency::ShowWithDiamond();
        return;
    }
    if (!m_BuildingBase) return;
    player.AddDiamond(-diamondPrice, true);
    // The diamonds stand in for the lacking items, so only the list CanConsume filled in OnUpgrade
    // is taken, not the full price.
    ItemMgr::instance().Consume(m_OwnerItems);
    Upgrade(true);
}

// Expects the price to be paid and m_BuildingBase to be set; it checks neither. The level goes up
// first, so the redraw already shows the new one.
void UIPMiracleBuilding::Upgrade(bool withDiamonds) {
    m_BuildingBase->Upgrade();
    NetCodeMgr::instance().BeginUpgradeBuilding(m_BuildingBase->pId, withDiamonds);
    SetUI(nullptr);
    ClosePage();
}

void UIPMiracleBuilding::OnUse() {
    if (!pVisible()) return;
    const int effectId = m_EffectId;
    ClosePage();
    const Ref<UIPMiracle> page = UISystem::CreateAndGetUIPage<UIPMiracle>();
    // Set before the page is shown, so that the target is in place when showing begins.
    page->m_ScrollToEffectIdWhenShow = effectId;
    page->AnimationShow();
    GuideMiracleBuildingMgr::m_ClickConfirm = true;
}

void UIPMiracleBuilding::OnTips() {
    if (!pVisible() || !m_BuildingBase) return;
    const Ref<UIPCommonDialogTips> tips = UISystem::CreateAndGetUIPage<UIPCommonDialogTips>();
    if (tips->pVisible()) return;
    // The dialog describes the wonder by its level 1 row, so its text does not depend on the
    // current level.
    const BuildingConfigUnit* first = BuildingConfigMgr::GetBuildingConfigUnit(m_BuildingBase->pConfig().m_Id, 1);
    if (!first) return;
    const EffectConfigUnit* effect = EffectConfigMgr::GetEffectConfigUnit(first->m_Effect_Id);
    tips->SetUI(GameConfig::GetSprite(first->m_Icon), first->pName(), first->pDesc(),
                GameConfig::GetString("UIPMiracle.BigDialog.Tips", first->pName(), effect ? effect->pName() : ""));
    tips->AnimationShow();
}

}  // namespace tamwick
