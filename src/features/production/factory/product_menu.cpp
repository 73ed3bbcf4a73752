/*
 * Shows the selected factory live: a machine built off the map is filmed into a texture, boxes are
 * laid out from the queue, and the factory's signals keep the page up to date while it is open.
 * OnShow connects the signals and builds the scene before the lists, because RefreshList needs the
 * unlock button that BuildScene picks; OnHide undoes both. Index i of boxUIList stands for slot i
 * of the queue. When the head finishes, the list is rotated to match, or rebuilt if the belt has
 * fallen behind. Delayed steps are kept in handles, so that a newer event can stop them.
 */
#include "features/production/factory/product_menu.h"

#include <algorithm>

#include "engine/canvas/canvas.h"
#include "engine/world/camera.h"
#include "engine/world/renderer.h"
#include "features/production/factory/product_box_unit.h"
#include "features/production/factory/product_machine.h"
#include "features/production/factory/product_shelf.h"
#include "features/production/production_rules.h"
#include "features/production/strip/ui_item_list.h"
#include "fx/audio/game_sounds.h"
#include "guide_state/tutorial.h"
#include "items/item_config.h"
#include "net/net_code_mgr.h"
#include "player/player_mgr.h"
#include "town/building_mgr.h"
#include "ui/tween/button_effects.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

// The studio off the map in which the machine is filmed.
constexpr int kPictureWidth = 1538, kPictureHeight = 972;
// A yaw of 90 looks along +x, so a machine at x = -201.5 stands 12.4 in front of the camera, well
// within the far clip of 22.
constexpr Vec3 kCameraPosition{-213.9f, -3.4f, 0.33f};
constexpr Vec3 kCameraEuler{4.81f, 90, 0};
constexpr float kFieldOfView = 23, kFarClip = 22;

// What differs between the page of a smelter and that of a workshop; the rest of the layout is
// shared.
struct Setting {
    Vec3 position;
    Vec2 productIcon;
    const char* background;
    const char* unlockButton;
    int mostBoxes;  // that its belt has places for
};
constexpr Setting kWorkshop{{-201.5f, -6.7f, -6.03f}, {-348.4f, 18.4f}, "ProductBG", "BoxList/ImgFront/BtnUnlock", 6};
constexpr Setting kSmelter{
    {-201.5f, -6.7f, -6.1f}, {-345.3f, 23}, "ProductBG1", "BoxList/ImgFront/BtnUnlock_yelian", 4};

constexpr float kIconPulse = 1.02f;
constexpr float kNextProductDelay = 1.2f;
constexpr float kFrameFadeTime = 0.3f;
constexpr int kGuideEventFinishedProduct = 13;

const Setting& SettingOf(const UIPProductMenu& page) { return page.IsSmelter() ? kSmelter : kWorkshop; }

bool IsTeachingRecipes() { return GuideMgrPart2::pGuideProgress == PART_2_15; }

std::vector<int> OfferedProducts(const BuildingConfigUnit& row) {
    // The lesson offers bread alone, without looking at the building's recipes or the player's
    // level.
    if (IsTeachingRecipes()) return {ItemId::Bread};
    std::vector<int> products;
    for (const RecipeConfigUnit& recipe : row.m_RecipeItemNeedList) {
        const bool shown =
            PlayerMgr::pIsOpenAllItem || std::cmp_less_equal(recipe.m_ShowLevel, PlayerMgr::instance().pLvl());
        if (recipe.m_ItemId != ItemId::None && shown) products.push_back(recipe.m_ItemId);
    }
    return products;
}

}  // namespace

void UIPProductMenu::OnCreateChild() {
    m_Shelf = Attach<ProductShelf>(Child("FinishList"));
    m_ProductItemIcon = Child<Image>("BoxList/ImgFront/ProductItemIcon");
    m_ProductTime = Child<Text>("BoxList/ImgFront/ProductTime");
    m_BtnBuyFinish = Clickable("BoxList/ImgFront/ImageBtnKuang/BtnBuyFinish", &UIPProductMenu::OnClickFinishNow);
    m_TxtSpeedUpPrice = Child<Text>("BoxList/ImgFront/ImageBtnKuang/BtnBuyFinish/PriceText");
    m_StarObj = Clickable("Image/StarObj", &UIPProductMenu::OnClickTechnology);
    m_RectArrow = Child("ArrowObj");
    Clickable("BtnClose", &UIPProductMenu::ClosePage);
    ListenToGestures();
}

void UIPProductMenu::OnShow() {
    BuildingMgr::m_GameUIMode = EGameUIMode::ProductUI;
    m_NormalFactory = BuildingFunctionCompt::Get<NormalFactory>(BuildingMgr::instance().pBuildingSelect());
    m_NormalFactory->pProductMenuPage = this;
    // These three connections and the page pointer above are undone in TakeDownScene; one added
    // here needs its counterpart there.
    m_NormalFactory->Progressed.Connect(this, &UIPProductMenu::ShowTimeLeft);
    m_NormalFactory->Stalled.Connect(this, &UIPProductMenu::ShowStalled);
    m_NormalFactory->Finished.Connect(this, &UIPProductMenu::OnHeadFinished);
    Child<Text>("Image/Text")->SetText(m_NormalFactory->Row().pName());

    BuildScene();
    ShowRecipes();
    RefreshList();
    Child("BtnClose")->SetActive(!IsTeachingRecipes());
    UIModalPage::OnShow();
    ShowHints();
    ShowHeadProduct();
    // A stall that began before the page was connected has to be read from the factory, and it
    // comes last so that its text and price stay.
    if (m_NormalFactory->pShelvesFullWhenProduce()) ShowStalled();
}

void UIPProductMenu::OnHide() {
    TakeDownScene();
    UIItemList::Get()->SetParentToMainPage();
    BuildingMgr::m_GameUIMode = EGameUIMode::MainMenu;
    UIModalPage::OnHide();
}

void UIPProductMenu::BuildScene() {
    m_RenderTexture =
        RenderTextureCtrl::CreateRenderTexture(kPictureWidth, kPictureHeight, kCameraPosition, kCameraEuler);
    m_RenderTexture->camera->fieldOfView = kFieldOfView;
    m_RenderTexture->camera->farClip = kFarClip;
    Child<RawImage>("BoxList/ImgRawMask/RawImage")->SetTexture(m_RenderTexture->rt);

    const Setting& setting = SettingOf(*this);
    m_Machine = ProductMachine::Create(m_NormalFactory->Row(), setting.position);
    Child<Image>("BoxList/ImgRawMask/ImgBG")->SetSprite(GameConfig::GetSprite(setting.background));
    m_ProductItemIcon->node().Rect().SetAnchoredPosition(setting.productIcon);
    // Only the button of this kind of factory is bound, so RefreshUnlockButton never touches the
    // other one.
    m_BtnUnlock = Clickable(setting.unlockButton, &UIPProductMenu::ReadyToUnlockSlot);
}

void UIPProductMenu::TakeDownScene() {
    if (m_NormalFactory) {
        m_NormalFactory->Progressed.Disconnect(this);
        m_NormalFactory->Stalled.Disconnect(this);
        m_NormalFactory->Finished.Disconnect(this);
        m_NormalFactory->pProductMenuPage = nullptr;
    }
    // The member is emptied before the texture goes, and WorkOnScreen tests it before using the
    // camera.
    if (m_RenderTexture) RenderTextureCtrl::DestroyRenderTexture(std::exchange(m_RenderTexture, nullptr)->rt);
    if (m_Machine) m_Machine->node().DestroyNow();
    // The next factory may use the other unlock button, and then nothing else would hide this one.
    if (m_BtnUnlock) m_BtnUnlock->SetActive(false);
    // Clearing the list is enough: the boxes are children of the machine and went with it.
    boxUIList.clear();
    m_BeginDrag = false;
    GameConfig::StopStartWorkSound();
}

void UIPProductMenu::ShowRecipes() {
    const Ref<UIItemList> strip = UIItemList::Get();
    // A drop passes false for `ifAtOnce`: nothing has been paid yet, so AddItemToBox still checks
    // the stock.
    strip->LendTo(pTitleUIRoot(), OfferedProducts(m_NormalFactory->Row()), EItemListType::Product,
                  {.hovered = {this, [this](int itemId, Vec2) { setBoxUnitUI(itemId); }},
                   .dropped = {this, [this](bool isSure, int itemId) { AddItemToBox(isSure, itemId, false); }}});
    if (IsTeachingRecipes()) strip->BreatheFirstEntry();
}

bool UIPProductMenu::IsSmelter() const { return m_NormalFactory->Row().m_Type == EBuildingConfigType::Smelting; }

Ref<Node> UIPProductMenu::pGoProductBG() const { return m_Machine ? m_Machine->NodeRef() : nullptr; }

// Merges the renderers of each model into one world box, projects its eight corners, and takes the
// rectangle around them, clipped to the view. Models without renderers or outside the view are
// left out, so the result cannot be matched to the boxes by index.
std::vector<Rect> UIPProductMenu::WorkOnScreen() const {
    std::vector<Rect> seen;
    if (!m_RenderTexture || !m_RenderTexture->camera || !m_Machine) return seen;
    Canvases::Layout();
    // The view's picture is the camera's whole frame, cut by the view's mask.
    const Rect picture = Canvases::ScreenRect(Child("BoxList/ImgRawMask/RawImage"));
    const Rect view = Canvases::ScreenRect(Child("BoxList/ImgRawMask"));
    const Camera& camera = *m_RenderTexture->camera;
    const auto onScreen = [&](const Ref<Node>& model) {
        std::optional<Bounds> all;
        for (const Ref<Renderer>& part : model->GetAllInChildren<Renderer>()) {
            const Bounds box = part->WorldBounds();
            all = all ? Bounds{glm::min(all->min, box.min), glm::max(all->max, box.max)} : box;
        }
        if (!all) return;
        Vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
        // The three bits of `corner` choose max or min for x, y and z: corner 5 is binary 101 and
        // takes max x, min y and max z.
        for (int corner = 0; corner < 8; ++corner) {
            const Vec3 point{corner & 1 ? all->max.x : all->min.x, corner & 2 ? all->max.y : all->min.y,
                             corner & 4 ? all->max.z : all->min.z};
            // A viewport point of (0.5, 0.5) lands in the middle of the picture.
            const Vec2 at = picture.Min() + Vec2(camera.WorldToViewportPoint(point)) * picture.Size();
            low = glm::min(low, at);
            high = glm::max(high, at);
        }
        low = glm::max(low, view.Min());
        high = glm::min(high, view.Max());
        // For a model wholly outside the view the clipping pushes low past high, and for one that
        // just touches its edge they are equal; both are dropped.
        if (low.x < high.x && low.y < high.y) seen.push_back(Rect::FromCorners(low, high));
    };
    if (const Ref<Node> body = m_Machine->pBody()) onScreen(body);
    if (const Ref<Node> belt = m_Machine->node().Child("Belt")) onScreen(belt);
    for (const Ref<ProductBoxUnit>& box : boxUIList) {
        if (box) onScreen(box->NodeRef());
    }
    return seen;
}

void UIPProductMenu::PlayLine(bool isplay) {
    if (m_Machine) m_Machine->PlayLine(isplay);
}

// During these tutorial steps one box is shown, however many slots are open. Otherwise the belt
// sets the limit: a smelter with 5 open slots would show 4 boxes.
int UIPProductMenu::ReturnUnlockBoxCount() const {
    const GUIDE_PART_2_ID step = GuideMgrPart2::pGuideProgress;
    if (step >= PART_2_15 && step <= PART_2_18) return 1;
    return std::min(m_NormalFactory->GetSlotCnt(), SettingOf(*this).mostBoxes);
}

void UIPProductMenu::RefreshList() {
    RefreshBoxList();
    RefreshFinishBoxList(-1);
}

void UIPProductMenu::RefreshBoxList() {
    for (const auto& box : std::exchange(boxUIList, {})) box->node().DestroyNow();
    // A start still waiting was meant for the old boxes. It reads boxUIList only when its delay is
    // over, so it would set the new ones rolling.
    m_BeltStart.Stop();
    PlayLine(false);
    for (int i = 0; i < ReturnUnlockBoxCount(); ++i) {
        boxUIList.push_back(ProductBoxUnit::DoInit(i, m_NormalFactory->pProduceArr()[i].m_ItemId, this));
        boxUIList.back()->StandInPlace();
    }
    RefreshUnlockButton();

    // Hidden first, so that an idle factory, which returns on the next line, shows neither button
    // nor time.
    SetBuyFinishBtnVisible(false, false);
    if (!m_NormalFactory->IsBusy()) return;
    boxUIList.front()->SetIconBG(ProductBoxUnit::Cue::Working);
    SetBuyFinishBtnVisible(true, true);
}

// Only the opened places are handed to the shelf, so the storage count must not exceed the length
// of the storage array. RefreshList passes -1 because no product has just arrived.
void UIPProductMenu::RefreshFinishBoxList(int actionIdx) {
    const std::span shelves(m_NormalFactory->pStorageArr());
    m_Shelf->RefreshFinishBoxList(shelves.first(m_NormalFactory->GetStorageCnt()), actionIdx);
}

// An empty price means that nothing is for sale, and RefreshUnlockButton then hides the button. A
// smelter with 4 open slots gets one, since its belt has no fifth place.
ItemIDAndNumUnit UIPProductMenu::NextSlotPrice() const {
    const int open = m_NormalFactory->GetSlotCnt();
    // The tutorial shows fewer boxes than there are, and sells none.
    if (IsTeachingRecipes() || pBoxCount() != open || open >= SettingOf(*this).mostBoxes) return {};
    return Production::NextSlotPrice(m_NormalFactory->Row(), open);
}

void UIPProductMenu::RefreshUnlockButton() {
    const ItemIDAndNumUnit price = NextSlotPrice();
    m_BtnUnlock->SetActive(price.IsValid());
    if (price.IsValid()) Production::ShowSlotPrice(m_BtnUnlock, price);
}

void UIPProductMenu::ShowTimeLeft(float seconds) {
    using Production::Wonder;
    const bool hastened = m_NormalFactory->Row().m_Type != EBuildingConfigType::FishHuntingTool &&
                          Production::IsWonderActive(IsSmelter() ? Wonder::FastSmelter : Wonder::FastFactories);
    m_ProductTime->SetColor(Color::FromHex(hastened ? 0xFFEB04 : 0xFFFFFF));
    m_ProductTime->SetText(Production::DurationText(seconds));
    const bool free = PlayerMgr::instance().pIsNewbiePlayer;
    // Kept because OnClickFinishNow puts the same number into its question, so the dialog agrees
    // with the button.
    m_ShownPrice = Production::ShownFinishPrice(seconds);
    m_TxtSpeedUpPrice->SetText(free ? GameConfig::GetString("Speedup.Btn.Free") : std::to_string(m_ShownPrice));
}

void UIPProductMenu::ShowStalled() {
    m_ProductTime->SetText(GameConfig::GetString("Common.T34"));
    // There is no time left to work a price out from, so the factory is asked for it.
    m_ShownPrice = m_NormalFactory->FinishNowPrice();
    m_TxtSpeedUpPrice->SetText(std::to_string(m_ShownPrice));
}

void UIPProductMenu::OnHeadFinished(int /*itemId*/, NormalFactory::Delivery delivery) {
    // The shelf still shows the state before this delivery, so its first empty place is the one
    // the new product takes. After the refresh it would be the next one.
    if (delivery == NormalFactory::Delivery::Shelf) RefreshFinishBoxList(m_Shelf->FirstEmptyPlace());
    ProductBoxFinish();
    if (GuideMgrPart2::pGuideProgress == PART_2_17) {
        NetCodeMgr::instance().BeginUploadEvent("guide", kGuideEventFinishedProduct);
        GuideMgrPart2::GuideNpcTalk18.Raise();
    }
    // The question was about the head that has just finished. The flag is cleared before the
    // dialog hides, so that a late yes does nothing in OnAskSpeedComplete.
    m_IfBreakAskSpeed = false;
    const Ref<UIPageCore> question = std::exchange(m_ConfirmPage, nullptr);
    if (question && question->pVisible()) question->AnimationHide();
}

void UIPProductMenu::ProductBoxFinish() {
    SetBuyFinishBtnVisible(false, true);
    // The queue has already moved on here, so IsBusy speaks of the next product, whose icon
    // follows after the delay below.
    SetWorking(m_NormalFactory->IsBusy());
    m_ProductItemIcon->node().SetActive(false);
    m_ProductReveal.Stop();
    m_ProductReveal = Start(CorShowHeadProduct(kNextProductDelay));
    // The finished box is at the front only until MoveBoxesUp rotates the list, so its cue has to
    // come first.
    boxUIList.front()->SetIconBG(ProductBoxUnit::Cue::Finished);

    // Products finish faster than boxes move when time in the background is caught up.
    const bool beltIsBehind =
        m_BeltStart.Running() || std::ranges::any_of(boxUIList, [](const auto& box) { return box->p_IfMoving(); });
    // Rebuilding puts the boxes straight into their places and gives up the motion that was under
    // way.
    beltIsBehind ? RefreshBoxList() : MoveBoxesUp();
}

// The head goes to the end and the others move up: A, B, C becomes B, C, A, with A now rank 2. The
// list must hold at least one box. Ranks are renewed before any box moves, since a box rides to
// the place of its rank.
void UIPProductMenu::MoveBoxesUp() {
    std::ranges::rotate(boxUIList, boxUIList.begin() + 1);
    for (int rank = 0; rank < pBoxCount(); ++rank) boxUIList[rank]->p_CurProRank = rank;
    boxUIList.back()->BeginMoving_UpDown();
    GameConfig::PlayGameSound(GameConfig::GetProductBoxMoveSound());
    // In an idle factory the boxes stand one place further back. The old rank 1 is at place 1,
    // which is just where the new rank 0 rests, so nothing has to ride.
    if (!m_NormalFactory->IsBusy()) return;
    for (const auto& box : boxUIList) box->BeginMovingLeftAll(true);
}

void UIPProductMenu::SetWorking(bool working) {
    m_Machine->SetWorking(working);
    const Ref<Node> icon = m_ProductItemIcon->NodeRef();
    if (!working) {
        m_ItemIconTween.Kill();
        icon->SetLocalScale(1);
    } else if (!m_ItemIconTween.Active()) {
        m_ItemIconTween = ProductMachine::Pulse(icon, kIconPulse);
    }
}

void UIPProductMenu::ShowHeadProduct() {
    const bool busy = m_NormalFactory->IsBusy();
    // An idle factory has no head to take a sprite from, so the old one stays on the hidden icon.
    if (busy) m_ProductItemIcon->SetSprite(ItemConfigMgr::GetIcon(m_NormalFactory->pProduceArr()[0].m_ItemId));
    m_ProductItemIcon->node().SetActive(busy);
    SetWorking(busy);
}

Sequence UIPProductMenu::CorShowHeadProduct(float delay) {
    co_await Seconds{delay};
    // The page may have been closed during the wait. The head is read only now, so the icon shows
    // what is being made at this moment.
    if (pVisible()) ShowHeadProduct();
}

void UIPProductMenu::SetBuyFinishBtnVisible(bool visible, bool isShowTween) {
    const Ref<Node> frame = m_BtnBuyFinish->Parent();
    m_BtnBuyFinish->SetActive(visible);
    m_ProductTime->node().SetActive(visible);
    // A fade-out still waiting to end would otherwise switch off a frame that has just been shown
    // again.
    m_FrameHide.Stop();
    if (visible) {
        frame->SetActive(true);
        if (isShowTween) UIButtonFade::FadeIn(frame, kFrameFadeTime);
        if (GuideMgrPart2::pGuideProgress == PART_2_16) m_BtnBuyFinish->GetOrAdd<UITweenBreath>()->Play();
    } else if (isShowTween && frame->ActiveSelf()) {
        m_FrameHide = Start(CorHideFinishFrame());
    } else {
        frame->SetActive(false);
    }
}

Sequence UIPProductMenu::CorHideFinishFrame() {
    UIButtonFade::FadeOut(m_BtnBuyFinish->Parent(), kFrameFadeTime);
    // Waits exactly as long as the fade, so the frame is not switched off while it can still be
    // seen.
    co_await Seconds{kFrameFadeTime};
    m_BtnBuyFinish->Parent()->SetActive(false);
}

}  // namespace tamwick
