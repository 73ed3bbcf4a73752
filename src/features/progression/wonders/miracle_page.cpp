/*
 * Runs the wonder page: the slots that hold running effects, the gem counts, and a recycled list
 * with one row per wonder effect. ShowList sorts the effects into static lists that page and cells
 * share; ScrollCellIndex then binds a cell to its row and registers it there, so the page can find
 * a cell by effect id. Signals for ticks, endings, activations and item counts redraw only the
 * parts they touch. Taps in a row activate the effect, open the store or move the camera, and the
 * last two close the page.
 */
#include "features/progression/wonders/miracle_page.h"

#include <algorithm>
#include "engine/scene/settings.h"

#include "engine/input/input.h"
#include "features/hud/dialogs/big_dialog.h"
#include "features/hud/dialogs/briefs.h"
#include "features/hud/ui_root_mgr.h"
#include "features/hud/uip_main_game_menu.h"
#include "features/progression/wonders/cost_icons.h"
#include "features/progression/wonders/effect_config.h"
#include "features/progression/wonders/miracle_building_page.h"
#include "features/progression/wonders/miracle_mgr.h"
#include "features/progression/wonders/miracle_slot_config.h"
#include "features/progression/wonders/slot_dialogs.h"
#include "features/progression/wonders/wonder.h"
#include "foundation/time_helper.h"
#include "guide_state/feature_guides.h"
#include "guide_state/guide_mgr.h"
#include "items/item_mgr.h"
#include "player/player_mgr.h"
#include "town/building/building.h"
#include "town/building/building_config.h"
#include "town/building_mgr.h"
#include "town/camera/camera_ctrl.h"
#include "town/camera/clear_view.h"
#include "town/store/store_page.h"
#include "ui/tools.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

// Number of Item1Icon_ nodes, counted from 1, in the page's gem bar and in a cell's cost row
// alike. RefreshNeedItem indexes kGemItems with it, so that array needs at least as many entries.
constexpr int kCostIcons = 4;
constexpr int kGemItems[] = {ItemId::GemTopaz, ItemId::GemJade, ItemId::GemRuby, ItemId::GemAmethyst};
constexpr ItemIDAndNumUnit kStarterGems[] = {{ItemId::GemTopaz, 5}, {ItemId::GemJade, 5}, {ItemId::GemRuby, 1}};
// Has to stay above the highest level a wonder can need, or the built and unbuilt groups would mix
// in the sort.
constexpr int kUnbuiltRank = 10000;
constexpr float kTipHeight = 50;

// Slot indexes count from 0 while the nodes count from 1: index 0 with "/BG" gives
// "EquipKuang/Equip_1/BG".
std::string SlotPath(int slotIndex, std::string_view rest) {
    return fmt::format("EquipKuang/Equip_{}{}", slotIndex + 1, rest);
}

// Null when no building row belongs to the effect, so callers check before they use it.
const BuildingConfigUnit* FirstRow(int effectId) { return BuildingConfigMgr::GetBuildingConfigByEffectId(effectId); }

// Null both when the effect has no building row and when no such building is in town. A building
// still under construction is returned too; RefreshCell tells the two apart.
Ref<Building> Standing(int effectId) {
    const BuildingConfigUnit* row = FirstRow(effectId);
    return row ? BuildingMgr::instance().GetBuildingByConfigId(row->m_Id) : nullptr;
}

// Built wonders first, each group by the level it comes at.
int Rank(const EffectConfigUnit* effect) {
    const BuildingConfigUnit* row = FirstRow(effect->m_Id);
    const int need = row ? row->m_Level_Need : 0;
    // A built wonder that needs level 30 ranks 30, an unbuilt one that needs level 5 ranks 10005,
    // so the built one comes first. An effect without a building row ranks 10000, ahead of the
    // other unbuilt ones.
    return Standing(effect->m_Id) ? need : need + kUnbuiltRank;
}

std::string Duration(float seconds) {
    return TimeHelper::GetMatchTimeStringEx(seconds, PlayerMgr::instance().pLanguage());
}

bool Touched() { return Input::TouchCount() > 0; }

}  // namespace

TAMWICK_COMPONENT(UIPMiracle);
TAMWICK_COMPONENT(UIMiracleCell);

// The signals stay connected while the page is hidden, so the handlers check visibility first.
// What they skip is made up for by OnShow, which rebuilds the list, the slots and the gem counts.
void UIPMiracle::OnCreateChild() {
    m_ScrollRect = Child<RecyclingList>("ImgRoot/ImgBg/Scroll Rect");
    Clickable("ImgRoot/BtnClose", &UIPMiracle::ClosePage);
    Child("ArrowObj")->SetActive(false);
    for (int i = 0; i < SLOT_COUNT; ++i) {
        // The index is captured by value, because the loop variable is gone by the time a tap
        // arrives.
        Clickable(SlotPath(i, "/BG"), [this, i] { OnClickSlot(i); });
        Clickable(SlotPath(i, "/unEquipBtn"), [this, i] { OnClickUnEquip(i); });
        Child(SlotPath(i, "/BG/Light"))->SetActive(false);
    }
    MiracleMgr& slots = MiracleMgr::instance();
    slots.Ticked.Connect(this, [this](int, int effectId, float remain) {
        if (pVisible()) PlayerRefreshRemainTime(effectId, remain);
    });
    // An ending changes two places: the slot becomes free, and the effect's row goes from its
    // running time back to the use button.
    slots.Ended.Connect(this, [this](int, int effectId) {
        if (!pVisible()) return;
        RefreshMiracleSlotUI();
        RefreshCell(effectId);
    });
    slots.Equipped.Connect(this, [this](int slotIndex, int effectId) {
        if (!Atom_IsVisible()) return;
        RefreshCell(effectId);
        RefreshMiracleSlotUI();
        PlayCurStar(slotIndex);
    });
    UIRootMgr::ItemNumChanged.Connect(this, [this] {
        if (Atom_IsVisible()) RefreshNeedItem();
    });
}

Ref<Node> UIPMiracle::pImgEquipBG(int slotIndex) const { return Child(SlotPath(slotIndex, "/BG")); }

// The order matters. The gift may set the effect to scroll to and adds gems, so it comes before
// the scroll and the gem counts; ShowList fills the list that the scroll searches.
void UIPMiracle::OnShow() {
    Child("ImgFinger")->SetActive(false);
    Child("imgWhiteRound")->SetActive(false);
    GiveGemAndShowBigDialog();
    ShowList();
    UIModalPage::OnShow();
    // The exchange clears the request as it is read, so the next opening does not scroll to the
    // same wonder again.
    if (m_ScrollToEffectIdWhenShow > 0) ScrollToMiracleByEffectId(std::exchange(m_ScrollToEffectIdWhenShow, 0));
    RefreshMiracleSlotUI();
    RefreshNeedItem();
}

void UIPMiracle::OnHide() { UIModalPage::OnHide(); }

// Both lists must be ready before RefillCells, since the cells read their effect from one and
// write themselves into the other. Filling the second with nulls drops the cells of the earlier
// order. The stable sort keeps effects of equal rank in the order they came in.
void UIPMiracle::ShowList() {
    m_ShowingEffectConfigList = EffectConfigMgr::GetAllEffectConfigUnitByMiracle();
    std::ranges::stable_sort(m_ShowingEffectConfigList, {}, Rank);
    m_ShowingBtnRectTransformList.assign(m_ShowingEffectConfigList.size(), nullptr);
    m_ScrollRect->SetTotalCount(static_cast<int>(m_ShowingEffectConfigList.size()));
    m_ScrollRect->RefillCells();
}

void UIPMiracle::RefreshMiracleSlotUI() {
    const auto& slots = PlayerMgr::instance().m_MiracleArry;
    for (int i = 0; i < SLOT_COUNT; ++i) {
        const MiracleSlotUnit& slot = slots[i];
        const Ref<Node> background = pImgEquipBG(i);
        const Ref<Node> icon = Child(SlotPath(i, "/BG/Icon"));
        // The effect id doubles as the slot's state: ItemId::NoneSpace means not opened yet, 0
        // means open but empty.
        const bool locked = slot.m_EffectId == ItemId::NoneSpace;
        const bool holds = slot.HoldsEffect();
        Tools::SetGrey(background, locked);
        icon->SetActive(holds);
        Child(SlotPath(i, "/unEquipBtn"))->SetActive(holds);
        Child(SlotPath(i, "/ImgLock"))->SetActive(locked);
        Child(SlotPath(i, "/TexEmpty"))->SetActive(slot.m_EffectId == 0);
        // A slot in use breathes; the others stand still.
        if (const Ref<PlayTween> breath = PlayTween::GetPlayTween(background, "Show")) {
            // Refreshes come often, so a tween that already plays is left alone; starting it again
            // would make the slot jump.
            if (holds && !breath->IsPlaying()) {
                breath->Play(true);
            } else if (!holds) {
                breath->Stop();
                breath->ResetToBeginning(true);
            }
        }
        if (locked) {
            // Slot rows count from 1. With an unlock level of 12, a player at 9 sees "Lv.12"; from
            // 12 on the text says instead that the slot can be opened with a tap, as OnClickSlot
            // then shows the unlock dialog.
            const MiracleSlotConfig* row = MiracleSlotConfigMgr::GetMiracleSlotConfigUnit(i + 1);
            const int level = row ? row->m_unLockLv : 0;
            Child<Text>(SlotPath(i, "/ImgLock/TexLock"))
                ->SetText(std::cmp_less(PlayerMgr::instance().pLvl(), level)
                              ? fmt::format("Lv.{}", level)
                              : GameConfig::GetString("UIPMiracle.EquipLock"));
        }
        // The icon of an empty or locked slot is already hidden, so its old sprite and tip need no
        // clearing.
        if (!holds) continue;
        const EffectConfigUnit* effect = EffectConfigMgr::GetEffectConfigUnit(slot.m_EffectId);
        const Ref<Building> wonder = Standing(slot.m_EffectId);
        const Sprite* sprite =
            SpriteHolder::LoadSprite(fmt::format("UIRes/icon_effect/icon_miracle_{}", slot.m_EffectId));
        icon->Get<Image>()->SetSprite(sprite);
        // Without a standing building the title falls back to level 1, and without an effect row
        // the name is left empty.
        const std::string title =
            fmt::format("{} Lv.{}", effect ? effect->pName() : "", wonder ? wonder->GetRealLevel() : 1);
        UITextIconCommonBrief::Init(icon, sprite, title,
                                    {this, [i](Text& text) { Wonder::OnWonderBriefTipShowing(text, i); }},
                                    ETextBriefDir::UP, {0, 50});
    }
}

// Icon k + 1 shows the count of kGemItems[k], so the order of that array has to match the order of
// the icons.
void UIPMiracle::RefreshNeedItem() {
    for (int k = 0; k < kCostIcons; ++k) {
        Child<Text>(fmt::format("ItemArry/Item1Icon_{}/TextCount", k + 1))
            ->SetText(std::to_string(ItemMgr::instance().GetItemCnt(kGemItems[k])));
    }
}

// Finds the effect's place in the sorted list and returns the cell registered there. It gives null
// while no cell shows the row, so callers must expect that for rows out of view.
Ref<UIMiracleCell> UIPMiracle::CellOf(int effectId) const {
    for (size_t i = 0; i < m_ShowingEffectConfigList.size() && i < m_ShowingBtnRectTransformList.size(); ++i) {
        if (m_ShowingEffectConfigList[i]->m_Id != effectId) continue;
        const Ref<UIMiracleCell>& cell = m_ShowingBtnRectTransformList[i];
        // A recycled cell may show another row by now.
        return cell && cell->pEffectConfig() == m_ShowingEffectConfigList[i] ? cell : nullptr;
    }
    return nullptr;
}

// Does nothing for a row out of view; that row is drawn afresh by ScrollCellIndex once a cell is
// bound to it again.
void UIPMiracle::RefreshCell(int effectId) {
    if (const Ref<UIMiracleCell> cell = CellOf(effectId)) cell->RefreshCell();
}

// Writes the time text alone, so a tick does not hide and show the whole row again.
void UIPMiracle::PlayerRefreshRemainTime(int effectId, float seconds) {
    if (const Ref<UIMiracleCell> cell = CellOf(effectId)) cell->RefreshTextRemainTime(seconds);
}

void UIPMiracle::PlayCurStar(int slotIndex) {
    if (slotIndex < 0 || slotIndex >= SLOT_COUNT) return;
    Start(CorStarLight(slotIndex));
}

// Takes about two seconds: the light comes on with its tween, the tween is played back after the
// first second, and the node goes off after the next.
Sequence UIPMiracle::CorStarLight(int slotIndex) {
    const Ref<Node> light = Child(SlotPath(slotIndex, "/BG/Light"));
    light->SetActive(true);
    PlayTween::Replay(light, "Show");
    co_await Seconds{1};
    PlayTween::Play(light, "Show", false);
    co_await Seconds{1};
    light->SetActive(false);
}

// Looks up the position in the sorted list, so ShowList must have run before. An unknown effect id
// leaves the list where it is.
void UIPMiracle::ScrollToMiracleByEffectId(int effectId) {
    const auto found = std::ranges::find(m_ShowingEffectConfigList, effectId, &EffectConfigUnit::m_Id);
    if (found == m_ShowingEffectConfigList.end()) return;
    Start(CorTechSnapTo(static_cast<int>(found - m_ShowingEffectConfigList.begin()), 0));
}

Sequence UIPMiracle::CorTechSnapTo(int index, float delay) {
    // Waits a frame even with a delay of 0, so the snap does not run in the same call as the
    // refill that OnShow has just asked for.
    co_await NextFrame{};
    if (delay > 0) co_await Seconds{delay};
    // Keeps one row in sight before the target: row 5 snaps to 4, while rows 0 and 1 are used as
    // they are.
    m_ScrollRect->SnapToCell(index >= 2 ? index - 1 : index);
}

Ref<Node> UIPMiracle::GetLockBtnByCell(int effectId) const {
    const Ref<UIMiracleCell> cell = CellOf(effectId);
    return cell ? cell->pBtnUnLock() : nullptr;
}

Ref<Node> UIPMiracle::GetUseBtnByCell(int effectId) const {
    const Ref<UIMiracleCell> cell = CellOf(effectId);
    return cell ? cell->pBtnUse() : nullptr;
}

// Only a locked slot answers a tap here. Below the unlock level the player gets a tip with that
// level, otherwise the unlock dialog.
void UIPMiracle::OnClickSlot(int slotIndex) {
    if (!pVisible()) return;
    const MiracleSlotUnit& slot = PlayerMgr::instance().m_MiracleArry[slotIndex];
    if (slot.m_EffectId != ItemId::NoneSpace) return;
    const MiracleSlotConfig* row = MiracleSlotConfigMgr::GetMiracleSlotConfigUnit(slotIndex + 1);
    if (!row) return;
    if (std::cmp_greater_equal(PlayerMgr::instance().pLvl(), row->m_unLockLv)) {
        const Ref<UIPMiracleSlotUnlock> dialog = UISystem::CreateAndGetUIPage<UIPMiracleSlotUnlock>();
        // The dialog counts slots from 1, and it reads this number as it shows, so it has to be
        // set before AnimationShow.
        dialog->m_MiracleId = slotIndex + 1;
        dialog->m_EffectId = ItemId::NoneSpace;
        dialog->AnimationShow();
    } else {
        Hud().CreateTipsTextUI(GameConfig::GetString("UITech.Text.Tips.4", row->m_unLockLv));
    }
}

// Changes nothing yet; the slot is emptied only when the player confirms. This dialog takes the
// slot index from 0, unlike the unlock dialog.
void UIPMiracle::OnClickUnEquip(int slotIndex) {
    if (!pVisible()) return;
    const MiracleSlotUnit& slot = PlayerMgr::instance().m_MiracleArry[slotIndex];
    const EffectConfigUnit* effect = EffectConfigMgr::GetEffectConfigUnit(slot.m_EffectId);
    if (!slot.HoldsEffect() || !effect) return;
    const Ref<Building> wonder = Standing(slot.m_EffectId);
    const Ref<UIPUnEquipMiracleSlotConfirm> dialog = UISystem::CreateAndGetUIPage<UIPUnEquipMiracleSlotConfirm>();
    // Reuses the sprite that RefreshMiracleSlotUI put into the slot's icon.
    dialog->SetUI(slotIndex, effect->pName(), Child<Image>(SlotPath(slotIndex, "/BG/Icon"))->GetSprite(),
                  wonder ? wonder->GetRealLevel() : 1);
    dialog->AnimationShow();
}

// Does nothing when no slot is locked (-1), or while an earlier arrow is still up, so that only
// one sequence at a time waits to hide it.
void UIPMiracle::PointAtLockedSlot() {
    const int locked = MiracleMgr::instance().GetNoneSpaceMiracleSlot();
    if (locked == -1 || m_CorHideArrowCheck.Running()) return;
    const Ref<Node> arrow = Child("ArrowObj");
    arrow->SetActive(true);
    arrow->SetPosition(pImgEquipBG(locked)->Position());
    PlayTween::Replay(arrow->Child("ImgArrow"), "AnimShowOrHide");
    m_CorHideArrowCheck = Start(CorHideArrow());
}

// The first half second keeps the tap that brought the arrow up from also dismissing it. The
// second one leaves the closing tween time to play before the node goes off.
Sequence UIPMiracle::CorHideArrow() {
    co_await Seconds{0.5f};
    co_await Until{Touched};
    PlayTween::Play(Child("ArrowObj/ImgArrow"), "AnimShowOrHide", false);
    co_await Seconds{0.5f};
    Child("ArrowObj")->SetActive(false);
}

void UIPMiracle::CheckHideFinger() { Start(CorHideFinger()); }

// Waits like CorHideArrow, but hides both nodes at once, with no closing tween.
Sequence UIPMiracle::CorHideFinger() {
    co_await Seconds{0.5f};
    co_await Until{Touched};
    Child("ImgFinger")->SetActive(false);
    Child("imgWhiteRound")->SetActive(false);
}

// Gives the starter gems once per player, and only if they can be used now: no other guide is
// running, a slot is empty, and a wonder stands whose effect is not active yet. If a check fails
// the flag stays unset, so a later opening tries again.
void UIPMiracle::GiveGemAndShowBigDialog() {
    PlayerMgr& player = PlayerMgr::instance();
    if (player.pIsFinishGuideMiracleGiveGem()) return;
    if (GuideMgr::pWasBeginGuide && !GuideMiracleBuildingMgr::pBeginThisGuide) return;
    if (player.ReturnMiracleEmptyCount() < 1) return;
    const Ref<Building> wonder = BuildingMgr::instance().GetBuildingByMiracleType();
    if (!wonder) return;
    const int effectId = BuildingConfigMgr::GetEffectIdByBuildingConfId(wonder->pConfig().m_Id);
    if (MiracleMgr::instance().IsActive(effectId)) return;

    // OnShow reads this further on in the same call and scrolls to the wonder.
    m_ScrollToEffectIdWhenShow = effectId;
    // Set before the gems are added, so nothing that happens during AddItem can lead to a second
    // gift.
    player.pIsFinishGuideMiracleGiveGem(true);
    for (const ItemIDAndNumUnit& gem : kStarterGems) ItemMgr::instance().AddItem(gem.m_ItemId, gem.m_ItemNum, true);
    Start(CorShowFingerAndWhiteRound(effectId));
}

// The delay gives the list time to fill and scroll, since the use button can be found only while a
// cell shows the row.
Sequence UIPMiracle::CorShowFingerAndWhiteRound(int effectId) {
    co_await Seconds{0.3f};
    const Ref<Node> button = GetUseBtnByCell(effectId);
    // Ends without dialog or finger when the row is out of view or its use button is hidden, for
    // instance while the wonder is still being built. The gems have been given by then all the
    // same.
    if (!button || !button->ActiveInHierarchy()) co_return;
    const auto dialog = UISystem::CreateAndGetUIPage<UIPCommonBigDialog>();
    dialog->SetUI(ECommonBigDialogType::Guide_GiveMiracleGem);
    dialog->AnimationShow();
    for (std::string_view name : {"ImgFinger", "imgWhiteRound"}) {
        Child(name)->SetActive(true);
        Child(name)->SetPosition(button->Position());
    }
    PlayTween::Replay(Child("ImgFinger"), "playFingerClick");
    PlayTween::Replay(Child("imgWhiteRound"), "playWhiteRound");
}

// The cell.

Ref<UIPMiracle> UIMiracleCell::Page() const { return UISystem::GetUIPage<UIPMiracle>(); }

// The handlers belong to the cell, not to a row. They read m_EffectConfig and m_BuildingBase when
// the tap comes, so a recycled cell needs no new wiring.
void UIMiracleCell::OnCreate() {
    const auto tap = [this](std::string_view path, void (UIMiracleCell::*method)()) {
        EventClickListener::Get(node().Child(path))->onPointerClick = {
            this, [this, method](PointerEvent&, Ref<Node>) { (this->*method)(); }};
    };
    tap("BtnUse", &UIMiracleCell::OnUse);
    tap("IconBG/Icon", &UIMiracleCell::OnIcon);
    tap("BtnUnLock", &UIMiracleCell::OnBuild);
    tap("BtnGotoLook", &UIMiracleCell::OnLook);
    node().Child("StarObj/Star")->SetActive(true);
    node().Child("StarObj/Light")->SetActive(false);
}

// Binds the cell to a row and registers it for CellOf. The entry of its former row is left in
// place, which is why CellOf compares effects. An index out of range keeps the former effect.
void UIMiracleCell::ScrollCellIndex(int idx) {
    m_Idx = idx;
    if (idx < 0 || idx >= static_cast<int>(UIPMiracle::m_ShowingEffectConfigList.size())) return;
    m_EffectConfig = UIPMiracle::m_ShowingEffectConfigList[idx];
    if (idx < static_cast<int>(UIPMiracle::m_ShowingBtnRectTransformList.size())) {
        UIPMiracle::m_ShowingBtnRectTransformList[idx] = Ref<UIMiracleCell>(this);
    }
    RefreshCell();
}

// Hides every part that depends on state, then shows those of the one state that holds: not built,
// effect running, ready for use, or first construction under way. A recycled cell would otherwise
// keep parts of its former row.
void UIMiracleCell::RefreshCell() {
    if (!m_EffectConfig) return;
    const Node& cell = node();
    const auto show = [&cell](std::string_view path, bool shown) { cell.Child(path)->SetActive(shown); };
    const auto text = [&cell](std::string_view path, std::string_view value) {
        cell.Child(path)->Get<Text>()->SetText(value);
    };
    show("StarObj", true);
    for (std::string_view path :
         {"BtnUse", "BtnUnLock", "BtnGotoLook", "TexNeedBuilding", "ItemArry", "Using", "IconBG/Icon/ClickText"}) {
        show(path, false);
    }
    for (int k = 1; k <= kCostIcons; ++k) show(fmt::format("ItemArry/Item1Icon_{}", k), false);
    show("UnActiveBG", true);
    text("StarObj/Text", "1");

    const int effectId = m_EffectConfig->m_Id;
    const BuildingConfigUnit* first = FirstRow(effectId);
    // Looked up again on each redraw, as the building may have been placed since. OnIcon and
    // OnLook act on this reference.
    m_BuildingBase = first ? BuildingMgr::instance().GetBuildingByConfigId(first->m_Id) : nullptr;
    int level = 1;
    if (m_BuildingBase) {
        level = m_BuildingBase->GetRealLevel();
        text("StarObj/Text", std::to_string(level));
        show("IconBG/Icon/ClickText", true);
    }
    // What an activation takes now: the row of the level in force, also while an upgrade is under way.
    const BuildingConfigUnit* row = BuildingConfigMgr::GetBuildingConfigByEffectIdByBuildingLv(effectId, level);
    text("Name", m_EffectConfig->pName());
    if (row) {
        text("ContinueTime",
             GameConfig::GetString("UIPMiracle.Text.continueTime") + Duration(static_cast<float>(row->m_EffectTime)));
        text("EffectTips",
             m_EffectConfig->pDescWith(EffectConfigMgr::GetMiracleValueText(effectId, row->m_Effect_Data)));
    }

    if (!m_BuildingBase) {
        show("BtnUnLock", true);
        show("TexNeedBuilding", true);
        text("TexNeedBuilding", GameConfig::GetString("UIPMiracle.Text.NeedBuilding") + (first ? first->pName() : ""));
    } else if (m_BuildingBase->pIsBuildCompleteCheck || m_BuildingBase->pLevel > 1) {
        // A wonder above level 1 comes here even while its build check is false, so an upgrade
        // does not stop it from being used.
        if (const MiracleSlotUnit* slot = MiracleMgr::instance().GetMiracleSlotUnit(effectId)) {
            show("Using", true);
            RefreshTextRemainTime(slot->m_RemainTime);
        } else {
            show("BtnUse", true);
            show("ItemArry", true);
            if (row) {
                // Cost k goes to icon k + 1; icons past the end of the list stay hidden from the
                // reset above.
                for (int k = 0; k < static_cast<int>(row->m_EffectItemNeedList.size()); ++k) {
                    CostIcons::Show(cell.Child(fmt::format("ItemArry/Item1Icon_{}", k + 1)),
                                    row->m_EffectItemNeedList[k]);
                }
            }
        }
        show("UnActiveBG", false);
    } else {
        // First construction: the row names the building and offers to go and look at it, but not
        // to use it.
        show("UnActiveBG", false);
        show("TexNeedBuilding", true);
        text("TexNeedBuilding", m_BuildingBase->pConfig().pName() + GameConfig::GetString("Building.Text.1"));
        show("BtnGotoLook", true);
    }
    cell.Child("IconBG/Icon")
        ->Get<Image>()
        ->SetSprite(SpriteHolder::LoadSprite(fmt::format("UIRes/icon_effect/icon_miracle_{}", effectId)));
}

void UIMiracleCell::RefreshTextRemainTime(float seconds) {
    node().Child("Using/RemainTime")->Get<Text>()->SetText(Duration(seconds));
}

// The result decides the message; with no free slot the page also points at a locked one, if there
// is one. The slot light is not started here but in the page's Equipped handler.
void UIMiracleCell::OnUse() {
    if (!m_EffectConfig) return;
    const int result = MiracleMgr::instance().EquipMiracle(m_EffectConfig->m_Id);
    const Ref<UIPMiracle> page = Page();
    if (result == MiracleMgr::NO_EMPTY_SLOT) {
        Hud().CreateTipsTextUI(GameConfig::GetString("UIPMiracle.NoSlot"));
        if (page) page->PointAtLockedSlot();
    } else if (result == MiracleMgr::ALREADY_IN_SLOT) {
        Hud().CreateTipsTextUI(GameConfig::GetString("UIPMiracle.HaveSame"));
    } else if (result == MiracleMgr::EQUIPPED) {
        if (page) page->RefreshMiracleSlotUI();
        GuideMiracleBuildingMgr::m_ClickConfirm = true;
    }
    // Runs whatever the result, so the row shows the state the manager holds now.
    RefreshCell();
}

// Sends the camera to the wonder and closes the page. On arrival a finished wonder opens its own
// page, if the player's level allows it, and an unfinished one is selected in town.
void UIMiracleCell::OnIcon() {
    if (!m_BuildingBase) return;
    const Ref<Building> wonder = m_BuildingBase;
    const bool complete = wonder->pIsBuildCompleteCheck;
    if (complete) UISystem::pUIBlockOP().Begin(1);
    // Bound to Forever and holding its own reference to the building, because the page with this
    // cell closes before the camera arrives. Whether the wonder was complete is taken at the tap,
    // not at the arrival.
    const Action arrived{Forever, [wonder, complete] {
                             // The building may be gone by the time the camera gets there.
                             if (!wonder) return;
                             if (!complete) {
                                 BuildingMgr::instance().pBuildingSelect(wonder);
                                 return;
                             }
                             const BuildingConfigUnit& row = wonder->pConfig();
                             if (std::cmp_less(PlayerMgr::instance().pLvl(), row.m_Level_Need)) {
                                 Hud().CreateTipsTextUI(
                                     GameConfig::GetString("Building.NoEnoughLv.Tips3", row.m_Level_Need, row.pName()));
                                 return;
                             }
                             const Ref<UIPMiracleBuilding> page = UISystem::CreateAndGetUIPage<UIPMiracleBuilding>();
                             page->SetUI(wonder);
                             page->AnimationShow();
                         }};
    const ClearView::Framing view =
        ClearView::Frame(wonder->pTransform(), wonder->pTransform()->Position() + Vec3{0, 2, 0}, 0.3f, true);
    CameraCtrl::instance().MoveTo(view.target, ECamMoveMethod::Ease, view.zoomFactor, 1, 0, arrived);
    if (const Ref<UIPMiracle> page = Page()) page->ClosePage();
}

// Building starts in the store. If the wonder needs level 20, a player at 19 gets a tip over the
// button and stays on the page; at 20 the page closes and the store scrolls to the building.
void UIMiracleCell::OnBuild() {
    const BuildingConfigUnit* first = m_EffectConfig ? FirstRow(m_EffectConfig->m_Id) : nullptr;
    if (!first) return;
    if (std::cmp_less(PlayerMgr::instance().pLvl(), first->m_Level_Need)) {
        Hud().CreateTipsTextUI(node().Child("BtnUnLock")->Position(),
                               GameConfig::GetString("Building.NoEnoughLv.Tips3", first->m_Level_Need, first->pName()),
                               0, kTipHeight);
        return;
    }
    if (const Ref<UIPMiracle> page = Page()) page->ClosePage();
    UIPBuildingStore::AnimationShowAndScrollToByBuildingId(first->m_Id);
    GuideMiracleMgr::m_ClickConfirm = true;
}

// Unlike OnIcon, this selects the building at once instead of waiting for the camera.
void UIMiracleCell::OnLook() {
    if (!m_BuildingBase) return;
    const Ref<Node> wonder = m_BuildingBase->pTransform();
    const ClearView::Framing view = ClearView::Frame(wonder, wonder->Position() + Vec3{0, 2, 0}, 0.5f, true);
    CameraCtrl::instance().MoveTo(view.target, ECamMoveMethod::Linear, view.zoomFactor, 0.5f);
    BuildingMgr::instance().pBuildingSelect(m_BuildingBase);
    if (const Ref<UIPMiracle> page = Page()) page->ClosePage();
}

}  // namespace tamwick
