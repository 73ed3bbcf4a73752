/*
 * Lets the player drag one of four metal bars into a slot, previews the award odds with that bar
 * on board, and then starts a voyage or a help trip. A press, drag and release on a bar run
 * through OnToolDown, OnToolDrag and OnToolUp, which together decide m_DragingEndToolId, the id of
 * the bar in the slot, with 0 for none. The odds, the bar counts and the final OK click follow
 * from that id, so code that changes it must refresh both displays. An optional finger animation
 * shows the drag and holds back closing while it runs.
 */
#include "features/expedition/pages/science_load_page.h"

#include <cmath>

#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "features/expedition/expedition_config.h"
#include "features/expedition/pages/item_odds.h"
#include "features/expedition/science_station_building.h"
#include "features/hud/dialogs/confirm_dialog.h"
#include "features/hud/dialogs/lack_of_currency.h"
#include "features/progression/wonders/miracle_mgr.h"
#include "features/social/visit/visit_menu.h"
#include "features/social/visit/visit_mgr.h"
#include "foundation/game_config.h"
#include "foundation/game_text.h"
#include "foundation/ids.h"
#include "items/item_config.h"
#include "items/item_mgr.h"
#include "net/net_code_mgr.h"
#include "player/player_mgr.h"
#include "town/building/building_config.h"
#include "town/building_mgr.h"
#include "ui/events/listeners.h"
#include "ui/sprites.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

// Fetched anew on each call and null when there is no station, so callers test it before use.
ScienceStationBuilding* Station() { return ScienceStationBuilding::instance.Get(); }

// The stone circle's share of the chest chance, and whether it counts here.
float WonderOdds() {
    // -1 means the wonder does not count, which differs from a share of 0: RefreshOddsUI tests for
    // >= 0, so a share of 0 still gives the last slot its special colour.
    if (GameConfig::m_IsVisitingOther || !MiracleMgr::instance().GetMiracleSlotUnit(EffectId::ExpeditionOdds))
        return -1;
    const int buildingId = BuildingConfigMgr::GetBuildingConfigIdByEffectId(EffectId::ExpeditionOdds);
    const Ref<Building> wonder = BuildingMgr::instance().GetBuildingByConfigId(buildingId);
    return wonder ? BuildingConfigMgr::GetBuildMiracleDateByMiracle(*wonder) : -1;
}

}  // namespace

Ref<UIPScienceLoad> UIPScienceLoad::ShowWithData(bool sendHelp) {
    const Ref<UIPScienceLoad> page = UISystem::CreateAndGetUIPage<UIPScienceLoad>();
    page->m_IsSendHelp = sendHelp;
    page->AnimationShow();
    return page;
}

// Relies on the four metal ids being consecutive from Copper: index 2 gives Copper + 2. An index
// outside 0 to 3 gives 0, the value used here for "no bar".
int UIPScienceLoad::GetMetalIdByIdx(int idx) { return idx >= 0 && idx < TOOL_COUNT ? ItemId::Copper + idx : 0; }

// Reverse of GetMetalIdByIdx, except that an id outside the metal range falls back to index 0,
// which is also Copper's. The result cannot tell "no bar" from Copper, so callers check the id
// first where that matters.
int UIPScienceLoad::GetMetalIdxById(int itemId) {
    return itemId >= ItemId::Copper && itemId <= ItemId::Gold ? itemId - ItemId::Copper : 0;
}

Vec2 UIPScienceLoad::GetTool0PosByMetalId(int itemId) const { return m_MetalPos0[GetMetalIdxById(itemId)]; }

void UIPScienceLoad::OnCreateChild() {
    m_ImgFinger = Child("ImgFinger");
    m_ImgClose = Clickable("ImgBg/ImgClose");
    m_BtnOK = Clickable("ImgBg/BtnOK");
    m_ImgMetal = Child("ImgBg/ImgMetalBg/ImgMetal");
    // The resting place of the slot icon, read before any drag or tween can move it. OnToolDown
    // and OnSlotUp put the icon back here.
    m_MetalLoadPos = m_ImgMetal->Rect().AnchoredPosition();
    m_ImgNeedItem = Child<Image>("ImgBg/BtnOK/ImgItem");
    m_TxtNeedNum = Child<Text>("ImgBg/BtnOK/ImgItem/Text");
    // Node names count from 1 and the arrays from 0, so Item1 and ImgTool1 land at index 0.
    for (int n = 0; n < TOOL_COUNT; ++n) {
        m_ItemOdds[n] = Child(fmt::format("ImgBg/ImgBg2/Item{}", n + 1))->GetOrAdd<UIItemOdds>();
        m_ImgMetalItem[n] = Child(fmt::format("ImgTool{}", n + 1));
        m_TxtMetalNum[n] = Child<Text>(fmt::format("ImgTool{}/ImgNumBg/TxtNum", n + 1));
        // The bar's home position, needed both to return it after a drag and to measure how far it
        // has been pulled.
        m_MetalPos0[n] = m_ImgMetalItem[n]->Rect().AnchoredPosition();
        EventPointerDownListener::Get(m_ImgMetalItem[n])->onPointerDown = Handler(&UIPScienceLoad::OnToolDown);
        EventBeginDragListener::Get(m_ImgMetalItem[n])->onBeginDrag = Handler(&UIPScienceLoad::OnToolBeginDrag);
        EventDragListener::Get(m_ImgMetalItem[n])->onDrag = Handler(&UIPScienceLoad::OnToolDrag);
        EventPointerUpListener::Get(m_ImgMetalItem[n])->onPointerUp = Handler(&UIPScienceLoad::OnToolUp);
    }
    EventDragListener::Get(m_ImgMetal)->onDrag = Handler(&UIPScienceLoad::OnSlotDrag);
    EventPointerUpListener::Get(m_ImgMetal)->onPointerUp = Handler(&UIPScienceLoad::OnSlotUp);
}

// The island whose odds and price are shown: the visited player's while visiting, otherwise the
// one selected at the own station. It can be empty, and callers handle that.
IslandPtr UIPScienceLoad::TargetIsland() const {
    if (GameConfig::m_IsVisitingOther) return ScienceStationBuilding::GetVisitedHelpIsland();
    return Station() ? Station()->pIslandSelect() : IslandPtr();
}

void UIPScienceLoad::OnShow() {
    UIModalPage::OnShow();
    m_ImgFinger->SetActive(false);
    m_ImgMetal->SetActive(false);
    if (const IslandPtr island = TargetIsland(); island && island->m_Config) {
        const ItemIDAndNumUnit& need = island->m_Config->m_NeedItem;
        if (const ItemConfigUnit* row = ItemConfigMgr::GetItemConfigUnit(need.m_ItemId))
            m_ImgNeedItem->SetSprite(GameConfig::GetSprite(row->m_Icon));
        m_TxtNeedNum->SetText(fmt::format("{}", need.m_ItemNum));
    }
    RefreshOddsUI(0);
    RefreshToolNum();
}

void UIPScienceLoad::OnHide() {
    // The pick-up tween, the finger and the lack dialog belong to this page's visit, so they are
    // ended before the base class hides the page.
    m_SequencePick.Kill();
    StopFingerGuide();
    if (m_PageItemLack) m_PageItemLack->AnimationHide();
    m_PageItemLack = {};
    UIModalPage::OnHide();
}

void UIPScienceLoad::RefreshOddsUI(int metalItemId) {
    const IslandPtr island = TargetIsland();
    if (!island) return;
    const ItemConfigUnit* metal = metalItemId > 0 ? ItemConfigMgr::GetItemConfigUnit(metalItemId) : nullptr;
    // Indexed by award slot. The first slot gets nothing from a bar and the other three each read
    // their own column of the metal's row; without a bar all four stay 0.
    const std::array<float, 4> bonus{0, metal ? metal->m_IncreaseHuntBonus1 : 0,
                                     metal ? metal->m_IncreaseHuntBonus2 : 0,
                                     metal ? metal->m_IncreaseHuntSpcialBonus : 0};
    const float wonder = WonderOdds();
    for (int n = 0; n < 4; ++n) {
        m_ItemOdds[n]->SetItem(island->m_ShowingExpAwardItemId[n]);
        // With a shown chance of 0.2, a bar bonus of 0.1 and a wonder share of 0.05, the last slot
        // ends at 0.35, while another slot with the same figures would stop at 0.3.
        float odds = island->m_ShowingExpAwardOdds[n] + bonus[n];
        const bool special = n == 3 && wonder >= 0;
        if (special) odds += wonder;
        if (n == 3) {
            m_ItemOdds[n]->SetZeroOddsDesc(GameConfig::GetString("Common.T119"));
            m_ItemOdds[n]->HideHaveTip();
        }
        m_ItemOdds[n]->ToOdds(odds, special);
    }
}

void UIPScienceLoad::RefreshToolNum() {
    for (int n = 0; n < TOOL_COUNT; ++n) {
        const int id = GetMetalIdByIdx(n);
        uint32_t owned = ItemMgr::instance().GetItemCnt(id);
        // The bar in the slot is still owned until the voyage starts, so it is taken off the shown
        // count only: 3 owned with one loaded reads 2. The test for at least 1 keeps the unsigned
        // count from wrapping below zero.
        if (id == m_DragingEndToolId && owned >= 1) owned -= 1;
        m_TxtMetalNum[n]->SetText(fmt::format("{}", owned));
    }
}

// Changes only the picture in the slot. The caller keeps m_DragingEndToolId in step, and an id of
// 0 or less empties the slot.
void UIPScienceLoad::ShowSlot(int itemId) {
    if (itemId <= 0) {
        m_ImgMetal->SetActive(false);
        return;
    }
    m_ImgMetal->SetActive(true);
    if (const ItemConfigUnit* row = ItemConfigMgr::GetItemConfigUnit(itemId))
        m_ImgMetal->Get<Image>()->SetSprite(GameConfig::GetSprite(row->m_Icon));
}

void UIPScienceLoad::Pulse(const Ref<Node>& node) {
    Tween::Timeline(node).Append(Tween::Scale(node, Vec3(1.2f), 0.3f)).Append(Tween::Scale(node, Vec3(1), 0.3f));
}

void UIPScienceLoad::OnToolDown(PointerEvent&, Ref<Node> go) {
    // What lay in the slot when the press began, so that OnToolDrag can put it back if the bar is
    // pulled out and then returned.
    m_PrevEquipToolId = m_DragingEndToolId;
    // The slot icon may still be flying home from OnSlotUp or pulsing. Those tweens are stopped,
    // and position and scale are reset because they can be left halfway.
    Tween::KillAll(*m_ImgMetal);
    m_ImgMetal->Rect().SetAnchoredPosition(m_MetalLoadPos);
    m_ImgMetal->SetLocalScale(Vec3(1));
    const auto found = std::ranges::find(m_ImgMetalItem, go);
    if (found == m_ImgMetalItem.end()) return;
    const int idx = static_cast<int>(found - m_ImgMetalItem.begin());
    m_DragingToolId = GetMetalIdByIdx(idx);
    m_DragingIcon = go;
    m_SequencePick.Kill();
    const float y = go->Rect().AnchoredPosition().y;
    // A small hop: from y = -200 the bar rises to -170 and settles at -190, where it stays until
    // it is dragged or released.
    m_SequencePick = Tween::Timeline(go)
                         .Append(Tween::AnchoredMove(go, Axis::Y, y + 30, 0.1f))
                         .Append(Tween::AnchoredMove(go, Axis::Y, y + 10, 0.1f));
}

// The hop writes the bar's y as well, so it has to stop before the pointer takes over the
// position.
void UIPScienceLoad::OnToolBeginDrag(PointerEvent&, Ref<Node>) { m_SequencePick.Kill(); }

void UIPScienceLoad::OnToolDrag(PointerEvent& event, Ref<Node>) {
    if (!m_DragingIcon || m_DragingToolId == 0) return;
    const Ref<Node> parent = m_DragingIcon->Parent();
    m_DragingIcon->Rect().SetAnchoredPosition(Canvases::ScreenToLocal(parent, event.position) + m_DragingIconOffset);
    // The bar already in the slot can be moved about without changing anything, since loading it
    // again would have no effect.
    if (m_PrevEquipToolId == m_DragingToolId) return;
    // Only the horizontal distance counts. With home at x = 100, a bar at 160 is 60 away and gets
    // loaded; back at 140 it is 40 away and the earlier content of the slot returns.
    const float away = std::abs(m_DragingIcon->Rect().AnchoredPosition().x - GetTool0PosByMetalId(m_DragingToolId).x);
    if (away > DROP_DISTANCE) {
        // Drag events keep coming, so the slot is updated just on the change. A first successful
        // load also ends the finger guide.
        if (m_DragingEndToolId != m_DragingToolId) {
            m_DragingEndToolId = m_DragingToolId;
            ShowSlot(m_DragingEndToolId);
            StopFingerGuide();
        }
    } else if (m_DragingEndToolId != m_PrevEquipToolId) {
        m_DragingEndToolId = m_PrevEquipToolId;
        ShowSlot(m_DragingEndToolId);
    }
}

// Also runs for a plain tap, in which case m_DragingEndToolId is still what it was before the
// press and the slot keeps its content.
void UIPScienceLoad::OnToolUp(PointerEvent&, Ref<Node>) {
    if (!m_DragingIcon) return;
    m_SequencePick.Kill();
    // The icon goes home whether or not the bar was loaded; the slot has its own icon. This must
    // come before m_DragingToolId is cleared, as the home position is looked up by it.
    m_DragingIcon->Rect().SetAnchoredPosition(GetTool0PosByMetalId(m_DragingToolId));
    m_DragingIcon = {};
    m_DragingToolId = 0;
    if (m_DragingEndToolId > 0) {
        // Ownership is checked on release, not while dragging, so a bar the player does not own
        // can be previewed in the slot first.
        if (ItemMgr::instance().GetItemCnt(m_DragingEndToolId) >= 1) {
            Pulse(m_ImgMetal);
            RefreshOddsUI(m_DragingEndToolId);
        } else {
            m_ImgMetal->SetActive(false);
            // Kept apart because m_DragingEndToolId is cleared just below, while the dialog's
            // answer arrives later and needs to know which bar to buy. The slot ends up empty even
            // if another bar lay there before.
            m_LackMetalId = m_DragingEndToolId;
            const std::array lack{ItemIDAndNumUnit{m_LackMetalId, 1}};
            m_PageItemLack = UIPConfirmDialog::ShowWithItemLack(lack, {this, &UIPScienceLoad::OnItemLackOk}, true);
            m_DragingEndToolId = 0;
            RefreshOddsUI(0);
        }
        m_PrevEquipToolId = m_DragingEndToolId;
    }
    // Comes last because the counts depend on the final m_DragingEndToolId.
    RefreshToolNum();
}

void UIPScienceLoad::OnSlotDrag(PointerEvent& event, Ref<Node>) {
    if (m_DragingEndToolId <= 0) return;
    m_ImgMetal->Rect().SetAnchoredPosition(Canvases::ScreenToLocal(m_ImgMetal->Parent(), event.position));
}

// Letting go of the loaded bar takes it off wherever it is released, even after a tap without a
// drag.
void UIPScienceLoad::OnSlotUp(PointerEvent&, Ref<Node>) {
    if (m_DragingEndToolId <= 0) return;
    const Ref<Node> tool = m_ImgMetalItem[GetMetalIdxById(m_DragingEndToolId)];
    // The count and the pulse wait for the icon to land after 0.3 seconds, while the odds below
    // drop at once. The icon is then hidden and put back in place, ready for the next load.
    Tween::Move(m_ImgMetal, tool->Position(), 0.3f).OnComplete({this, [this, tool] {
                                                                    m_ImgMetal->SetActive(false);
                                                                    m_ImgMetal->Rect().SetAnchoredPosition(
                                                                        m_MetalLoadPos);
                                                                    Pulse(tool);
                                                                    RefreshToolNum();
                                                                }});
    m_DragingEndToolId = 0;
    m_PrevEquipToolId = 0;
    RefreshOddsUI(0);
}

// Buys one missing bar with diamonds. The bar joins the player's stock but is not placed in the
// slot, so it still has to be dragged there.
void UIPScienceLoad::OnItemLackOk(const std::vector<ItemIDAndNumUnit>&, int diamonds) {
    // Checked before anything is changed, so a player who is short of diamonds loses nothing and
    // gets no bar.
    if (PlayerMgr::instance().pDiamond() < static_cast<uint32_t>(diamonds)) {
        UIPLackOfCurrency::ShowWithDiamond();
        return;
    }
    if (m_LackMetalId <= 0) return;
    PlayerMgr::instance().AddDiamond(-diamonds, true);
    ItemMgr::instance().AddItem(m_LackMetalId, 1, true);
    NetCodeMgr::instance().BeginUploadGetItemWithDiamond(m_LackMetalId, 1);
    Pulse(m_ImgMetalItem[GetMetalIdxById(m_LackMetalId)]);
    RefreshToolNum();
    NetCodeMgr::instance().BeginUploadGameDataDelay(1);
}

void UIPScienceLoad::OnClick(PointerEvent&, Ref<Node> go) {
    if (!pVisible()) return;
    if (go == m_ImgClose) {
        if (!m_FingerPlaying) ClosePage();
    } else if (go == m_BtnOK) {
        // Tested before the finger guide and the start of an own voyage, because while visiting
        // the button sends help instead.
        if (GameConfig::m_IsVisitingOther) return HelpVisitedVoyage();
        if (m_FingerPlaying || !Station()) return;
        // A bar id of 0 means the voyage starts without one.
        Station()->ExpeditionStart(m_DragingEndToolId, m_IsSendHelp);
    }
}

void UIPScienceLoad::HelpVisitedVoyage() {
    const std::shared_ptr<VisitOtherData>& visit = VisitMgr::instance().pOtherPlayerData();
    if (!Station() || !visit) return;
    // The system friend needs no server; a real friend hears of the help only while the game is online.
    if (visit->m_OtherPlayerId != wire::kSystemFriendId && !GameConfig::CheckIfOnline()) return;
    // The page stays open when the station turns the help down; the menu refresh and the hiding
    // follow success only.
    if (!Station()->ToHelpExpeditionAtk(m_DragingEndToolId)) return;
    if (const Ref<UIPVisitOtherMenu> menu = UISystem::GetUIPage<UIPVisitOtherMenu>()) menu->RefreshHelpBtnFlag();
    AnimationHide();
}

void UIPScienceLoad::OnClickModalBackground() {
    if (!m_FingerPlaying) ClosePage();
}

void UIPScienceLoad::PlayFingerGuide() {
    if (m_FingerPlaying) return;
    // Set before the sequence starts, because the loop in CorFinger runs only while this flag is
    // true.
    m_FingerPlaying = true;
    m_Finger = Start(CorFinger());
}

void UIPScienceLoad::StopFingerGuide() {
    if (!m_FingerPlaying) return;
    m_FingerPlaying = false;
    // The sequence is stopped before its tweens are killed, so it cannot start a new move on the
    // hidden finger.
    m_Finger.Stop();
    Tween::KillAll(*m_ImgFinger);
    m_ImgFinger->SetActive(false);
}

Sequence UIPScienceLoad::CorFinger() {
    const Ref<Image> finger = m_ImgFinger->Get<Image>();
    m_ImgFinger->SetPosition(m_ImgMetalItem[0]->Position());
    finger->SetSprite(GameConfig::GetSprite("finger1"));
    finger->SetColor(finger->GetColor().WithAlpha(0));
    m_ImgFinger->SetActive(true);
    co_await NextFrame{};
    const auto fade = [finger](float from, float to) {
        return Tween::Value(finger, from, to, 0.3f,
                            [finger](float alpha) { finger->SetColor(finger->GetColor().WithAlpha(alpha)); });
    };
    // One round takes 2.5 seconds: 0.5 to fade in, 0.5 with the second picture, 1.2 to move to the
    // slot and 0.3 to fade out. The tweens run alongside, so each wait must be at least as long as
    // the tween it covers.
    while (m_FingerPlaying) {
        // The last round left the finger at the slot, so it is put back on the first bar.
        m_ImgFinger->SetPosition(m_ImgMetalItem[0]->Position());
        fade(0, 1);
        co_await Seconds{0.5f};
        finger->SetSprite(GameConfig::GetSprite("finger2"));
        co_await Seconds{0.5f};
        Tween::Move(m_ImgFinger, m_ImgMetal->Position(), 1.2f);
        co_await Seconds{1.2f};
        finger->SetSprite(GameConfig::GetSprite("finger1"));
        fade(1, 0);
        co_await Seconds{0.3f};
    }
}

}  // namespace tamwick
