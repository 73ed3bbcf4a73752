#include "features/orders/train/train_page_other.h"

#include "engine/anim/clip_player.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/input/input.h"
#include "engine/scene/templates.h"
#include "features/orders/train/train_mgr.h"
#include "features/orders/train/train_seat_cell.h"
#include "foundation/game_config.h"
#include "foundation/ids.h"
#include "items/item_config.h"
#include "items/item_info.h"
#include "items/item_mgr.h"
#include "ui/tween/play_tween.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

constexpr float kHeightWithCoupon = 300, kHeight = 200.7f;

std::string Scene(int line) { return fmt::format("ImgBg/ImgScene{}/", line); }

void MoveTo(const Ref<Node>& node, const Ref<Node>& anchor, Vec2 offset = Vec2(0)) {
    node->Rect().SetAnchoredPosition(anchor->Rect().AnchoredPosition() + offset);
}

void PlayGroup0(const Ref<Node>& node, bool forward) {
    if (const auto tween = PlayTween::GetPlayTween(node, 0)) tween->Play(forward);
}

}  // namespace

Ref<UIPTrainOther> UIPTrainOther::ShowWithData(std::shared_ptr<TrainVisitData> data) {
    const auto page = UISystem::CreateAndGetUIPage<UIPTrainOther>();
    page->m_Data = std::move(data);
    page->AnimationShow();
    return page;
}

void UIPTrainOther::OnCreateChild() {
    Clickable("ImgTitleBg/ImgClose", &UIPTrainOther::ClosePage);
    for (int i = 0; i < LINES; ++i) {
        const std::string scene = Scene(i + 1);
        m_RectSceneSeatsRoot[i] = Child(scene + "SeatsMask/Seats");
        m_PuppetTrain[i] = Child(scene + "SeatsMask/Seats/PuppetTrain");
        m_RectSceneSeats3Pos[i] = Child(scene + "SeatsMask/Seats3Pos");
        m_RectSceneSeats5Pos[i] = Child(scene + "SeatsMask/Seats5Pos");
        for (int k = 0; k < SEATS; ++k) {
            m_RectSceneSeatsPosList[i][k] = Child(fmt::format("{}SeatsMask/Seats/Pos{}", scene, k + 1));
        }
    }
    m_RectLoadPanel = Child("LoadPanel");
    // The panel is put away once it has shrunk.
    if (const auto show = PlayTween::GetPlayTween(m_RectLoadPanel, "Show")) {
        show->pDisableWhenFinished = PlayTween::DisableCondition::DisableAfterReverse;
    }
    m_RectLoadInfo = Child("LoadPanel/LoadInfo");
    m_RectLoadBg = Child("LoadPanel/ImgLoad");
    m_RectLoadInfoPosDown = Child("LoadPanel/LoadInfoPosDown");
    m_RectLoadInfoPosUp = Child("LoadPanel/LoadInfoPosUp");
    m_ImgNeedItem = Child("LoadPanel/LoadInfo/ImgItem");
    m_TxtNeedAndHasNum = Child<Text>("LoadPanel/LoadInfo/TxtNum");
    m_BtnSupply = Clickable("LoadPanel/LoadInfo/BtnSupply", [this] { TrainSupply(false); });
    m_BtnCoupon = Clickable("LoadPanel/LoadInfo/BtnCoupon", [this] { TrainSupply(true); });
    m_TxtCoupon = Child<Text>("LoadPanel/LoadInfo/BtnCoupon/Text");
    m_RectBtnSupplyPos = Child("LoadPanel/LoadInfo/BtnSupplyPos");
    m_RectBtnCouponPos = Child("LoadPanel/LoadInfo/BtnCouponPos");
    m_RectItemPos = Child("LoadPanel/LoadInfo/ImgItemPos");
    m_RectItemNumPos = Child("LoadPanel/LoadInfo/TxtNumPos");
    Clickable(NodeRef(), &UIPTrainOther::OnClickBackground);
}

void UIPTrainOther::OnShow() {
    for (int line = 1; line <= LINES; ++line) RefreshTrainUI(line);
    for (int i = 0; i < LINES; ++i) {
        PlayGroup0(m_PuppetTrain[i], true);
        for (const Ref<UITrainSeatCell>& cell : m_Cells[i]) {
            if (cell) PlayGroup0(cell->NodeRef(), true);
        }
    }
    m_RectLoadPanel->SetActive(false);
    UIModalPage::OnShow();
}

void UIPTrainOther::OnBeginAnimationHide() {
    for (int i = 0; i < LINES; ++i) PlayGroup0(m_PuppetTrain[i], false);
    UIModalPage::OnBeginAnimationHide();
}

void UIPTrainOther::OnHide() {
    UIModalPage::OnHide();
    TrainMgr::instance().RefreshTrainEntryBtnState();
}

// A visited save is not ours to trust: a line past the third, a seat past the sixth, or a train whose order is gone
// shows nothing.
void UIPTrainOther::RefreshTrainUI(int line) {
    const int i = line - 1;
    const TrainPtr& train = m_Data->m_TrainList[i];
    if (!train || train->m_SeatList.empty() || train->m_OrderId <= 0 || train->m_State != TrainMgr::READY) {
        m_PuppetTrain[i]->SetActive(false);
        return;
    }
    m_PuppetTrain[i]->SetActive(true);
    const int seats = std::min<int>(SEATS, static_cast<int>(train->m_SeatList.size()));
    for (int k = 0; k < seats; ++k) {
        if (m_Cells[i][k]) m_Cells[i][k]->node().Destroy();
        const Ref<Node> node = Templates::Instantiate(UITrainSeatCell::TEMPLATE, m_RectSceneSeatsPosList[i][k]);
        node->SetName(fmt::format("Seat{}", k + 1));
        m_Cells[i][k] = Attach<UITrainSeatCell>(node);
        m_Cells[i][k]->InitWithOtherPlayerData(line, train, k, m_Data->m_OtherPlayerId);
    }
    const float t = std::clamp((seats - 3) * 0.5f, 0.0f, 1.0f);
    m_RectSceneSeatsRoot[i]->Rect().SetAnchoredPosition(Math::Lerp(
        m_RectSceneSeats3Pos[i]->Rect().AnchoredPosition(), m_RectSceneSeats5Pos[i]->Rect().AnchoredPosition(), t));
    const Ref<Node>& figure = m_PuppetTrain[i];
    figure->SetLocalScale({-std::abs(figure->LocalScale().x), figure->LocalScale().y, figure->LocalScale().z});
    figure->Rect().SetAnchoredPosition(
        {m_RectSceneSeatsPosList[i][0]->Rect().AnchoredPosition().x + UIPTrain::m_TrainHeadDistance,
         figure->Rect().AnchoredPosition().y});
    if (const auto clips = figure->GetInChildren<ClipPlayer>(Search::WithInactive)) clips->SetTrackSpeed(0, 0);
}

void UIPTrainOther::OnSelectSeat(TrainPtr train, Ref<UITrainSeatCell> cell, int itemId, int needNum, int hasNum) {
    m_LoadingTrainUnit = std::move(train);
    m_LoadingSeatUnit = cell;
    const int coupons = static_cast<int>(ItemMgr::instance().GetItemCnt(ItemId::Coupon));
    m_BtnCoupon->SetActive(coupons != 0);
    m_TxtCoupon->SetText(fmt::format("{}/1", coupons));
    const int line = m_LoadingTrainUnit->m_SceneIdx;
    ShowLoadPanel(cell->pImgNeed()->Position(), line == 3 ? LoadPanelDir::UP : LoadPanelDir::DOWN, 50);
    const float height = coupons != 0 ? kHeightWithCoupon : kHeight;
    m_RectLoadPanel->Rect().SetHeight(height);
    m_RectLoadBg->Rect().SetHeight(height);
    const Vec2 offset = coupons == 0 ? Vec2(0) : Vec2(0, line == 3 ? 31 : 41);
    MoveTo(m_BtnSupply, m_RectBtnSupplyPos, offset);
    MoveTo(m_BtnCoupon, m_RectBtnCouponPos, offset);
    MoveTo(m_ImgNeedItem, m_RectItemPos, offset);
    MoveTo(m_TxtNeedAndHasNum->NodeRef(), m_RectItemNumPos, offset);
    m_ImgNeedItem->Get<Image>()->SetSprite(ItemConfigMgr::GetIcon(itemId));
    UIItemInfo::Init(m_ImgNeedItem, ItemConfigMgr::GetItemConfigUnit(itemId), 0, 50);
    m_TxtNeedAndHasNum->SetText(fmt::format("<color={}>{}</color><color=#7e6241>/{}</color>",
                                            hasNum < needNum ? "#ff0000" : "#7e6241", hasNum, needNum));
}

void UIPTrainOther::ShowLoadPanel(Vec3 worldPos, LoadPanelDir dir, float upOffset) {
    m_LoadPanelVisible = true;
    m_RectLoadPanel->SetActive(true);
    m_RectLoadPanel->SetPosition(worldPos);
    RectTransform& panel = m_RectLoadPanel->Rect();
    panel.SetAnchoredPosition(panel.AnchoredPosition() + Vec2(0, upOffset));
    const bool down = dir == LoadPanelDir::DOWN;
    panel.SetPivot({0.5f, down ? 1.0f : 0.0f});
    m_RectLoadBg->SetLocalScale({1, down ? 1.0f : -1.0f, 1});
    MoveTo(m_RectLoadInfo, down ? m_RectLoadInfoPosDown : m_RectLoadInfoPosUp);
    if (const auto tween = PlayTween::GetPlayTween(m_RectLoadPanel, "Show")) tween->Play(true);
}

void UIPTrainOther::HideLoadPanel() {
    if (!m_LoadPanelVisible) return;
    m_LoadingTrainUnit = nullptr;
    m_LoadingSeatUnit = {};
    m_LoadPanelVisible = false;
    if (const auto tween = PlayTween::GetPlayTween(m_RectLoadPanel, "Show")) {
        tween->Play(false);
    } else {
        m_RectLoadPanel->SetActive(false);
    }
}

void UIPTrainOther::OnClickBackground() {
    if (!pVisible() || Input::TouchCount() > 1) return;
    HideLoadPanel();
}

void UIPTrainOther::TrainSupply(bool useCoupon) {
    if (!pVisible() || Input::TouchCount() > 1) return;
    if (m_Data->m_OtherPlayerId != 0 && !GameConfig::CheckIfOnline()) return;
    if (!m_LoadingTrainUnit || !m_LoadingSeatUnit || !m_LoadPanelVisible) return;
    const Ref<UITrainSeatCell> cell = m_LoadingSeatUnit;
    cell->OnClickSupplyBtn(useCoupon);
}

void UIPTrainOther::OnSupplyOneSeat(int /*sceneIdx*/, int /*seatIdx*/) {
    HideLoadPanel();
    for (const auto& line : m_Cells) {
        for (const Ref<UITrainSeatCell>& cell : line) {
            if (cell) cell->RefreshNumNeedUI();
        }
    }
}

void UIPTrainOther::OnOtherLoaded(int sceneIdx, int seatIdx) {
    if (sceneIdx < 1 || sceneIdx > LINES || seatIdx < 0 || seatIdx >= SEATS) return;
    if (const Ref<UITrainSeatCell> cell = m_Cells[sceneIdx - 1][seatIdx]) {
        cell->InitWithOtherPlayerData(sceneIdx, m_Data->m_TrainList[sceneIdx - 1], seatIdx, m_Data->m_OtherPlayerId);
    }
    HideLoadPanel();
}

}  // namespace tamwick
