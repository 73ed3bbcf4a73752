/*
 * Lets the player take what a returned boat brought, on a page with three slots and a chest or,
 * for the finish award, on a page of its own. ShowWithData chooses between them and sends a boat
 * home that has nothing left. A take gives the items to the player, clears them from the boat's
 * record and asks for a delayed upload of the save. Once nothing is left to take, the station is
 * told and the page hides. A third page only previews a finish award.
 */
#include "features/expedition/pages/award_pages.h"

#include <numeric>

#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "features/expedition/pages/science_main_menu.h"
#include "features/expedition/science_station_building.h"
#include "features/hud/dialogs/items_in_chest.h"
#include "features/hud/uip_main_game_menu.h"
#include "foundation/game_config.h"
#include "foundation/game_text.h"
#include "foundation/ids.h"
#include "fx/audio/game_sounds.h"
#include "fx/audio/sound_names.h"
#include "items/barn/barn_mgr.h"
#include "items/item_config.h"
#include "items/item_info.h"
#include "items/item_mgr.h"
#include "net/net_code_mgr.h"
#include "ui/events/listeners.h"
#include "ui/sprites.h"
#include "ui/tools.h"
#include "ui/tween/play_tween.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

// Compared with >, so three refusals each show a tip, and the fourth opens the barn dialog and
// starts the count again. Slots, chest, presses and swipes share the one count.
constexpr int kBarnFullTipsBeforeDialog = 2;
constexpr float kUploadDelay = 1;
// The slots send their m_Idx of 1 to 3, so the chest takes the next number.
constexpr int kChestSwipeIndex = 4;

ScienceStationBuilding* Station() { return ScienceStationBuilding::instance.Get(); }

// Blanked entries have no id above 0 and add nothing, so a sum below 1 means there is nothing left
// to take.
int CountOf(const std::vector<ItemIDAndNumUnit>& items) {
    int sum = 0;
    for (const ItemIDAndNumUnit& item : items) {
        if (item.m_ItemId > 0) sum += item.m_ItemNum;
    }
    return sum;
}

// The item is the player's at once, so that quitting while it flies loses nothing; the flight from the icon only shows
// it. Experience alone is credited by its flight, as every fly-in does.
void GrantAndShow(const ItemIDAndNumUnit& item, Vec3 from, bool ignoreCapacity) {
    const bool now = item.m_ItemId != ItemId::Exp;
    if (now) ItemMgr::instance().AddItem(item.m_ItemId, item.m_ItemNum, ignoreCapacity, true);
    // `onlyEffect` has to mirror `now`: if both steps credited, the item would count twice, and if
    // neither did, experience would be lost.
    ItemMgr::instance().AddItemAndPlayUIEffect(
        item.m_ItemId, item.m_ItemNum,
        {.from = FlyFrom::Icon(from), .ignoreCapacity = ignoreCapacity, .onlyEffect = now});
}

void ShowIcon(const Ref<Image>& image, int itemId) {
    if (const ItemConfigUnit* row = ItemConfigMgr::GetItemConfigUnit(itemId))
        image->SetSprite(GameConfig::GetSprite(row->m_Icon));
}

}  // namespace

// The award page

ExpeditionBoat* UIPCollectExpeditionAward::Boat() const {
    // Looked up on each use and not kept by the page, because the station or its data may be
    // missing by then. The handlers for showing, pressing and dragging test the result before they
    // go on.
    ExpeditionUnit* exp = Station() ? Station()->pExpeditionData() : nullptr;
    if (!exp) return nullptr;
    return m_HelpAward ? &exp->m_HelpBoat : &exp->m_Boat;
}

void UIPCollectExpeditionAward::ShowWithData(ExpeditionBoat& boat, bool helpAward) {
    // A help boat never gets the finish page. While this list has entries, the slots and the chest
    // are not offered; Take empties it, after which the next call goes on to them.
    if (!boat.m_AwardBig.empty() && !helpAward) {
        UIPCollectExpeditionBigAward::ShowWithData(boat);
        return;
    }
    // Nothing to offer: rather than a page of empty cells, the boat comes home.
    if (boat.IsAwardNormalClear() && boat.IsAwardChestClear()) {
        if (Station()) helpAward ? Station()->OnCollectHelpBoatFinish() : Station()->OnCollectMyBoatFinish();
        return;
    }
    if (boat.m_AwardNormal.empty()) return;
    const Ref<UIPCollectExpeditionAward> page = UISystem::CreateAndGetUIPage<UIPCollectExpeditionAward>();
    page->m_HelpAward = helpAward;
    page->AnimationShow();
}

void UIPCollectExpeditionAward::OnCreateChild() {
    m_BtnClose = Clickable("ImgClose");
    for (int n = 1; n <= 3; ++n) {
        ExpeditionAwardUI& cell = m_ExpNormalAwardUI[n - 1];
        // m_Idx counts from 1 like the node names and is also the number sent when a swipe
        // collects, so access to the award list needs m_Idx - 1. The chest cell carries 0 and is
        // never looked up that way.
        cell.m_Idx = n;
        cell.m_ImgRoot = Child(fmt::format("Root/B{}", n));
        cell.m_ImgItem = Child<Image>(fmt::format("Root/B{}/ImgItem", n));
        cell.m_TxtNum = Child<Text>(fmt::format("Root/B{}/ImgItem/Text", n));
        EventPointerDownListener::Get(cell.m_ImgRoot)->onPointerDown = Handler(&UIPCollectExpeditionAward::OnCellDown);
    }
    m_ExpChestAwardUI.m_Idx = 0;
    m_ExpChestAwardUI.m_ImgRoot = Child("Root/BChest");
    m_ExpChestAwardUI.m_ImgItem = Child<Image>("Root/BChest/ImgItem");
    EventPointerDownListener::Get(m_ExpChestAwardUI.m_ImgRoot)->onPointerDown =
        Handler(&UIPCollectExpeditionAward::OnCellDown);
    // Dragging is heard on the page root, since one swipe can run over several cells; the cells
    // themselves only hear the press.
    const Ref<Node> root = NodeRef();
    EventBeginDragListener::Get(root)->onBeginDrag = Handler(&UIPCollectExpeditionAward::OnBeginDrag);
    EventDragListener::Get(root)->onDrag = Handler(&UIPCollectExpeditionAward::OnDragCells);
    EventEndDragListener::Get(root)->onEndDrag = Handler(&UIPCollectExpeditionAward::OnEndDrag);
}

void UIPCollectExpeditionAward::OnShow() {
    UIModalPage::OnShow();
    m_BarnFullTipCnt = 0;
    const ExpeditionBoat* boat = Boat();
    if (!boat) return;
    for (int i = 0; i < 3; ++i) {
        ExpeditionAwardUI& cell = m_ExpNormalAwardUI[i];
        // Emptied before the ways out below, so that a cell without an award offers nothing left
        // over from an earlier showing.
        cell.m_Item.reset();
        if (i >= std::ssize(boat->m_AwardNormal)) {
            cell.m_ImgRoot->SetActive(false);
            continue;
        }
        cell.m_ImgRoot->SetActive(true);
        const ItemIDAndNumUnit& award = boat->m_AwardNormal[i];
        const bool shown = award.m_ItemId > 0;
        cell.m_ImgItem->NodeRef()->SetActive(shown);
        if (!shown) continue;
        ShowIcon(cell.m_ImgItem, award.m_ItemId);
        cell.m_TxtNum->SetText(fmt::format("x{}", award.m_ItemNum));
        cell.m_Item = award;
    }
    m_ExpChestAwardUI.m_Item.reset();
    m_ExpChestAwardUI.m_ImgRoot->SetActive(!boat->m_AwardChest.empty());
    if (boat->m_AwardChest.empty()) return;
    // The first valid entry only marks that the chest still offers something; TakeChest reads the
    // whole list again. A list of nothing but blanks is a chest already emptied, which is shown
    // open instead of hidden.
    const auto first = std::ranges::find_if(boat->m_AwardChest, &ItemIDAndNumUnit::IsValid);
    if (first != boat->m_AwardChest.end()) {
        m_ExpChestAwardUI.m_Item = *first;
        m_ExpChestAwardUI.m_ImgItem->SetSprite(GameConfig::GetSprite("chest_close"));
    } else {
        m_ExpChestAwardUI.m_ImgItem->SetSprite(GameConfig::GetSprite("chest_open"));
    }
}

void UIPCollectExpeditionAward::OnClick(PointerEvent&, Ref<Node> go) {
    if (pVisible() && go == m_BtnClose) ClosePage();
}

void UIPCollectExpeditionAward::OnCellDown(PointerEvent&, Ref<Node> go) {
    if (!pVisible() || !Boat()) return;
    if (go == m_ExpChestAwardUI.m_ImgRoot) {
        TakeChest();
        return;
    }
    for (ExpeditionAwardUI& cell : m_ExpNormalAwardUI) {
        if (cell.m_ImgRoot == go && cell.m_ImgRoot->ActiveSelf() && cell.Offers()) {
            TakeNormal(cell, true);
            return;
        }
    }
}

void UIPCollectExpeditionAward::BarnFull(const Ref<Node>& over, bool sound) {
    Hud().CreateTipsTextUI(over, GameConfig::GetString("Common.T35"), 0, false);
    m_BarnFullTipCnt += 1;
    if (sound) GameConfig::PlayGameSound(GameConfig::GetBarnFullTipSound());
}

// Callers must have checked Boat() and the cell's Offers() first, as both the boat and the item
// are used straight away. When the barn has no room it gives false and leaves cell and boat as
// they were.
bool UIPCollectExpeditionAward::TakeNormal(ExpeditionAwardUI& cell, bool playSound) {
    ExpeditionBoat* boat = Boat();
    const ItemIDAndNumUnit item = *cell.m_Item;
    if (!ItemMgr::instance().CanAddItem(item.m_ItemId, item.m_ItemNum)) {
        if (m_BarnFullTipCnt > kBarnFullTipsBeforeDialog) {
            BarnMgr::instance().ShowBarnFull();
            m_BarnFullTipCnt = 0;
        } else if (playSound) {
            BarnFull(cell.m_ImgRoot, true);
        }
        return false;
    }
    GameConfig::PlayGameSound(GameConfig::GetNormalCollectSound());
    GrantAndShow(item, cell.m_ImgItem->NodeRef()->Position(), false);
    cell.m_Item = ItemIDAndNumUnit{};
    // Blanked in place and not erased, so the other slots keep their index: taking cell 2 blanks
    // entry 1, and cell 3 still finds entry 2. The cell's own item must be cleared before
    // OnCollect too, because that looks for remaining offers.
    if (cell.m_Idx - 1 < std::ssize(boat->m_AwardNormal)) boat->m_AwardNormal[cell.m_Idx - 1] = {};
    cell.m_ImgItem->NodeRef()->SetActive(false);
    OnCollect(false);
    return true;
}

bool UIPCollectExpeditionAward::TakeChest() {
    ExpeditionBoat* boat = Boat();
    if (boat->m_AwardChest.empty() || CountOf(boat->m_AwardChest) < 1) return false;
    std::vector<ItemIDAndNumUnit> items;
    for (const ItemIDAndNumUnit& item : boat->m_AwardChest) {
        if (item.IsValid()) items.push_back(item);
    }
    // All or nothing: when the items do not fit together, the chest stays shut and no entry is
    // touched.
    if (!ItemMgr::instance().CanAddItems(items)) {
        if (m_BarnFullTipCnt > kBarnFullTipsBeforeDialog) {
            BarnMgr::instance().ShowBarnFull();
            m_BarnFullTipCnt = 0;
        } else {
            BarnFull(m_ExpChestAwardUI.m_ImgRoot, false);
        }
        return false;
    }
    // The contents are the player's now, so that quitting on the chest's page loses nothing; that page only shows
    // them flying in, from icons, which credit nothing more. Experience is credited by its flight alone.
    for (const ItemIDAndNumUnit& item : items) {
        if (item.m_ItemId != ItemId::Exp) ItemMgr::instance().AddItem(item.m_ItemId, item.m_ItemNum, true, true);
    }
    const Vec3 chestPos = m_ExpChestAwardUI.m_ImgItem->NodeRef()->Position();
    // The callback holds only a copy of the position and nothing of this page, which may be hidden
    // before the chest's page is done. There can be fewer icons than items; an item without one
    // flies from the chest.
    UIPItemsInChest::ShowWithDataFromUIPos(
        chestPos, items, GameConfig::GetString("UIPItemsInChest.Tip1"),
        {Forever, [chestPos](const std::vector<ItemIDAndNumUnit>& shown, const std::vector<Ref<Node>>& icons) {
             for (size_t i = 0; i < shown.size(); ++i) {
                 const Vec3 from = i < icons.size() && icons[i] ? icons[i]->Position() : chestPos;
                 ItemMgr::instance().AddItemAndPlayUIEffect(shown[i].m_ItemId, shown[i].m_ItemNum,
                                                            {.from = FlyFrom::Icon(from),
                                                             .ignoreCapacity = true,
                                                             .onlyEffect = shown[i].m_ItemId != ItemId::Exp});
             }
         }});
    // The entries are blanked but the list keeps its length, so a later showing draws an open
    // chest and not a missing one.
    for (ItemIDAndNumUnit& item : boat->m_AwardChest) item = {};
    m_ExpChestAwardUI.m_ImgItem->SetSprite(GameConfig::GetSprite("chest_open"));
    m_ExpChestAwardUI.m_Item = ItemIDAndNumUnit{};
    OnCollect(true);
    return true;
}

void UIPCollectExpeditionAward::OnBeginDrag(PointerEvent& event, Ref<Node>) {
    m_Swipe.Begin(event);
    m_BeginDrag = true;
}

void UIPCollectExpeditionAward::OnEndDrag(PointerEvent&, Ref<Node>) { m_BeginDrag = false; }

void UIPCollectExpeditionAward::OnDragCells(PointerEvent& event, Ref<Node>) {
    if (!m_BeginDrag || !pVisible() || !Boat()) return;
    m_Swipe.Next(event);
    // Clearing m_BeginDrag ends the gesture: further drag events of the same swipe do nothing
    // until a new one begins, so the dialog is not opened again at every move.
    const auto stopSwipe = [this] {
        BarnMgr::instance().ShowBarnFull();
        m_BarnFullTipCnt = 0;
        m_BeginDrag = false;
    };
    for (ExpeditionAwardUI& cell : m_ExpNormalAwardUI) {
        if (!cell.m_ImgRoot->ActiveSelf() || !cell.Offers()) continue;
        if (!m_Swipe.Crosses(cell.m_ImgRoot)) continue;
        const ItemIDAndNumUnit item = *cell.m_Item;
        // Room is asked for here although TakeNormal asks again, because the collect message may
        // go out only for a slot that was really taken.
        if (ItemMgr::instance().CanAddItem(item.m_ItemId, item.m_ItemNum)) {
            TakeNormal(cell, true);
            m_HelpAward ? NetCodeMgr::instance().BeginCollectExpeditionHelpAward(cell.m_Idx)
                        : NetCodeMgr::instance().BeginCollectExpeditionAward(cell.m_Idx);
        } else if (m_BarnFullTipCnt > kBarnFullTipsBeforeDialog) {
            stopSwipe();
            return;
        } else {
            BarnFull(cell.m_ImgRoot, true);
        }
        // Taking the last offer can hide the page from within OnCollect; the rest of the sweep is
        // then given up.
        if (!pVisible()) return;
    }
    // Looked up again, as a take above may have told the station that the boat is done.
    ExpeditionBoat* boat = Boat();
    if (m_ExpChestAwardUI.m_ImgRoot->ActiveSelf() && boat && !boat->m_AwardChest.empty() &&
        CountOf(boat->m_AwardChest) > 0 && m_Swipe.Crosses(m_ExpChestAwardUI.m_ImgRoot)) {
        std::vector<ItemIDAndNumUnit> items;
        for (const ItemIDAndNumUnit& item : boat->m_AwardChest) {
            if (item.IsValid()) items.push_back(item);
        }
        if (ItemMgr::instance().CanAddItems(items)) {
            TakeChest();
            m_HelpAward ? NetCodeMgr::instance().BeginCollectExpeditionHelpAward(kChestSwipeIndex)
                        : NetCodeMgr::instance().BeginCollectExpeditionAward(kChestSwipeIndex);
        } else if (m_BarnFullTipCnt > kBarnFullTipsBeforeDialog) {
            stopSwipe();
            return;
        } else {
            BarnFull(m_ExpChestAwardUI.m_ImgRoot, false);
        }
    }
}

void UIPCollectExpeditionAward::OnCollect(bool chest) {
    if (m_DelayRefreshBoatAwardUITip > 0) GameConfig::StopDelayDo(m_DelayRefreshBoatAwardUITip);
    const bool help = m_HelpAward;
    // Takes in quick succession share one refresh: at 0, 0.4 and 0.8 seconds, each drops the one
    // still waiting, and the sign is refreshed once, at 1.8. The flag is copied because the
    // callback does not hold the page, which may be gone by then.
    m_DelayRefreshBoatAwardUITip =
        GameConfig::DelayDo(1.0f, {Forever, [help] {
                                       m_DelayRefreshBoatAwardUITip = 0;
                                       if (!ScienceStationBuilding::instance) return;
                                       help ? ScienceStationBuilding::instance->RefreshHelpBoatAwardUITip(false)
                                            : ScienceStationBuilding::instance->RefreshMyBoatAwardUITip(false);
                                   }});
    NetCodeMgr::instance().BeginUploadGameDataDelay(kUploadDelay);
    if (m_ExpChestAwardUI.Offers() ||
        std::ranges::any_of(m_ExpNormalAwardUI, [](const ExpeditionAwardUI& c) { return c.Offers(); })) {
        return;
    }
    if (Station()) help ? Station()->OnCollectHelpBoatFinish() : Station()->OnCollectMyBoatFinish();
    if (chest) {
        // After the chest the page stays up for a while and the player may close it meanwhile,
        // hence the second look at pVisible.
        GameConfig::DelayDo(CHEST_LAST_HIDE_DELAY, {this, [this] {
                                                        if (pVisible()) AnimationHide();
                                                    }});
    } else {
        AnimationHide();
    }
}

// A row of award icons

void AwardRow::Bind(UIComponent& page, std::string_view modelPath) { m_ImgItem = page.Child(modelPath); }

void AwardRow::Fill(const std::vector<ItemIDAndNumUnit>& items) {
    for (const Ref<Node>& icon : m_Icons) icon->Destroy();
    m_Icons.clear();
    std::vector<ItemIDAndNumUnit> shown;
    for (const ItemIDAndNumUnit& item : items) {
        if (item.IsValid()) shown.push_back(item);
    }
    const float spacing = items.size() > 4 ? 50.0f : 70.0f;
    const float width = m_ImgItem->Rect().Width() + spacing;
    const Vec2 centre = m_ImgItem->Rect().AnchoredPosition();
    for (size_t i = 0; i < shown.size(); ++i) {
        const Ref<Node> icon = m_ImgItem->Clone(m_ImgItem->Parent());
        // The model itself is hidden at the end of every fill, so a copy made in a later fill has
        // to be switched on.
        icon->SetActive(true);
        // Spreads the icons evenly about the model's place: with a step of 100, three stand at
        // -100, 0 and 100, and four at -150, -50, 50 and 150. The count minus 1 is unsigned, but
        // the loop body only runs with at least one icon.
        icon->Rect().SetAnchoredPosition(
            centre + Vec2((static_cast<float>(i) - static_cast<float>(shown.size() - 1) / 2) * width, 0));
        ShowIcon(icon->Get<Image>(), shown[i].m_ItemId);
        icon->Find("Text")->Get<Text>()->SetText(fmt::format("x{}", shown[i].m_ItemNum));
        UIItemInfo::Init(icon, ItemConfigMgr::GetItemConfigUnit(shown[i].m_ItemId), 0, 50);
        m_Icons.push_back(icon);
    }
    m_ImgItem->SetActive(false);
}

// The finish award

void UIPCollectExpeditionBigAward::ShowWithData(ExpeditionBoat& boat) {
    const Ref<UIPCollectExpeditionBigAward> page = UISystem::CreateAndGetUIPage<UIPCollectExpeditionBigAward>();
    // A copy, so the page still has its items after Take has cleared the boat's list.
    page->m_ItemList = boat.m_AwardBig;
    page->AnimationShow();
}

void UIPCollectExpeditionBigAward::OnCreateChild() {
    m_Row.Bind(*this, "ImgBg/ImgAwardPanel/Root/ImgItem");
    m_ImgClose = Clickable("ImgBg/ImgClose");
    m_BtnGet = Clickable("ImgBg/BtnGet");
    m_NPC = Child("ImgBg/NPC");
}

void UIPCollectExpeditionBigAward::OnShow() {
    UIModalPage::OnShow();
    PlayTween::Play(m_NPC, "Show", true);
    m_Row.Fill(m_ItemList);
}

void UIPCollectExpeditionBigAward::OnClick(PointerEvent&, Ref<Node> go) {
    if (!pVisible()) return;
    if (go == m_ImgClose) {
        ClosePage();
    } else if (go == m_BtnGet) {
        Take();
    }
}

void UIPCollectExpeditionBigAward::Take() {
    if (CountOf(m_ItemList) > 0 && !ItemMgr::instance().CanAddItems(m_ItemList)) {
        BarnMgr::instance().ShowBarnFull();
        return;
    }
    GameConfig::PlayGameSound(GameConfig::GetNormalCollectSound());
    size_t used = 0;
    for (const ItemIDAndNumUnit& item : m_ItemList) {
        if (!item.IsValid()) continue;
        // The row made icons for valid items only, so icons are counted apart from the list: for
        // an item, a blank and another item, the last one flies from icon 1. Without an icon the
        // flight starts at the page itself.
        const Vec3 from = used < m_Row.pIcons().size() ? m_Row.pIcons()[used++]->Position() : NodeRef()->Position();
        GrantAndShow(item, from, false);
    }
    NetCodeMgr::instance().BeginUploadHuntCollectDefeatBonus();
    NetCodeMgr::instance().BeginUploadGameDataDelay(kUploadDelay);
    if (ExpeditionUnit* exp = Station() ? Station()->pExpeditionData() : nullptr) {
        exp->m_Boat.m_AwardBig.clear();
        // With no slot or chest left to take, the award page would have nothing to offer: the boat comes home.
        if (exp->m_Boat.IsAwardNormalClear() && exp->m_Boat.IsAwardChestClear()) Station()->OnCollectMyBoatFinish();
    }
    PlayTween::Play(m_NPC, "Show", false);
    AnimationHide();
}

// The preview

Ref<UIPHuntDefeatBonusNPCTips> UIPHuntDefeatBonusNPCTips::ShowWithData(const std::vector<ItemIDAndNumUnit>& items) {
    const Ref<UIPHuntDefeatBonusNPCTips> page = UISystem::CreateAndGetUIPage<UIPHuntDefeatBonusNPCTips>();
    page->m_ItemList = items;
    page->AnimationShow();
    return page;
}

void UIPHuntDefeatBonusNPCTips::OnCreateChild() { m_Row.Bind(*this, "ImgBg/ImgAwardPanel/Root/ImgItem"); }

void UIPHuntDefeatBonusNPCTips::OnShow() {
    UIModalPage::OnShow();
    m_Row.Fill(m_ItemList);
}

void UIPHuntDefeatBonusNPCTips::OnHide() {
    // The main menu's reference to the preview is dropped here, so that it does not go on pointing
    // at a hidden page.
    UIPScienceMainMenu::m_PageShowBigAward = {};
    UIModalPage::OnHide();
}

}  // namespace tamwick
