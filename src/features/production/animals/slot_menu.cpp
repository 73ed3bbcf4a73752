/*
 * Runs the page of stalls for the selected building and turns touches into calls on its
 * SlotProducer. OnShow picks up the producer, listens to its signals and builds the cells; OnHide
 * stops listening. Taps and swipes ask the producer to collect or finish a slot, and the cells and
 * the bubble are then redrawn from the signals it raises. A cell's place in m_BoxUIList is its
 * slot number, which the handlers rely on. Some tutorial steps change what is shown and which
 * touches count.
 */
#include "features/production/animals/slot_menu.h"

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/canvas/canvas.h"
#include "engine/scene/templates.h"
#include "features/hud/dialogs/confirm_dialog.h"
#include "features/production/production_rules.h"
#include "foundation/game_config.h"
#include "guide_state/tutorial.h"
#include "items/item_mgr.h"
#include "net/net_code_mgr.h"
#include "town/building_mgr.h"
#include "town/camera/camera_ctrl.h"
#include "ui/tween/button_effects.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

// A stall takes 159 of the panel's width and the margins 126, so three stalls and the button for a
// fourth make 4 * 159 + 126 = 762.
constexpr float kCellPitch = 159;
constexpr float kPanelMargins = 126;
constexpr float kMinPanelWidth = 600;
constexpr float kTutorialPanelWidth = 610;
constexpr int kStallsInTutorial = 3;
constexpr int kCollectedEvent = 8;
constexpr float kSpeedUpUIDrop = 90;
constexpr float kExperienceDelay = 0.5f;
constexpr float kArrowOffset = 10;

bool TutorialAt(GUIDE_PART_1_ID step) { return GuideMgrPart1::pGuideProgress == step; }

void CountTutorialFinish() {
    GuideHints::PlayShowArrow.Raise(false);
    // Counting comes first, since the line below picks its talk by the new count: 1 and 2 have
    // their own, and the third finish leads on to the next.
    if (SlotMenu::CountTutorialAction()) return GuideMgrPart1::GuideNpcTalk11.Raise();
    (GuideMgrPart1::pChildPro == 1 ? GuideMgrPart1::GuideNpcTalk10_1 : GuideMgrPart1::GuideNpcTalk10_2).Raise();
}

void CountTutorialCollect(bool bySwipe) {
    if (!SlotMenu::CountTutorialAction()) return;
    if (bySwipe) NetCodeMgr::instance().BeginUploadEvent("guide", kCollectedEvent);
    GuideMgrPart1::GuideNpcTalk12.Raise();
    GuideHints::StopColletMilkInMap.Raise();
}

}  // namespace

bool SlotMenu::CountTutorialAction() {
    // The count goes up inside this log call's arguments, so the call has to stay. The third
    // action sets it back to 0 below, ready for the next step that counts.
    Log::Info("The lesson has {} of its {} animals done", ++GuideMgrPart1::pChildPro, kStallsInTutorial);
    if (GuideMgrPart1::pChildPro < kStallsInTutorial) return false;
    GuideMgrPart1::pChildPro = 0;
    return true;
}

void SlotMenu::OnCreateChild() {
    m_BoxListPanel = Child("BoxList/ImageBG");
    m_BoxContent = Child("BoxList/ImageBG/Viewport/Content");
    m_TitleUIRoot = Child("BoxList/TitleUIRoot");
    m_BtnClose = Clickable("BoxList/ImageBG/BtnClose", [this] {
        if (!GuideMgr::pWasBeginGuide) ClosePage();
    });

    Clickable(NodeRef(), &SlotMenu::OnTap);
    EventBeginDragListener::Get(NodeRef())->onBeginDrag = Handler(&SlotMenu::OnBeginDrag);
    EventDragListener::Get(NodeRef())->onDrag = Handler(&SlotMenu::OnDrag);
    EventEndDragListener::Get(NodeRef())->onEndDrag = Handler(&SlotMenu::OnEndDrag);
    EventPointerUpListener::Get(NodeRef())->onPointerUp =
        Handler([] { BuildingMgr::instance().pIsDragingEditingBuilding = false; });
}

void SlotMenu::OnShow() {
    BuildingMgr::m_GameUIMode = EGameUIMode::BreedUI;
    // Has to precede RefreshList and Row, which both read m_Producer.
    m_Producer = BuildingFunctionCompt::Get<SlotProducer>(BuildingMgr::instance().pBuildingSelect());
    m_Producer->SlotFed.Connect(this, &SlotMenu::OnSlotFed);
    m_Producer->SlotProgressed.Connect(this, &SlotMenu::OnSlotProgressed);
    m_Producer->SlotFinished.Connect(this, &SlotMenu::OnSlotFinished);
    m_Producer->SlotCollected.Connect(this, &SlotMenu::OnSlotCollected);

    RefreshList();
    m_BtnClose->SetActive(!TutorialAt(PART_1_9));
    Child<Text>("BoxList/ImageBG/ImageFront/Text")->SetText(Row().pName());
    UIModalPage::OnShow();
}

void SlotMenu::OnHide() {
    LetGoOfProducer();
    BuildingMgr::m_GameUIMode = EGameUIMode::MainMenu;
    UIModalPage::OnHide();
}

void SlotMenu::LetGoOfProducer() {
    if (!m_Producer) return;
    m_Producer->SlotFed.Disconnect(this);
    m_Producer->SlotProgressed.Disconnect(this);
    m_Producer->SlotFinished.Disconnect(this);
    m_Producer->SlotCollected.Disconnect(this);
    CloseSpeedUpUI();
}

const BuildingConfigUnit& SlotMenu::Row() const { return m_Producer->pBuilding()->pConfig(); }

void SlotMenu::RefreshList() {
    for (const Ref<Node>& child : m_BoxContent->Children()) Tools::Destroy(child);
    m_BoxUIList.clear();
    int count = m_Producer->OpenSlotCount();
    // These two steps show three stalls however many slots are open.
    if (TutorialAt(PART_1_9) || TutorialAt(PART_1_10)) count = kStallsInTutorial;
    while (std::ssize(m_BoxUIList) < count) AddCell();

    if (TutorialAt(PART_1_9)) {
        m_BoxListPanel->Rect().SetWidth(kTutorialPanelWidth);
    } else {
        RefreshUnlockButton();
    }
}

Ref<SlotCell> SlotMenu::AddCell() {
    // Taken before the cell is added, so with two cells present the new one is slot 2 and lands at
    // index 2.
    const int slot = static_cast<int>(m_BoxUIList.size());
    const Ref<Node> cell = Templates::Instantiate(fmt::format("UIPage/{}", m_Style.cell), m_BoxContent);
    cell->SetName(fmt::format("{}_{}", m_Style.cell, slot));
    m_BoxUIList.push_back(AttachCell(cell));
    m_BoxUIList.back()->DoInit(slot, m_Producer);
    return m_BoxUIList.back();
}

// Also fits the panel round the cells and the button.
void SlotMenu::RefreshUnlockButton() {
    // The member is emptied as the old button goes, so it stays null when no further slot is for
    // sale.
    Tools::Destroy(std::exchange(m_BtnUnlock, nullptr));
    const int cells = static_cast<int>(m_BoxUIList.size());
    const ItemIDAndNumUnit price = Production::NextSlotPrice(Row(), cells);
    float width = std::max(m_Style.minFullWidth, kCellPitch * static_cast<float>(cells) + kPanelMargins);
    if (price.IsValid()) {
        const Ref<Node> button = Templates::Instantiate(fmt::format("UIPage/{}", m_Style.unlockButton), m_BoxContent);
        m_BtnUnlock = Clickable(button, &SlotMenu::ReadyToUnlockSlot);
        Production::ShowSlotPrice(button, price);
        button->Child("Icon")->Get<Image>()->SetSprite(GameConfig::GetSprite(AnimalIcon()));
        // The button takes the room of one more cell, and minFullWidth no longer applies.
        width = kCellPitch * static_cast<float>(cells + 1) + kPanelMargins;
    }
    m_BoxListPanel->Rect().SetWidth(cells <= 2 ? kMinPanelWidth : width);
}

void SlotMenu::RefreshCell(int slot) const {
    if (slot < std::ssize(m_BoxUIList)) m_BoxUIList[slot]->SetIcon();
}

void SlotMenu::OnSlotFed(int slot) { RefreshCell(slot); }

void SlotMenu::ReadyToUnlockSlot() {
    if (!pVisible()) return;
    const ItemIDAndNumUnit price = Production::NextSlotPrice(Row(), m_Producer->OpenSlotCount());
    Production::OfferSlot({price, "UIPConfirmDialog.BuyAnimalSlot.", AnimalIcon()}, this,
                          [this] { return UnlockCowSlot(); });
}

bool SlotMenu::UnlockCowSlot() {
    if (!m_Producer->UnlockSlot()) return false;
    // The bubble was placed once by its cell's position and does not follow when the row grows.
    CloseSpeedUpUI();
    // The slot must be open before its cell is made, because DoInit draws the state it finds.
    AddCell()->SetIcon_Unlock(m_Style.greetingPrefix);
    RefreshUnlockButton();
    return true;
}

std::optional<int> SlotMenu::SlotAt(Vec2 screenPos) const {
    for (int slot = 0; slot < std::ssize(m_BoxUIList); ++slot) {
        if (Canvases::ContainsScreenPoint(m_BoxUIList[slot]->NodeRef(), screenPos)) return slot;
    }
    return {};
}

// While the tutorial's hand waits on the hurry button, the hole in its mask is over that button alone: a finger that
// slides off it over the hens must not take it away, or nothing could be tapped any more.
void SlotMenu::CloseSpeedUpUIOnTouch() {
    if (m_Style.touchesCloseSpeedUp && !TutorialAt(PART_1_10)) CloseSpeedUpUI();
}

void SlotMenu::OnTap(PointerEvent& event) {
    if (!pVisible() || m_BeginDrag || CameraCtrl::TOUCHES_ZOOM_ING) return;
    const std::optional<int> slot = SlotAt(event.position);
    if (!slot) return;
    // Goes before the switch, as a tap on a producing stall opens a new bubble that must not be
    // closed again.
    CloseSpeedUpUIOnTouch();

    switch (m_Producer->StateOf(*slot)) {
        case ESlotState::Ready: Collect(*slot, false); break;
        case ESlotState::Hungry: m_BoxUIList[*slot]->SetIcon_Hungry(); break;
        case ESlotState::Producing: OnTapProducing(*slot); break;
        case ESlotState::Locked: break;
    }
}

void SlotMenu::OnBeginDrag(PointerEvent& event) {
    if (!pVisible()) return;
    m_BeginDrag = true;
    m_SwipeRefused = false;
    m_Swipe.Begin(event);
}

void SlotMenu::OnDrag(PointerEvent& event) {
    m_Swipe.Next(event);
    if (!pVisible() || !m_BeginDrag) return;
    // One refusal ends the collecting for this drag, until OnBeginDrag clears the flag. Otherwise
    // the notice of a full barn would come up again for further ready stalls.
    for (int slot = 0; slot < std::ssize(m_BoxUIList) && !m_SwipeRefused; ++slot) {
        if (!m_Swipe.Crosses(m_BoxUIList[slot]->NodeRef())) continue;
        CloseSpeedUpUIOnTouch();
        if (m_Producer->StateOf(slot) == ESlotState::Ready) m_SwipeRefused = !Collect(slot, true);
    }
}

void SlotMenu::OnEndDrag() {
    m_BeginDrag = false;
    BuildingMgr::instance().pIsDragingEditingBuilding = false;
    if (TutorialAt(PART_1_11)) GuideHints::PlayCollectMilkInMap.Raise();
}

bool SlotMenu::Collect(int slot, bool bySwipe) {
    // Nothing is collected in these steps, but true is returned so that a swipe does not count as
    // refused.
    if (TutorialAt(PART_1_9) || TutorialAt(PART_1_10)) return true;
    const bool collected = m_Producer->Collect(slot).has_value();
    if (TutorialAt(PART_1_11)) CountTutorialCollect(bySwipe);
    return collected;
}

void SlotMenu::OnSlotCollected(int slot, ItemIDAndNumUnit goods, bool doubled) {
    const Ref<SlotCell> cell = m_BoxUIList.at(slot);
    const FlyFrom icon = FlyFrom::Icon(cell->pImgProductIcon()->node().Position());
    GameConfig::PRODUCT_DOUBLE_COLORED_SWITCH = doubled;
    // The producer has already added the goods, so onlyEffect just lets them fly. The experience
    // below goes without that flag, as this call is what adds it.
    ItemMgr::instance().AddItemAndPlayUIEffect(goods.m_ItemId, goods.m_ItemNum,
                                               {.from = icon, .ignoreCapacity = true, .onlyEffect = true});
    ItemMgr::instance().AddItemAndPlayUIEffect(
        ItemId::Exp, Production::ExperienceFor(goods.m_ItemId, goods.m_ItemNum),
        {.from = FlyFrom::Icon(cell->node().Position()), .ignoreCapacity = true, .delayShow = kExperienceDelay});
    GameConfig::PlayGameSound(GameConfig::GetAnimalCollectSound());
    // The slot is already emptied when the signal comes, so this turns the animal hungry and fades
    // the product out.
    cell->SetIcon();
}

void SlotMenu::OnTapProducing(int slot) {
    // Range leaves out its upper bound, so the text is one of 1 to 3. With oneLineAtATime, no new
    // line is said while the last tip is still held.
    if (!GuideMgr::pWasBeginGuide && !(m_Style.oneLineAtATime && m_AnimalClickedTip)) {
        m_AnimalClickedTip = m_BoxUIList[slot]->Say(fmt::format("{}{}", m_Style.chatterPrefix, Random::Range(1, 4)));
    }
    if (TutorialAt(PART_1_9)) return;
    CreateSpeedUpUI(slot);
    if (!TutorialAt(PART_1_10)) return;
    const Ref<Node> button = m_SpeedUpUI->Child("BtnSpeedUp");
    button->GetOrAdd<UITweenBreath>()->Play();
    GuideMgrPart1::RefreshArrowAndMask.Raise(button, ARROW_GUIDE_POS::LEFT, kArrowOffset);
}

void SlotMenu::CreateSpeedUpUI(int slot) {
    CloseSpeedUpUI();
    m_CurSelectIdx = slot;
    m_SpeedUpUI = Templates::Instantiate("UIPage/UISpeedUp_Breed", m_BoxListPanel->Parent());
    m_SpeedUpUI->SetPosition(m_BoxUIList[slot]->node().Position());
    RectTransform& rect = m_SpeedUpUI->Rect();
    rect.SetAnchoredPosition(rect.AnchoredPosition() - Vec2(0, kSpeedUpUIDrop));

    m_SpeedUpUI->Child("Icon")->Get<Image>()->SetSprite(ItemConfigMgr::GetIcon(Row().m_Animal_Item));
    Clickable(m_SpeedUpUI->Child("BtnSpeedUp"), &SlotMenu::OnClickSpeedUp);
    // Fills in time and price at once instead of waiting for the next frame's signal, and relies
    // on m_CurSelectIdx being set above. The time left can dip below zero before the sequence
    // notices, hence the floor of 0.
    OnSlotProgressed(slot, std::max(0.0f, m_Producer->pFeedingArr()[slot].SecondsLeft()));
    // The tutorial measures the button at once for the hole in its mask, so there the bubble does not pop in.
    if (!TutorialAt(PART_1_10)) PlayTween::Play(m_SpeedUpUI, "SpeedUp_BreedShow");
}

void SlotMenu::OnSlotProgressed(int slot, float secondsLeft) {
    // The signal comes each frame from each producing slot, but there is one bubble.
    if (!m_SpeedUpUI || slot != m_CurSelectIdx) return;
    const std::string price = m_Producer->IsFinishNowFree() ? GameConfig::GetString("Speedup.Btn.Free")
                                                            : std::to_string(Production::ShownFinishPrice(secondsLeft));
    m_SpeedUpUI->Child("TxtTime")->Get<Text>()->SetText(Production::DurationText(secondsLeft));
    m_SpeedUpUI->Child("BtnSpeedUp/PriceText")->Get<Text>()->SetText(price);
}

// The bubble moves on to a stall that still produces, and an open question about finishing is withdrawn.
void SlotMenu::OnSlotFinished(int slot) {
    if (m_SpeedUpUI) {
        CloseSpeedUpUI();
        // The finished slot already holds its goods and counts as Ready, so it is not found again
        // here. The slot found may lie beyond the cells shown, hence the check against the list.
        const std::optional<int> next = m_Producer->FirstSlot(ESlotState::Producing);
        if (next && *next < std::ssize(m_BoxUIList)) CreateSpeedUpUI(*next);
    }
    RefreshCell(slot);
    // Emptied at once, so that a later finish does not try to hide the same page again. The
    // question goes whichever slot has finished.
    const Ref<UIPageCore> question = std::exchange(m_ConfirmPage, nullptr);
    if (question && question->pVisible()) question->AnimationHide();
}

// Finishes straight away or after a question; either way SetProduceFinishNow does the paying. Cell
// and bubble change later, when SlotFinished arrives.
void SlotMenu::OnClickSpeedUp() {
    if (!pVisible()) return;
    const int slot = m_CurSelectIdx;
    if (m_Producer->StateOf(slot) == ESlotState::Producing &&
        Production::RequireDiamonds(m_Producer->FinishNowPrice(slot))) {
        if (Production::AsksBeforeSpendingDiamonds()) {
            AskToFinish(slot);
        } else {
            m_Producer->SetProduceFinishNow(slot);
        }
    }
    if (TutorialAt(PART_1_10)) CountTutorialFinish();
}

void SlotMenu::AskToFinish(int slot) {
    if (Production::IsConfirmDialogVisible()) return;
    const float secondsLeft = m_Producer->pFeedingArr()[slot].SecondsLeft();
    const int shownPrice = m_Producer->IsFinishNowFree() ? 0 : Production::ShownFinishPrice(secondsLeft);
    // The slot is copied, because m_CurSelectIdx may have moved on by the time of the answer.
    // SetProduceFinishNow works out the price again from the time then left, so it can be lower
    // than the one shown.
    const auto finish = [this, slot] { m_Producer->SetProduceFinishNow(slot); };
    m_ConfirmPage = UIPConfirmDialog::ShowWithSpeedUp(shownPrice, {this, finish});
}

}  // namespace tamwick
