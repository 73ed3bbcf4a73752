/*
 * Fills and runs a shared dialog that holds one section per type. SetUI shows the section asked
 * for, hides the others and fills in texts that depend on game state; for the beast sections
 * m_Beast must be set by then. The buttons are wired once, in OnCreateChild; their handlers first
 * check that the page is visible, and all but the duck options then close it through NormalHide.
 * SetUI also keeps the section's figure in m_NowNPC, which NormalHide animates, so it has to run
 * before the dialog is closed.
 */
#include "features/hud/dialogs/big_dialog.h"
#include "features/guild/cooperative_building.h"
#include "features/guild/match/coop_store_page.h"
#include "features/guild/match/uip_coop_active.h"
#include "features/guild/match/uip_coop_interseasonal.h"

#include "features/fishing/ducks/duck_produce_mgr.h"
#include "features/guild/cooperative_building.h"
#include "features/hud/dialogs/item_slot.h"
#include "features/hud/dialogs/lack_of_currency.h"
#include "features/hud/dialogs/lock_page.h"
#include "features/hud/ui_root_mgr.h"
#include "features/hud/uip_main_game_menu.h"
#include "features/npc/beasts/beast.h"
#include "features/npc/beasts/beast_config.h"
#include "features/orders/market/market_page.h"
#include "features/progression/wonders/miracle_mgr.h"
#include "features/progression/wonders/miracle_page.h"
#include "foundation/game_constants.h"
#include "foundation/local_date.h"
#include "guide_state/feature_guides.h"
#include "items/item_info.h"
#include "items/item_mgr.h"
#include "player/player_mgr.h"
#include "town/building/building.h"
#include "town/building/building_config.h"
#include "town/building_mgr.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

using GameConfig::GetString;
using Type = ECommonBigDialogType;

// In the order of the types, from 1.
constexpr std::array<std::string_view, 11> kSections{
    "Guide_GiveMiracleGem", "Marketer_Busy",     "BeastFeedOrTame", "FinishBeast",
    "CollectionTip",        "CollectionItemTip", "GuideGuestVisit", "CoopCoinNotEnough",
    "CoopStoreTips",        "DuckProduce",       "DuckProduceBusy",
};

constexpr size_t kNeedSlots = 3, kAwardSlots = 5;
constexpr int kFeedBeast = 1, kDriveBeast = 2, kCollectBeast = 3;
constexpr int kLastCollectType = 3;
constexpr float kJumpSeconds = 0.3f;
constexpr Color kDoubledColor{193 / 255.0f, 60 / 255.0f, 202 / 255.0f, 1};

std::string InGreen(std::string_view text) { return fmt::format("<color=#00aa00>{}</color>", text); }

int DuckPrice(int option) { return DuckProduceMgr::instance().GetPrice(option); }

// False when nothing was bought.
bool BuyDuckProduce(int option) {
    // CreateGetDuckProduce takes no option, so the choice has to be with the manager before the
    // call.
    DuckProduceMgr::instance().pOptionId(option);
    return DuckProduceMgr::instance().CreateGetDuckProduce();
}

}  // namespace

void UIPCommonBigDialog::OnCreateChild() {
    for (const std::string_view section : kSections) Child(section)->SetActive(false);
    m_RemainMarketerBusyTi = Child<Text>("Marketer_Busy/TimeText/TimeBG/Time");
    m_RemainDuckMarketerBusyTi = Child<Text>("DuckProduceBusy/TimeText/TimeBG/Time");

    Clickable("BeastFeedOrTame/FeedArr/BtnOK", [this] { OnBeastButton(kFeedBeast); });
    Clickable("BeastFeedOrTame/DriveeArr/BtnOK", [this] { OnBeastButton(kDriveBeast); });
    Clickable("FinishBeast/BtnOK", [this] { OnBeastButton(kCollectBeast); });
    Clickable("CoopCoinNotEnough/BtnOK", &UIPCommonBigDialog::OnGotoCoopActive);
    m_BtnBuy_DuckProduce = Clickable("DuckProduce/BtnBuy", &UIPCommonBigDialog::OnBuyDuckProduce);
    // Each handler copies its option, as the loop variable is gone when the click comes.
    for (const int option : {1, 2}) {
        Clickable(fmt::format("DuckProduce/Award_{}/BG", option), [this, option] {
            if (pVisible()) SelectDuckOption(option);
        });
    }
    // Comes after the button is stored, because SelectDuckOption enables it and writes its price.
    SelectDuckOption(1);
}

void UIPCommonBigDialog::OnShow() {
    UIRootMgr::PAGE_COMMON_BIG_DIALOG = this;
    UIModalPage::OnShow();
    GameConfig::PlayGameSound(GameConfig::GetBuildingTipNPCPageShowSound());
}

void UIPCommonBigDialog::OnHide() {
    UIRootMgr::PAGE_COMMON_BIG_DIALOG = {};
    UIModalPage::OnHide();
}

void UIPCommonBigDialog::SetUI(ECommonBigDialogType type) {
    m_DialogType = type;
    // Types count from 1 and sections from 0: type 3 gives index 2, BeastFeedOrTame. Type 0 wraps
    // round to a huge unsigned number, so the one test below turns it away together with types
    // past the end.
    const size_t index = static_cast<size_t>(type) - 1;
    if (index >= kSections.size()) return;
    for (const std::string_view section : kSections) Child(section)->SetActive(section == kSections[index]);

    if (type == Type::MarketerBusy) {
        const Ref<UIPMarket> market = UIRootMgr::PAGE_MARKET_CACHE;
        m_RemainMarketerBusyTi->SetText(market ? market->m_StrRemainMarketerBusyTime : std::string());
    }
    if (type == Type::BeastFeedOrTame) ShowBeastChoice();
    if (type == Type::FinishBeast) ShowBeastAward();

    m_NowNPC = Child(kSections[index])->Child("Npc");
    m_NowNPC->SetActive(true);
    PlayTween::Play(m_NowNPC, "Show");
}

void UIPCommonBigDialog::NormalHide() {
    // A second call after the page has gone does nothing, so handlers can call this without
    // asking.
    if (!pVisible()) return;
    PlayTween::Play(m_NowNPC, "Show", false);
    AnimationHide();
    if (const auto wonders = UISystem::GetVisibleUIPage<UIPMiracle>()) {
        if (wonders->Child("ImgFinger")->ActiveSelf() || wonders->Child("imgWhiteRound")->ActiveSelf()) {
            wonders->CheckHideFinger();
        }
    }
    // Set here and not in a button's handler, so any way of closing through NormalHide counts as
    // confirming.
    if (m_DialogType == Type::GuideGuestVisitor) GuideVisitor::m_ClickConfirm = true;
}

void UIPCommonBigDialog::ShowBeastChoice() {
    const std::string name = m_Beast->pConfig().pName();
    Child<Text>("BeastFeedOrTame/Title")->SetText(GetString("Beast.Dialog.Title", name));
    Child<Text>("BeastFeedOrTame/Tip")->SetText(GetString("Beast.Dialog.Tips", InGreen(name)));
    const Ref<Beast> beast = BuildingFunctionCompt::Get<Beast>(m_Beast);
    const BeastPtr record = beast ? beast->pBeastUnit() : nullptr;
    // Gives a view of the order's own list, not a copy, and an empty one for an unknown order,
    // which makes ShowNeeds hide all its slots.
    const auto needs = [](int orderId) {
        const BeastOrderConfigUnit* order = BeastConfigMgr::GetOrderConfigUnit(orderId);
        return order ? std::span<const ItemIDAndNumUnit>(order->m_NeedItem) : std::span<const ItemIDAndNumUnit>();
    };
    // Both panels are emptied unless the beast is visiting; the record is tested first because it
    // may be null.
    const bool visiting = record && record->m_State == EBeastState::BEAST_VISITING;
    ShowNeeds("FeedArr", visiting ? needs(record->m_FeedOrderId) : std::span<const ItemIDAndNumUnit>());
    ShowNeeds("DriveeArr", visiting ? needs(record->m_DriveOrderId) : std::span<const ItemIDAndNumUnit>());
}

void UIPCommonBigDialog::ShowNeeds(std::string_view panel, std::span<const ItemIDAndNumUnit> needs) {
    for (size_t i = 0; i < kNeedSlots; ++i) {
        const auto icon = Child<Image>(fmt::format("BeastFeedOrTame/{}/BG/Icon{}", panel, i + 1));
        // Slots past the end of the list and entries with an item id of 0 or less are hidden: two
        // needs leave the third icon off.
        const bool shown = i < needs.size() && needs[i].m_ItemId > 0;
        icon->node().SetActive(shown);
        if (!shown) continue;

        const auto [itemId, needed] = needs[i];
        const auto count = icon->node().Child(fmt::format("Count{}", i + 1))->Get<Text>();
        // The two numbers may differ in signedness, and this compares their true values, where a
        // plain >= could turn a negative one into a huge one.
        const bool enough = std::cmp_greater_equal(ItemMgr::instance().GetItemCnt(itemId), needed);
        count->SetText(fmt::format("× {}", needed));
        count->SetColor(enough ? GameConfig::TXT_NUM_COLOR_ENOUGH : GameConfig::TXT_NUM_COLOR_NOT_ENOUGH);
        UIItemInfo::ShowItem(icon->NodeRef(), itemId, kItemTipHeight,
                             [this](int id) { return OnLongPressItemInfo(id); });
    }
}

bool UIPCommonBigDialog::OnLongPressItemInfo(int itemId) {
    return BuildingMgr::JumpToBuildingWhereItemFrom(itemId, this, kJumpSeconds);
}

void UIPCommonBigDialog::ShowBeastAward() {
    Child<Text>("FinishBeast/Tip")->SetText(GetString("Beast.Dialog.Tips.1", InGreen(m_Beast->pConfig().pName())));
    const Ref<Beast> beast = BuildingFunctionCompt::Get<Beast>(m_Beast);
    const BeastPtr record = beast ? beast->pBeastUnit() : nullptr;
    // With no record all the award slots are hidden, so nothing stays from the last beast shown.
    if (!record) return ShowAwards({}, false);
    // In every state but finished feeding the drive rewards are shown, so the caller must open
    // this section only once the beast is done.
    const bool fed = record->m_State == EBeastState::BEAST_FEEDING_FINISH;
    ShowAwards(fed ? record->m_FeedRewardItems : record->m_DriveRewardItems, Beast::AreRewardsDoubled());
}

void UIPCommonBigDialog::ShowAwards(std::span<const ItemIDAndNumUnit> awards, bool doubled) {
    for (size_t i = 0; i < kAwardSlots; ++i) {
        const Ref<Node> icon = AwardIcon(static_cast<int>(i));
        const auto count = Child<Text>(fmt::format("FinishBeast/Award/Cnt{}", i + 1));
        const bool shown = i < awards.size() && awards[i].m_ItemId > 0;
        icon->SetActive(shown);
        // The count is not a child of the icon here, unlike in ShowNeeds, so it has to be hidden
        // by itself.
        count->node().SetActive(shown);
        if (!shown) continue;

        UIItemInfo::ShowItem(icon, awards[i].m_ItemId, kItemTipHeight);
        // Doubles just the number on show: an award of 3 reads 6, and the record keeps 3.
        count->SetText(std::to_string(awards[i].m_ItemNum * (doubled ? 2 : 1)));
        if (doubled) count->SetColor(kDoubledColor);
    }
}

Ref<Node> UIPCommonBigDialog::AwardIcon(int idx) const {
    return Child(fmt::format("FinishBeast/Award/Award{}", idx + 1));
}

void UIPCommonBigDialog::OnBeastButton(int operateId) {
    // The building may have been removed while the dialog was open, so it is checked before its
    // beast is looked up.
    if (!pVisible() || !BuildingMgr::instance().IsBuildingExisted(m_Beast)) return;
    if (const Ref<Beast> beast = BuildingFunctionCompt::Get<Beast>(m_Beast)) {
        beast->pOperateId(operateId);
        if (operateId == kFeedBeast) BeastMgr::instance().FeedBeast(beast);
        if (operateId == kDriveBeast) BeastMgr::instance().DriveBeast(beast);
        if (operateId == kCollectBeast) beast->GetAward();
    }
    NormalHide();
}

void UIPCommonBigDialog::SetCollectionItemTipUI(std::string_view name, std::string_view tips, int itemId,
                                                int64_t firstFindTime, int collectType, int param) {
    Child<Text>("CollectionItemTip/Title")->SetText(name);
    Child<Text>("CollectionItemTip/Tips")->SetText(tips);
    ShowItem(*Child<Image>("CollectionItemTip/IconBG/Icon"), itemId);
    Child<Text>("CollectionItemTip/Time")
        ->SetText(GetString("Collection.FirstFind.Text", TimeHelper::LocalDateAndTime(firstFindTime)));
    // Type 0 blanks the line and 1 to 3 each pick their own text, so 2 uses
    // Collection.FirstFind.Text.2.
    if (collectType < 0 || collectType > kLastCollectType) return;
    const std::string key = fmt::format("Collection.FirstFind.Text.{}", collectType);
    Child<Text>("CollectionItemTip/Param")->SetText(collectType == 0 ? "" : GetString(key, param));
}

// The tests run in order, and the first that fails gives the player its message: level,
// membership, join time, then whether the task list has arrived. With no guild object the level
// needed is 18, and the membership test keeps the later ones from using a null pointer. Once past
// the visibility check, the dialog closes in every case.
void UIPCommonBigDialog::OnGotoCoopActive() {
    if (!pVisible()) return;
    CooperativeBuilding* guild = CooperativeBuilding::instance.Get();
    const int openLevel = guild ? guild->pOpenNeedLevel() : 18;
    if (static_cast<int>(PlayerMgr::instance().pLvl()) < openLevel) {
        UIPLockPage::ShowWithData(0, GetString("cooplock.name"), openLevel);
    } else if (!guild || !guild->IsInCooperative()) {
        Hud().CreateTipsTextUI(GetString("coo.tip7"));
    } else if (!guild->IsJoinTimeBeforeWeekMatchStart()) {
        Hud().CreateTipsTextUI(GetString("coo.tip8"));
    } else if (!guild->pWasRecvCooTaskList()) {
        Hud().CreateTipsTextUI(GetString("Common.T137"));
    } else {
        if (const auto store = UISystem::GetVisibleUIPage<UIPCoopActiveStore>()) store->AnimationHide();
        guild->IsInInterseasonal() ? UIPCoopInterseasonal::Open() : UIPCoopActive::Open();
    }
    NormalHide();
}

void UIPCommonBigDialog::SelectDuckOption(int option) {
    // The page and the manager both hold the option and are set together; the buy handler prices
    // from the page's copy.
    m_DuckOption = option;
    DuckProduceMgr::instance().pOptionId(option);
    Child("DuckProduce/Award_1/Kuang")->SetActive(option == 1);
    Child("DuckProduce/Award_2/Kuang")->SetActive(option == 2);
    Tools::SetButtonEnabled(m_BtnBuy_DuckProduce, true);
    Child<Text>("DuckProduce/BtnBuy/Root/TxtNum")->SetText(std::to_string(DuckPrice(option)));
}

void UIPCommonBigDialog::OnBuyDuckProduce() {
    if (!pVisible() || !Tools::IsButtonEnabled(m_BtnBuy_DuckProduce)) return;
    const int price = DuckPrice(m_DuckOption);
    // Being short of coins is caught before the purchase, which can still fail by itself; the coin
    // animation runs with -price only when it succeeded.
    if (std::cmp_less(PlayerMgr::instance().pCoin(), price)) {
        UIPLackOfCurrency::ShowWithCoin();
    } else if (BuyDuckProduce(m_DuckOption)) {
        Hud().PlayCoinIconBreath(0, -price);
    }
    NormalHide();
}

}  // namespace tamwick
