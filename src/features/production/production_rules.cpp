/*
 * Gathers the money, slot and work-clip rules that the production buildings share. A slot purchase
 * runs from NextSlotPrice, which picks the price, to OfferSlot, which checks the balance and may
 * ask, and on to BuySlot, which unlocks and then charges. The Has functions test a balance
 * silently, while the Require functions also open a page when it is short. The work clip is
 * guarded by the building's pIsPlayWork flag, so starting and stopping can be called repeatedly.
 */
#include "features/production/production_rules.h"

#include "engine/anim/clip_player.h"
#include "features/hud/dialogs/confirm_dialog.h"
#include "features/hud/dialogs/lack_of_currency.h"
#include "features/hud/uip_main_game_menu.h"
#include "features/progression/wonders/miracle_mgr.h"
#include "foundation/speedup_config.h"
#include "foundation/time_helper.h"
#include "guide_state/tutorial.h"
#include "items/item_config.h"
#include "player/player_mgr.h"
#include "town/building/building.h"
#include "ui/ui.h"

namespace tamwick::Production {
namespace {

// Start and stop must name the same track, or the work clip would run on after the stop.
constexpr int kWorkTrack = 1;
constexpr float kWorkFadeOutTime = 1;

// Compares by value even if the two types differ in sign: a price of -1 is met by a balance of 0,
// where a plain comparison could turn it into a huge unsigned number.
bool HasCoins(int price) { return std::cmp_greater_equal(PlayerMgr::instance().pCoin(), price); }

// Checks the balance again, because a diamond purchase may come here long after the question was
// opened. The order in the condition matters: unlock runs only if the price can be paid, and the
// charge follows only if unlock gives true.
void BuySlot(ItemIDAndNumUnit price, const std::function<bool()>& unlock) {
    if (price.m_ItemId == ItemId::Coin) {
        if (HasCoins(price.m_ItemNum) && unlock()) Hud().PlayCoinIconBreath(0, -price.m_ItemNum);
    } else if (HasDiamonds(price.m_ItemNum) && unlock()) {
        Hud().PlayDiamondIconBreath(0, -price.m_ItemNum);
    }
}

Ref<ClipPlayer> ClipsOf(const Building& building) {
    const Ref<Node> model = building.pBuildingGO();
    return model ? model->GetInChildren<ClipPlayer>(Search::WithInactive) : nullptr;
}

}  // namespace

bool IsWonderActive(Wonder effect) { return MiracleMgr::instance().IsActive(static_cast<int>(effect)); }

bool HasDiamonds(int price) { return std::cmp_greater_equal(PlayerMgr::instance().pDiamond(), price); }

bool RequireDiamonds(int price) {
    if (HasDiamonds(price)) return true;
    UIPLackOfCurrency::ShowWithDiamond();
    return false;
}

bool RequireCoins(int price) {
    if (HasCoins(price)) return true;
    UIPLackOfCurrency::ShowWithCoin();
    return false;
}

bool AsksBeforeSpendingDiamonds() { return UIPConfirmDialog::IsWanted(); }

bool IsConfirmDialogVisible() { return UIPConfirmDialog::IsShowing(); }

std::string DurationText(float seconds) {
    return TimeHelper::GetMatchTimeStringEx(seconds, PlayerMgr::instance().pLanguage());
}

// Rounds as Plant::ShowTimeLeft does, so both arrive at the same price for the same time: 60.1 s
// is priced as 61.
int ShownFinishPrice(float secondsLeft) { return SpeedupConfigMgr::GetDiamondNumByTime(Math::CeilToInt(secondsLeft)); }

void PlaySpeedUpSound() {
    if (!GuideMgrPart1::m_DontPlaySpeedUpSound) GameConfig::PlayGameSound(GameConfig::GetSpeedUpSound());
}

ItemIDAndNumUnit NextSlotPrice(const BuildingConfigUnit& row, int openSlots) {
    // Slots the building starts with are not in the price list. With m_Slot_Num 2 and 3 open, one
    // was bought, so the next price is entry 1, the second. Fewer open slots than m_Slot_Num count
    // as none bought.
    const int bought = std::max(0, openSlots - row.m_Slot_Num);
    if (openSlots >= row.m_Max_Slot_Num || bought >= std::ssize(row.m_SlotItemNeedList)) return {};
    return row.m_SlotItemNeedList[bought];
}

void ShowSlotPrice(const Ref<Node>& button, ItemIDAndNumUnit price) {
    button->Child("Image")->Get<Image>()->SetSprite(ItemConfigMgr::GetIcon(price.m_ItemId));
    button->Child("Text")->Get<Text>()->SetText(std::to_string(price.m_ItemNum));
}

void OfferSlot(const SlotOffer& offer, Owner owner, std::function<bool()> unlock) {
    const ItemIDAndNumUnit price = offer.price;
    if (price.m_ItemId == ItemId::Coin) {
        if (RequireCoins(price.m_ItemNum)) BuySlot(price, unlock);
        return;
    }
    if (price.m_ItemId != ItemId::Diamond || !RequireDiamonds(price.m_ItemNum)) return;
    if (!AsksBeforeSpendingDiamonds()) return BuySlot(price, unlock);
    // A question is already on screen, so this offer is dropped instead of opening a second one.
    if (IsConfirmDialogVisible()) return;

    const auto text = [&offer](const char* name) { return GameConfig::GetString(offer.textPrefix + name); };
    // Copies price and unlock, since the dialog calls this after OfferSlot has returned. The text
    // helper above may hold offer by reference because it is used only within this call.
    const Action buy{std::move(owner), [price, unlock] { BuySlot(price, unlock); }};
    UIPConfirmDialog::ShowWithBuyOther(text("Title"), text("Tips"), offer.picture, price.m_ItemId, price.m_ItemNum,
                                       text("BtnText"), buy);
}

void PlayBuildingWork(Building& building) {
    // The exchange gives the old flag: a building already at work returns here, and its clip does
    // not start over.
    if (std::exchange(building.pIsPlayWork, true)) return;
    if (const auto clips = ClipsOf(building)) clips->SetAnimation(kWorkTrack, "work", true);
}

void StopBuildingWork(Building& building) {
    if (!std::exchange(building.pIsPlayWork, false)) return;
    if (const auto clips = ClipsOf(building)) clips->SetEmptyAnimation(kWorkTrack, kWorkFadeOutTime);
}

void RecordCollected(const BuildingConfigUnit& row, int itemId, int count) {
    PlayerMgr::instance().AddRecordsCntByCollectItem(row.m_Id, row.m_Type, itemId, count);
}

int ExperienceFor(int itemId, int count) {
    const ItemConfigUnit* item = ItemConfigMgr::GetItemConfigUnit(itemId);
    // An item without a config row gives no experience. With m_Exp 3, a harvest of 2 gives 6.
    return item ? item->m_Exp * count : 0;
}

}  // namespace tamwick::Production
