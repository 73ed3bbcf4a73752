/*
 * Runs one page in two forms: a request for a building, with a button that leads to it, and thanks
 * for a building, with its reward. SetUI picks the form and fills it by store id; m_storeId and
 * m_IfBeforeBuild then decide what a tap does. Closing the thanks hands over the gift kept in the
 * static m_BuildingCompleteItemAward, while closing a request gives nothing.
 */
#include "town/reminders/npc_big_dialog.h"

#include "features/hud/dialogs/item_slot.h"
#include "features/hud/uip_main_game_menu.h"
#include "items/item_mgr.h"
#include "town/building_mgr.h"
#include "town/camera/camera_ctrl.h"
#include "town/camera/clear_view.h"
#include "town/reminders/reminder_config.h"
#include "town/store/store_page.h"
#include "town/store/store_stock.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

// The small panel with the building, and where its icon stands in it.
struct Form {
    Vec2 panelPos, panelSize, iconPos;
};
// The request needs room for the name and the button. ArrangeForm hides both for the thanks, whose
// panel is 200 high instead of 265.
constexpr Form kRequestForm{{250, 46}, {200, 265}, {0, 48}};
constexpr Form kThanksForm{{250, 3}, {200, 200}, {0, 0}};

constexpr Vec3 kLookOffset{0, 2, 0};
constexpr float kLookZoom = 0.5f;
constexpr float kLookTime = 0.5f;

// Gives 0 for unknown goods, and GetBuildingByConfigId answers 0 with null.
int BuildingIdOf(int storeId) {
    const StoreConfigUnit* goods = StoreConfigMgr::GetStoreConfigUnit(storeId);
    return goods ? goods->m_RelevantBuildingId : 0;
}

}  // namespace

// It is given only once, so a full barn must not lose it.
void UIPNpcBigDialog::GrantPendingAward() {
    // Emptied before the items are added, so a second call finds no award and returns.
    const ItemIDAndNumUnit award = std::exchange(m_BuildingCompleteItemAward, {});
    if (!award.IsValid()) return;
    ItemMgr::instance().AddItemAndPlayUIEffect(award.m_ItemId, award.m_ItemNum, {.ignoreCapacity = true});
}

void UIPNpcBigDialog::OnCreateChild() {
    // A tap on the page itself closes it in either form; the button has its own handler.
    Clickable(NodeRef(), &UIPNpcBigDialog::NormalHide);
    m_BtnOK = Clickable("CloudBG/LittleBG/BtnOK", &UIPNpcBigDialog::GoToBuilding);
    m_RectLittleBg = Child("CloudBG/LittleBG");
    m_ImgBuildingIcon = Child<Image>("CloudBG/LittleBG/BuildingIcon");
    m_TxtBuildingName = Child<Text>("CloudBG/LittleBG/TxtBuildingName");
    m_NpcSpeakText = Child<Text>("CloudBG/Text");
    m_AwardIcon = Child<Image>("CloudBG/TexReward/ImgCash");
    m_AwardNum = Child<Text>("CloudBG/TexReward/ImgCash/Text");
    m_FinishTitle = Child("CloudBG/FinishTitle");
    m_NowNPC = Child<Image>("NPC");
}

void UIPNpcBigDialog::OnShow() {
    // The selection goes before the page is shown, so that no building stays selected behind it.
    BuildingMgr::instance().ClearSelection();
    UIModalPage::OnShow();
    GameConfig::PlayGameSound(GameConfig::GetBuildingTipNPCPageShowSound());
}

void UIPNpcBigDialog::SetUI(int leftNpcTipsStoreId, bool ifBeforeBuild) {
    using namespace BuildingReminderConfigMgr;
    m_storeId = leftNpcTipsStoreId;
    m_IfBeforeBuild = ifBeforeBuild;
    // The face comes from the request's line in both forms.
    m_NowNPC->SetSprite(GameConfig::GetSprite(GetSmallIconByStoreId_InBeforeBuild(m_storeId)));
    PlayTween::Play(m_NowNPC->NodeRef(), "Show");

    if (const BuildingConfigUnit* building = BuildingConfigMgr::GetBuildingConfigUnit(BuildingIdOf(m_storeId), 1)) {
        m_TxtBuildingName->SetText(GameConfig::GetString("Build.Text.1", building->pName()));
        m_ImgBuildingIcon->SetSprite(GameConfig::GetSprite(building->m_Icon));
        // For show only: NormalHide gives what m_BuildingCompleteItemAward holds, not what is read
        // from this row.
        ShowItem(*m_AwardIcon, building->m_FirstBuildUpAwardId);
        m_AwardNum->SetText(std::to_string(building->m_FirstBuildUpAwardNum));
    }
    ArrangeForm();
    if (ifBeforeBuild) {
        m_NpcSpeakText->SetText(GetBuildTextByStoreId_InBeforeBuild(m_storeId));
        StoreStock::instance().NpcBigDialogBtnRemoveFront();
        Hud().SetScaleAndGlassAnimBtn(m_BtnOK, true);
    } else {
        m_NpcSpeakText->SetText(GetBuildTextByStoreId_InAfterBuild(m_storeId));
        StoreStock::instance().NpcBigDialogBtnRemoveStoreId(m_storeId);
    }
}

void UIPNpcBigDialog::ArrangeForm() {
    const Form& form = m_IfBeforeBuild ? kRequestForm : kThanksForm;
    m_RectLittleBg->Rect().SetAnchoredPosition(form.panelPos);
    m_RectLittleBg->Rect().SetSizeDelta(form.panelSize);
    m_ImgBuildingIcon->node().Rect().SetAnchoredPosition(form.iconPos);
    m_BtnOK->SetActive(m_IfBeforeBuild);
    m_TxtBuildingName->node().SetActive(m_IfBeforeBuild);
    m_FinishTitle->SetActive(!m_IfBeforeBuild);
}

void UIPNpcBigDialog::Leave() {
    PlayTween::Play(m_NowNPC->NodeRef(), "Show", false);
    AnimationHide();
}

void UIPNpcBigDialog::NormalHide() {
    // Without this check a second close would run the steps below again.
    if (!pVisible()) return;
    Leave();
    if (m_IfBeforeBuild) return;
    std::erase(StoreStock::instance().pNpcBigTipsByStoreIdList, m_storeId);
    GrantPendingAward();
}

// There are three cases. With no such building, the store opens at it; one not yet complete is
// brought into view, and selected too unless its building work is finished; for a complete one the
// page just closes. The last two bring back the bottom buttons.
void UIPNpcBigDialog::GoToBuilding() {
    if (!pVisible() || !m_IfBeforeBuild) return;
    Leave();
    const int buildingId = BuildingIdOf(m_storeId);
    const Ref<Building> building = BuildingMgr::instance().GetBuildingByConfigId(buildingId);
    if (!building) {
        StoreStock::instance().pIsNotNeedFreshNpcBigDialogBtn = true;
        return UIPBuildingStore::AnimationShowAndScrollToByBuildingId(buildingId);
    }
    if (!building->pIsBuildCompleteCheck) {
        // Where the building and its signs stand clear of the HUD at that zoom.
        const Ref<Node> place = building->NodeRef();
        const ClearView::Framing view = ClearView::Frame(place, place->Position() + kLookOffset, kLookZoom);
        CameraCtrl::instance().MoveTo(view.target, ECamMoveMethod::Linear, kLookZoom, kLookTime);
        if (!building->pIsBuildFinish()) BuildingMgr::instance().pBuildingSelect(building);
    }
    Hud().ShowAllBottomBtns();
}

}  // namespace tamwick
