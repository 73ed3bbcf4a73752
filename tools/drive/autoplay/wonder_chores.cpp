// The wonders: each is bought for the blueprint that its level brings and placed like any building, and its effect
// is put into a free slot whenever the gems for it are in the barn and it is not in force already. Once more wonders
// stand than slots are open, the next slot is bought open with spare coins and gems. The player pays no gem with
// diamonds.
#include "drive/autoplay/chores.h"
#include "drive/autoplay/feature_chores.h"
#include "drive/autoplay/hands.h"
#include "drive/autoplay/town_survey.h"
#include "drive/canvas_view.h"
#include "engine/platform/screen.h"
#include "features/progression/wonders/effect_config.h"
#include "features/progression/wonders/miracle_mgr.h"
#include "features/progression/wonders/miracle_page.h"
#include "features/progression/wonders/miracle_slot_config.h"
#include "town/building/building_config.h"
#include "town/store/store_config.h"
#include "ui/ui_system.h"

namespace tamwick::Autoplay {
namespace {

// Building ids and effect ids of the wonders differ by this.
constexpr int kEffectOffset = 3926;
// A wonder takes land only where it leaves as many other places for the workshops to come.
constexpr int kPlacesToSpare = 12;

// Land goes to what makes things first: a wonder waits while the store has a workshop, pen or tree not yet bought.
bool AllMakersBought() {
    for (const StoreConfigUnit* goods : StoreConfigMgr::GetAllStoreConfigUnit()) {
        const BuildingConfigUnit* row = BuildingConfigMgr::GetBuildingConfigUnit(goods->m_RelevantBuildingId, 1);
        if (!row || goods->IsLocked() || goods->m_CurrPriceType != ItemId::Coin || goods->m_OwnNum > 0) continue;
        if (row->IsOnlyOneSlotBuilding() || row->IsMultiIndependentSlotBuilding() || row->IsMultiLineSlotBuilding()) {
            return false;
        }
    }
    return true;
}

// A wonder that the store offers for the blueprint in the barn and that the town has not got; 0 for none.
int WonderToBuy() {
    if (!AllMakersBought()) return 0;
    for (const StoreConfigUnit* goods : StoreConfigMgr::GetAllStoreConfigUnit()) {
        const BuildingConfigUnit* row = BuildingConfigMgr::GetBuildingConfigUnit(goods->m_RelevantBuildingId, 1);
        if (!row || !row->IsWonderBuilding() || goods->IsLocked() || goods->m_OwnNum > 0) continue;
        if (BuildingMgr::instance().GetBuildingCount(row->m_Id) > 0) continue;
        const int price = goods->m_CurrPriceType;
        if (price == ItemId::Coin || price == ItemId::Diamond || Stock(price) < goods->m_CurrPrice) continue;
        if (!HasPlacesFor(row->m_Id, kPlacesToSpare)) continue;
        return row->m_Id;
    }
    return 0;
}

bool HasFreeSlot() {
    return std::ranges::any_of(PlayerMgr::instance().m_MiracleArry,
                               [](const MiracleSlotUnit& slot) { return slot.m_EffectId == 0; });
}

// The effect of a standing wonder that can be put in a slot now, paid from the barn; 0 for none.
int EffectToUse() {
    if (!HasFreeSlot()) return 0;
    for (const Ref<Building>& wonder : BuildingMgr::instance().GetBuildingList()) {
        const BuildingConfigUnit& row = wonder->pConfig();
        if (!row.IsWonderBuilding() || !wonder->pIsBuildCompleteCheck || row.m_Level_Need > Level()) continue;
        const int effect = row.m_Id + kEffectOffset;
        const BuildingConfigUnit* level =
            BuildingConfigMgr::GetBuildingConfigByEffectIdByBuildingLv(effect, wonder->GetRealLevel());
        if (MiracleMgr::instance().IsActive(effect) || !level) continue;
        if (ItemMgr::instance().CanConsume(level->m_EffectItemNeedList)) return effect;
    }
    return 0;
}

// A locked slot that its level has opened, while more wonders stand than slots are open and the barn and spare
// coins pay for it; -1 for none.
int SlotToOpen() {
    constexpr int kCoinsPerPrice = 2;
    const auto& slots = PlayerMgr::instance().m_MiracleArry;
    int open = 0, wonders = 0;
    for (const MiracleSlotUnit& slot : slots) open += slot.m_EffectId == ItemId::NoneSpace ? 0 : 1;
    for (const Ref<Building>& building : BuildingMgr::instance().GetBuildingList()) {
        wonders += building->pConfig().IsWonderBuilding() && building->pIsBuildCompleteCheck ? 1 : 0;
    }
    if (wonders <= open || CoinsWanted() > 0) return -1;
    for (int index = 0; index < std::ssize(slots); ++index) {
        if (slots[index].m_EffectId != ItemId::NoneSpace) continue;
        const MiracleSlotConfig* row = MiracleSlotConfigMgr::GetMiracleSlotConfigUnit(index + 1);
        if (!row || row->m_unLockLv > Level()) return -1;
        for (const ItemIDAndNumUnit& cost : row->m_UnlockNeedItemList) {
            if (!cost.IsValid()) continue;
            const int wanted = cost.m_ItemId == ItemId::Coin ? kCoinsPerPrice * cost.m_ItemNum : cost.m_ItemNum;
            if (Stock(cost.m_ItemId) < wanted) return -1;
        }
        return index;
    }
    return -1;
}

void OpenWonderPage(Hands& hands) {
    hands.Tap("UIPMainGameMenu/BtnMiracle");
    hands.Wait(1);
    if (std::ranges::count(CanvasView::Pages(), std::string("UIPCommonBigDialog")) > 0) {
        // The first visit gives gems: a tap beside the dialog closes it. The finger that it leaves points at the
        // button that puts them to use, and goes with the next touch, which is that button's. A tap beside the page
        // would close the page.
        hands.Tap(Target(Vec2(Screen::Size()) * Vec2(0.5f, 0.96f)));
        hands.Wait(1);
    }
}

}  // namespace

bool OpenWonderSlot(Hands& hands) {
    const int slot = SlotToOpen();
    if (slot < 0) return false;
    OpenWonderPage(hands);
    hands.Tap(fmt::format("UIPMiracle/EquipKuang/Equip_{}/BG", slot + 1));
    hands.Tap("UIPMiracleSlotUnlock/BtnOK");
    hands.Wait(1);
    if (PlayerMgr::instance().m_MiracleArry[slot].m_EffectId == ItemId::NoneSpace) {
        throw DriveFailure(fmt::format("wonder slot {} stayed locked", slot + 1));
    }
    hands.Tap("UIPMiracle/ImgRoot/BtnClose");
    hands.Wait(0.5f);
    return true;
}

bool BuyWonder(Hands& hands) {
    // A wonder that found no room waits until more land is cleared.
    static int s_NoRoomWith = -1;
    const int wonder = WonderToBuy();
    const int land = PlayerMgr::instance().pAreaUnlockNum;
    if (wonder == 0 || land == s_NoRoomWith) return false;
    if (!BuyAndPlace(hands, wonder)) {
        s_NoRoomWith = land;
        return false;
    }
    s_NoRoomWith = -1;
    return true;
}

bool UseWonder(Hands& hands) {
    const int effect = EffectToUse();
    if (effect == 0) return false;
    OpenWonderPage(hands);
    // Each wonder has a row, and only three show at once.
    const auto& rows = UIPMiracle::m_ShowingEffectConfigList;
    const auto row =
        std::ranges::find_if(rows, [effect](const EffectConfigUnit* shown) { return shown->m_Id == effect; });
    const Ref<UIPMiracle> page = UISystem::GetVisibleUIPage<UIPMiracle>();
    if (!page || row == rows.end()) throw DriveFailure(fmt::format("the wonders page shows no row for {}", effect));
    const Target use{"the wonder's use button", [effect] {
                         const Ref<UIPMiracle> shown = UISystem::GetVisibleUIPage<UIPMiracle>();
                         return shown ? shown->GetUseBtnByCell(effect) : nullptr;
                     }};
    hands.BringCellIntoReach(page->pScrollRect(), static_cast<int>(row - rows.begin()), Vec2(0, 1), &use);
    hands.Tap(use);
    hands.Wait(1);
    if (!MiracleMgr::instance().IsActive(effect)) throw DriveFailure(fmt::format("effect {} did not start", effect));
    hands.Tap("UIPMiracle/ImgRoot/BtnClose");
    hands.Wait(0.5f);
    return true;
}

}  // namespace tamwick::Autoplay
