/*
 * Sells goods for guild coins. Opening the page draws the guild's rank and the coin balance, loads
 * the goods into a list that page and cells share, and has the recycling list draw cells by index.
 * A tap on a cell checks the balance and then goes one of two ways: a building is handed unpaid to
 * the town editor and the pages make room for it, while an item is paid and granted on the spot
 * before the server is told. Cells find the page by looking up the visible one, so a tap with no
 * visible store does nothing.
 */
#include "features/guild/match/coop_store_page.h"

#include "engine/scene/settings.h"

#include "features/guild/cooperative_building.h"
#include "features/guild/match/uip_coop_active.h"
#include "features/guild/match/uip_coop_interseasonal.h"
#include "features/guild/tasks/trial_config.h"
#include "features/hud/dialogs/big_dialog.h"
#include "features/hud/dialogs/briefs.h"
#include "features/hud/uip_main_game_menu.h"
#include "foundation/basic_config.h"
#include "foundation/game_text.h"
#include "guide_state/feature_guides.h"
#include "items/item_mgr.h"
#include "net/net_code_mgr.h"
#include "town/building/building_config.h"
#include "town/building_mgr.h"
#include "town/store/store_config.h"
#include "ui/tools.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

constexpr Vec2 kBriefOffset{0, 30};
constexpr Color kShortColor{0.91f, 0.345f, 0.29f, 1};  // the price is more than the guild coins

uint32_t CooCoin() { return CooperativeBuilding::instance->pCooCoin(); }

void OpenBigDialog(ECommonBigDialogType type) {
    const auto dialog = UISystem::CreateAndGetUIPage<UIPCommonBigDialog>();
    dialog->SetUI(type);
    dialog->AnimationShow();
}

}  // namespace

TAMWICK_COMPONENT(UIPCoopActiveStore);
TAMWICK_COMPONENT(UICoopActiveStoreCell);

void UIPCoopActiveStore::Open() { UISystem::CreateAndGetUIPage<UIPCoopActiveStore>()->AnimationShow(); }

void UIPCoopActiveStore::OnCreateChild() {
    m_ScrollRect = Child<RecyclingList>("ImgBg/Scroll Rect");
    m_BtnClose = Clickable("Kuang/BtnClose");
    m_BtnQuestion = Clickable("Kuang/BtnQue");
    m_ImgCoopIcon = Child<Image>("Kuang/Bottom/T1/ImgCoopLvl");
    m_TxtCoopLv = Child<Text>("Kuang/Bottom/T1/TxtCoopLvl");
    m_TxtTime = Child<Text>("Kuang/Bottom/T2/TxtTime");
    m_TxtCoopCoin = Child<Text>("Kuang/Bottom/T3/TxtCoopCoin");
    UITextBrief::Init(m_TxtTime->node().Parent(), GameConfig::GetString("UIPCoopActiveStore.TimeBrief"),
                      ETextBriefDir::UP, kBriefOffset);
    UITextBrief::Init(m_TxtCoopCoin->node().Parent(), GameConfig::GetString("UIPCoopActiveStore.CoinBrief"),
                      ETextBriefDir::UP, kBriefOffset);
}

void UIPCoopActiveStore::OnShow() {
    UIModalPage::OnShow();
    RefreshBottomInfo();
    ShowList();
    // The editor prices what is placed from here in guild coins; the building store puts it back.
    Hud().pIsCoopStoreBuy = true;
}

// The grey is set in both branches because the page can be shown again after the player has joined
// or left a guild, and the icon would otherwise keep its last state. Without a guild no rank is
// looked up.
void UIPCoopActiveStore::RefreshBottomInfo() {
    const CooperativeBuilding& guild = *CooperativeBuilding::instance;
    if (guild.IsInCooperative()) {
        const int rank = guild.GetMyCooRank();
        Tools::SetGrey(m_ImgCoopIcon->NodeRef(), false);
        m_ImgCoopIcon->SetSprite(TrialLevelConfigMgr::GetCoopRankIcon(rank));
        m_TxtCoopLv->SetText(TrialLevelConfigMgr::GetCoopRankName(rank));
    } else {
        Tools::SetGrey(m_ImgCoopIcon->NodeRef(), true);
        m_TxtCoopLv->SetText(GameConfig::GetString("UIPCoopActiveStore.NoGuild"));
    }
    m_TxtCoopCoin->SetText(fmt::format("{}/{}", CooCoin(), BasicConfigMgr::COOPERATIVE_COIN_MAX_NUM));
}

void UIPCoopActiveStore::ShowList() {
    m_TrialStoreConfigList = TrialStoreConfigMgr::GetAllConfigUnit();
    // Both lists must have the same length before the cells fill, because ScrollCellIndex stores
    // its cell at the index of its good. An empty ref means that no cell has drawn the good yet.
    m_ShowingCellList.assign(m_TrialStoreConfigList.size(), {});
    m_ScrollRect->SetTotalCount(static_cast<int>(m_TrialStoreConfigList.size()));
    m_ScrollRect->RefillCells(0);
}

void UIPCoopActiveStore::OnClick(PointerEvent&, Ref<Node> go) {
    if (!pVisible()) return;
    if (go == m_BtnClose) {
        ClosePage();
    } else if (go == m_BtnQuestion) {
        OpenBigDialog(ECommonBigDialogType::CoopStoreTips);
    }
}

// Nothing is charged here. A missing store row, a building id of 0 or a missing building
// configuration leaves config null; then no editing begins and only the pages close.
void UIPCoopActiveStore::OnClickStoreItem(const TrialStoreConfigUnit& goods, const Image& priceIcon,
                                          const Text& priceText) {
    StoreConfigUnit* row = StoreConfigMgr::GetStoreConfigUnitByBuildConfId(goods.m_BundleId);
    const BuildingConfigUnit* config = row && row->m_RelevantBuildingId != 0
                                           ? BuildingConfigMgr::GetBuildingConfigUnit(row->m_RelevantBuildingId, 1)
                                           : nullptr;
    if (config) {
        BuildingMgr& town = BuildingMgr::instance();
        // The HUD takes its price text and icon from the tapped cell, and the town gets the
        // building id and store row, all before BeginEditNewBuilding, so they are in place when
        // editing starts.
        Hud().pCurBuildingPrice = priceText.GetText();
        Hud().pPriceIcon->SetSprite(priceIcon.GetSprite());
        town.m_proConfigBuildId = row->m_RelevantBuildingId;
        BuildingMgr::m_EditingStoreConfigUnit = row;
        town.BeginEditNewBuilding(*config);
        GuideHiveMgr::m_ClickConfirm = true;
        GuideMiracleMgr::m_ClickConfirm = true;
    }
    ClosePage();
    // The town must be free for placing.
    if (const auto page = UIPCoopActive::Visible()) page->AnimationHide();
    if (const auto page = UIPCoopInterseasonal::Visible()) page->AnimationHide();
}

void UICoopActiveStoreCell::OnCreate() {
    m_TextItemName = node().Child("TextName")->Get<Text>();
    m_ImgIcon = node().Child("Icon")->Get<Image>();
    m_TextItemNum = node().Child("Num")->Get<Text>();
    m_TextPrice = node().Child("Need/Price")->Get<Text>();
    m_ImgPriceIcon = node().Child("Need/Image")->Get<Image>();
    EventClickListener::Get(NodeRef())->onPointerClick = {this, [this](PointerEvent&, Ref<Node>) { OnClick(); }};
    // The pick is static, so creating any cell clears it for the whole store.
    m_LastClickStoreGoodsId = 0;
}

void UICoopActiveStoreCell::ScrollCellIndex(int idx) {
    m_Idx = idx;
    const auto& goods = UIPCoopActiveStore::m_TrialStoreConfigList;
    // An index outside the list returns before goods is read. The good must be set before
    // SetCellUI, which dereferences it without a test.
    if (idx < 0 || idx >= static_cast<int>(goods.size())) return;
    m_TrialStoreConfigUnit = goods[idx];
    SetCellUI();
    UIPCoopActiveStore::m_ShowingCellList[idx] = Ref<UICoopActiveStoreCell>(this);
}

void UICoopActiveStoreCell::SetCellUI() {
    const TrialStoreConfigUnit& goods = *m_TrialStoreConfigUnit;
    m_TextItemName->SetText(goods.pName());
    m_ImgIcon->SetSprite(GameConfig::GetSprite(goods.m_GoodsIcon));
    // A single item hides its count; a bundle of 5 shows ×5.
    m_TextItemNum->node().SetActive(goods.m_BundleNum != 1);
    m_TextItemNum->SetText(fmt::format("×{}", goods.m_BundleNum));
    m_TextPrice->SetText(std::to_string(goods.m_BuyItemNum));
    // The price is held at 0 or above before the cast, since -1 would become 4294967295 as an
    // unsigned number. With 120 coins a price of 120 stays white and 121 takes kShortColor.
    m_TextPrice->SetColor(CooCoin() < static_cast<uint32_t>(std::max(goods.m_BuyItemNum, 0)) ? kShortColor
                                                                                             : Color::White());
}

void UICoopActiveStoreCell::OnClick() {
    const auto store = UISystem::GetVisibleUIPage<UIPCoopActiveStore>();
    if (!store || !m_TrialStoreConfigUnit) return;
    const TrialStoreConfigUnit& goods = *m_TrialStoreConfigUnit;
    // Other kinds of goods end here, before the balance check, so a tap on them opens no dialog.
    if (goods.m_GoodsType != TrialGoodsType::Building && goods.m_GoodsType != TrialGoodsType::Item) return;
    if (CooCoin() < static_cast<uint32_t>(std::max(goods.m_BuyItemNum, 0))) {
        return OpenBigDialog(ECommonBigDialogType::CoopCoinNotEnough);
    }
    if (goods.m_GoodsType == TrialGoodsType::Building) {
        // Paid when the editor places it.
        store->OnClickStoreItem(goods, *m_ImgPriceIcon, *m_TextPrice);
        // Kept for buildings only, because an item is settled within this method and leaves
        // nothing to charge later.
        m_LastClickStoreGoodsId = goods.m_GoodsId;
        return;
    }
    // The good comes only once the price has been taken.
    ItemMgr& items = ItemMgr::instance();
    const auto before = items.GetItemCnt(goods.m_BuyItemId);
    items.AddItemAndPlayUIEffect(goods.m_BuyItemId, -goods.m_BuyItemNum, {.ignoreCapacity = true});
    // The count tells whether the payment went through: with 200 held and a price of 50, a count
    // of 150 goes on to the grant, and one still at 200 stops here. A price of 0 leaves the count
    // unchanged too, so it is exempt from the test.
    if (goods.m_BuyItemNum > 0 && items.GetItemCnt(goods.m_BuyItemId) == before) return;
    items.AddItemAndPlayUIEffect(goods.m_BundleId, goods.m_BundleNum, {.ignoreCapacity = true});
    store->ClosePage();
    if (const auto page = UIPCoopActive::Visible()) page->pTxtTotalCooCoin()->SetText(std::to_string(CooCoin()));
    // The server hears of the purchase last, by goods id, so an item whose price was not taken is
    // not reported.
    NetCodeMgr::instance().BeginUploadGetItemWithCoopCoin(goods.m_GoodsId);
}

}  // namespace tamwick
