/*
 * Shows the trains of a visited player and lets the visitor load a seat there. ShowWithData hands
 * over the visit data, and OnShow builds a cell for each seat of a loading train. A tapped cell
 * opens the load panel through OnSelectSeat, the panel's buttons go through TrainSupply back to
 * that same cell, and the cell pays, marks the seat and calls OnSupplyOneSeat. The cells work on
 * the train objects held in the visit data, so a change of a seat there is seen by the page as
 * well.
 */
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

// Heights of the load panel with and without the row for coupons.
constexpr float kHeightWithCoupon = 300, kHeight = 200.7f;

std::string Scene(int line) { return fmt::format("ImgBg/ImgScene{}/", line); }

// Forward plays the entry and backward the exit; a node without such a tween is left as it is.
void PlayGroup0(const Ref<Node>& node, bool forward) {
    if (const auto tween = PlayTween::GetPlayTween(node, 0)) tween->Play(forward);
}

}  // namespace

// The data has to be in place before AnimationShow, because OnShow reads the trains from m_Data.
Ref<UIPTrainOther> UIPTrainOther::ShowWithData(std::shared_ptr<TrainVisitData> data) {
    const auto page = UISystem::CreateAndGetUIPage<UIPTrainOther>();
    page->m_Data = std::move(data);
    page->AnimationShow();
    return page;
}

void UIPTrainOther::OnCreateChild() {
    Clickable("ImgTitleBg/ImgClose", &UIPTrainOther::ClosePage);
    // The scene nodes and the Pos nodes are numbered from 1, the arrays from 0.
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
    m_LoadPanel.Bind(*this);
    Clickable(m_LoadPanel.m_BtnSupply, [this] { TrainSupply(false); });
    Clickable(m_LoadPanel.m_BtnCoupon, [this] { TrainSupply(true); });
    Clickable(NodeRef(), &UIPTrainOther::OnClickBackground);
}

void UIPTrainOther::OnShow() {
    // All lines are refreshed first, since the entry tweens below run on the cells that this
    // creates.
    for (int line = 1; line <= LINES; ++line) RefreshTrainUI(line);
    for (int i = 0; i < LINES; ++i) {
        PlayGroup0(m_PuppetTrain[i], true);
        // Places without a cell stay empty: a train with four seats leaves the last two unused.
        for (const Ref<UITrainSeatCell>& cell : m_Cells[i]) {
            if (cell) PlayGroup0(cell->NodeRef(), true);
        }
    }
    m_LoadPanel.m_Panel->SetActive(false);
    UIModalPage::OnShow();
}

void UIPTrainOther::OnBeginAnimationHide() {
    for (int i = 0; i < LINES; ++i) {
        PlayGroup0(m_PuppetTrain[i], false);
        for (const Ref<UITrainSeatCell>& cell : m_Cells[i]) {
            if (cell) PlayGroup0(cell->NodeRef(), false);
        }
    }
    UIModalPage::OnBeginAnimationHide();
}

void UIPTrainOther::OnHide() {
    UIModalPage::OnHide();
    TrainMgr::instance().RefreshTrainEntryBtnState();
}

// A visited save is not ours to trust: a line past the third, a seat past the sixth, or a train whose order is gone
// shows nothing.
void UIPTrainOther::RefreshTrainUI(int line) {
    // Lines count from 1 in the calls and from 0 in the arrays.
    const int i = line - 1;
    const TrainPtr& train = m_Data->m_TrainList[i];
    if (!train || train->m_SeatList.empty() || train->m_OrderId <= 0 || train->m_State != TrainMgr::READY) {
        m_PuppetTrain[i]->SetActive(false);
        return;
    }
    m_PuppetTrain[i]->SetActive(true);
    const int seats = std::min<int>(SEATS, static_cast<int>(train->m_SeatList.size()));
    for (int k = 0; k < seats; ++k) {
        // A refresh builds its cells anew, so the old one goes first; otherwise two would stand in
        // the same place.
        if (m_Cells[i][k]) m_Cells[i][k]->node().Destroy();
        const Ref<Node> node = Templates::Instantiate(UITrainSeatCell::TEMPLATE, m_RectSceneSeatsPosList[i][k]);
        node->SetName(fmt::format("Seat{}", k + 1));
        m_Cells[i][k] = Attach<UITrainSeatCell>(node);
        m_Cells[i][k]->InitWithOtherPlayerData(line, train, k, m_Data->m_OtherPlayerId);
    }
    // Slides the row between its two set places by seat count: 3 seats give 0, 4 give 0.5 and 5
    // give 1. Six would give 1.5 and are held at 1.
    const float t = std::clamp((seats - 3) * 0.5f, 0.0f, 1.0f);
    m_RectSceneSeatsRoot[i]->Rect().SetAnchoredPosition(Math::Lerp(
        m_RectSceneSeats3Pos[i]->Rect().AnchoredPosition(), m_RectSceneSeats5Pos[i]->Rect().AnchoredPosition(), t));
    const Ref<Node>& figure = m_PuppetTrain[i];
    // Taking the absolute value first makes the figure face the same way however often the line is
    // refreshed; a plain change of sign would turn it round each time.
    figure->SetLocalScale({-std::abs(figure->LocalScale().x), figure->LocalScale().y, figure->LocalScale().z});
    // The figure is measured from the first seat: with that seat at x = -100 it stands at 84. Its
    // height is kept.
    figure->Rect().SetAnchoredPosition(
        {m_RectSceneSeatsPosList[i][0]->Rect().AnchoredPosition().x + UIPTrain::m_TrainHeadDistance,
         figure->Rect().AnchoredPosition().y});
    // The train is standing here, so its track 0 is held still.
    if (const auto clips = figure->GetInChildren<ClipPlayer>(Search::WithInactive)) clips->SetTrackSpeed(0, 0);
}

void UIPTrainOther::OnSelectSeat(TrainPtr train, Ref<UITrainSeatCell> cell, int itemId, int needNum, int hasNum) {
    // The line and the position are read before train and cell are moved into the panel, as both
    // are empty afterwards.
    const int line = train->m_SceneIdx;
    const Vec3 at = cell->pImgNeed()->Position();
    const int coupons =
        m_LoadPanel.Open(std::move(train), std::move(cell), at, line == 3 ? LoadPanelDir::UP : LoadPanelDir::DOWN, 50);
    m_LoadPanel.SetHeight(coupons != 0 ? kHeightWithCoupon : kHeight);
    m_LoadPanel.PlaceControls(coupons == 0 ? Vec2(0) : Vec2(0, line == 3 ? 31 : 41));
    m_LoadPanel.ShowNeed(itemId, needNum, hasNum);
}

void UIPTrainOther::HideLoadPanel() { m_LoadPanel.Close(); }

void UIPTrainOther::OnClickBackground() {
    if (!pVisible() || Input::TouchCount() > 1) return;
    HideLoadPanel();
}

// A visit to player id 0 works without a connection, because such a load is not uploaded; for
// other ids the player must be online before anything is paid.
void UIPTrainOther::TrainSupply(bool useCoupon) {
    if (!pVisible() || Input::TouchCount() > 1) return;
    if (m_Data->m_OtherPlayerId != 0 && !GameConfig::CheckIfOnline()) return;
    if (!m_LoadPanel.IsReady()) return;
    // Taken into a local first, because a successful load calls HideLoadPanel before
    // OnClickSupplyBtn returns.
    const Ref<UITrainSeatCell> cell = m_LoadPanel.pCell();
    cell->OnClickSupplyBtn(useCoupon);
}

void UIPTrainOther::OnSupplyOneSeat(int /*sceneIdx*/, int /*seatIdx*/) {
    HideLoadPanel();
    // The goods just spent may be needed by other seats as well, so each cell compares its need
    // with the stock again.
    for (const auto& line : m_Cells) {
        for (const Ref<UITrainSeatCell>& cell : line) {
            if (cell) cell->RefreshNumNeedUI();
        }
    }
}

// The cell is set up from m_TrainList, so the seat's new state must be written there before this
// call. The scene counts from 1 and the seat from 0; numbers outside the page are ignored.
void UIPTrainOther::OnOtherLoaded(int sceneIdx, int seatIdx) {
    if (sceneIdx < 1 || sceneIdx > LINES || seatIdx < 0 || seatIdx >= SEATS) return;
    if (const Ref<UITrainSeatCell> cell = m_Cells[sceneIdx - 1][seatIdx]) {
        cell->InitWithOtherPlayerData(sceneIdx, m_Data->m_TrainList[sceneIdx - 1], seatIdx, m_Data->m_OtherPlayerId);
    }
    HideLoadPanel();
    // Whichever seat the question of buying goods was for, it goes with the panel.
    for (const auto& line : m_Cells) {
        for (const Ref<UITrainSeatCell>& cell : line) {
            if (cell) cell->CloseLackDialog();
        }
    }
}

}  // namespace tamwick
