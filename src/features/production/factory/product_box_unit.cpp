/*
 * Moves one box of the product page, a belt box or a smelter cart, to match its rank in the
 * factory's queue. When the queue advances, boxes slide to the place of their new rank, while the
 * emptied one, now ranked last, is lifted, shifted to the back and dropped. The movements are
 * chains of tweens in which each completion starts the next step, and m_IfMoving stays set
 * throughout so that a slide cannot cut in. Ranks are set from outside and must be right before a
 * movement begins.
 */
#include "features/production/factory/product_box_unit.h"

#include "engine/anim/clip_player.h"
#include "engine/base/time.h"
#include "engine/scene/templates.h"
#include "engine/world/sprite_renderer.h"
#include "features/production/factory/product_menu.h"
#include "foundation/game_helpers.h"
#include "fx/audio/game_sounds.h"
#include "guide_state/tutorial.h"
#include "items/item_config.h"
#include "town/building/building_config.h"

namespace tamwick {
namespace {

constexpr float kBeltX = 0.7f, kBeltY = 0.82f;
constexpr float kLiftedY = 4;
constexpr float kSlideTime = 1.15f;
constexpr float kLiftTime = 0.5f, kShiftTime = 0.1f;
constexpr float kNewBoxFallTime = 1;
constexpr float kCoverOpenY = 2, kCoverTime = 0.5f;

constexpr Vec3 kCartIconPosition{-0.2f, 0.23f, -0.017f};
constexpr float kCartIconScale = 0.9f;
constexpr int kCartWheels = 4;

constexpr Vec3 kInputFrom{0.5f, 1.5f, 0}, kInputTo{0.5f, 0, 0};
constexpr float kInputScale = 1.4f, kInputFallTime = 0.7f;

}  // namespace

Ref<ProductBoxUnit> ProductBoxUnit::DoInit(int idx, int goodsId, const Ref<UIPProductMenu>& ui) {
    const bool cart = ui->IsSmelter();
    const Ref<Node> object = Templates::Instantiate(cart ? "ProductBG_yelianbox" : "Productbox2", ui->pGoProductBG());
    object->SetName(fmt::format("product_box_{}", idx + 1));

    const auto box = object->Add<ProductBoxUnit>();
    // PlaceZ below reads the factory through the page, so this has to be set first.
    box->m_UIProMenu = ui;
    box->p_CurProRank = idx;
    box->p_GoodsId = goodsId;
    box->m_ObBoxCover = object->Child(cart ? "ProductBG_yelian-0" : "ProductBox2-0");
    box->m_ItemIcon = CreateBoxIcon(object, nullptr, &ui->pNormalFactory()->Row());
    // Stands one place behind its rank, which is where boxes rest while the factory is idle.
    object->SetLocalPosition({kBeltX, kBeltY, box->PlaceZ(idx + 1)});

    const bool full = goodsId != ItemId::None;
    if (full) box->SetIcon(goodsId);
    box->SetIconVisible(full);
    box->m_ObBoxCover->SetActive(full);
    return box;
}

// Returns the inner icon, not its holder; a caller that wants to move or scale the whole has to
// take the parent. Only a smelting row shifts the holder to fit a cart.
Ref<Node> ProductBoxUnit::CreateBoxIcon(const Ref<Node>& box, const Sprite* sprite, const BuildingConfigUnit* row) {
    const Ref<Node> holder = Templates::Instantiate("BoxItemIcon", box);
    if (row && row->m_Type == EBuildingConfigType::Smelting) {
        holder->SetLocalPosition(kCartIconPosition);
        holder->SetLocalScale(kCartIconScale);
    }
    SetItemIcon(holder->Child(0), sprite);
    return holder->Child(0);
}

void ProductBoxUnit::SetItemIcon(const Ref<Node>& icon, const Sprite* sprite) {
    icon->Get<SpriteRenderer>()->SetSprite(sprite);
}

void ProductBoxUnit::SetIcon(int itemId) { SetItemIcon(m_ItemIcon, ItemConfigMgr::GetIcon(itemId)); }

void ProductBoxUnit::SetIconVisible(bool visible) { m_ItemIcon->SetActive(visible); }

void ProductBoxUnit::SetIconBG(Cue cue) const {
    // Finishing ends the working sound; the other cues start it, and arrival adds the lever before
    // it.
    if (cue == Cue::Finished) {
        GameConfig::StopStartWorkSound();
        GameConfig::PlayGameSound(GameConfig::GetLeverSmelteryUpSound());
        return;
    }
    if (cue == Cue::Arrived) GameConfig::PlayGameSound(GameConfig::GetLeverSmelteryDownSound());
    GameConfig::PlayStartWorkSound();
}

void ProductBoxUnit::OpenBox() {
    MoveCover(0, kCoverOpenY);
    m_BoxCoverTween.OnComplete({this, &ProductBoxUnit::HideCover});
}

void ProductBoxUnit::CloseBox() { MoveCover(kCoverOpenY, 0); }

Sequence ProductBoxUnit::CorCloseBox(float delaySail) {
    co_await Seconds{delaySail};
    // Checked after the wait, because rank and goods may have changed meanwhile. The box at the
    // head stays open.
    if (p_CurProRank != 0 && p_GoodsId != ItemId::None) CloseBox();
}

void ProductBoxUnit::MoveCover(float from, float to) {
    // An earlier move is stopped first, so that two tweens do not pull at the same cover.
    m_BoxCoverTween.Kill();
    m_ObBoxCover->SetLocalPosition({0, from, 0});
    m_ObBoxCover->SetActive(true);
    m_BoxCoverTween = Tween::LocalMove(m_ObBoxCover, Axis::Y, to, kCoverTime);
}

void ProductBoxUnit::HideCover() {
    m_BoxCoverTween.Kill();
    m_ObBoxCover->SetActive(false);
}

float ProductBoxUnit::PlaceZ(int place) const {
    return GameConfig::getProducBoxTargetPosX(m_UIProMenu->pNormalFactory()->Row().m_Type, place);
}

// Place 0 is for the product in the making. While nothing is made, rank 0 rests at place 1 and
// rank 2 at place 3; once the factory is busy they rest at 0 and 2.
float ProductBoxUnit::RestingZ() const {
    return PlaceZ(m_UIProMenu->pNormalFactory()->IsBusy() ? p_CurProRank : p_CurProRank + 1);
}

void ProductBoxUnit::StandInPlace() { node().SetLocalPosition({kBeltX, kBeltY, RestingZ()}); }

void ProductBoxUnit::BeginMovingLeftAll(bool isPlayBoxCoverTween) {
    // A box that is already sliding or in the air keeps its movement.
    if (m_IfMoving) return;
    if (isPlayBoxCoverTween && m_ObBoxCover->ActiveSelf() && p_CurProRank == 0) OpenBox();
    SetRolling(true);
    m_IfMoving = true;
    m_BoxTween.Kill();
    m_BoxTween = Tween::LocalMove(NodeRef(), Axis::Z, PlaceZ(p_CurProRank), kSlideTime);
    m_BoxTween.OnComplete({this, &ProductBoxUnit::OnArrived});
}

void ProductBoxUnit::OnArrived() {
    m_IfMoving = false;
    // Only the head's arrival brings up the finish button, the working sound and the tutorial's
    // next line.
    if (p_CurProRank == 0) {
        m_UIProMenu->SetBuyFinishBtnVisible(true, true);
        SetIconBG(Cue::Arrived);
        if (GuideMgrPart2::pGuideProgress == PART_2_16) GuideMgrPart2::GuideNpcTalk17.Raise();
    }
    SetRolling(false);
}

void ProductBoxUnit::SetRolling(bool rolling) {
    m_UIProMenu->IsSmelter() ? PlayWheel(rolling) : m_UIProMenu->PlayLine(rolling);
}

void ProductBoxUnit::PlayWheel(bool isplay) {
    for (int i = 1; i <= kCartWheels; ++i) {
        node().Child(fmt::format("Wheel_{}", i))->Get<ClipPlayer>()->SetSpeed(isplay ? 1 : 0);
    }
}

void ProductBoxUnit::BeginMoving_UpDown() {
    // Only the last box may be lifted: with four boxes, that is rank 3.
    if (m_UIProMenu->pBoxCount() != p_CurProRank + 1) return;
    HideCover();
    p_GoodsId = ItemId::None;
    m_IfMoving = m_IfUpDownMoving = true;
    m_BoxTween.Kill();
    m_BoxTween = Tween::LocalMove(NodeRef(), Axis::Y, kLiftedY, kLiftTime);
    m_BoxTween.OnComplete({this, &ProductBoxUnit::BeginShiftBack});
}

void ProductBoxUnit::BeginShiftBack() {
    // Goods whose inputs were bought meanwhile may have taken the box in the air.
    SetIconVisible(p_GoodsId != ItemId::None);
    // The resting place is read now and not when the lift began, because the factory may have
    // become busy or idle in between.
    m_BoxTween = Tween::LocalMove(NodeRef(), Axis::Z, RestingZ(), kShiftTime);
    m_BoxTween.OnComplete({this, &ProductBoxUnit::BeginDropBack});
}

void ProductBoxUnit::BeginDropBack() {
    m_BoxTween = Tween::LocalMove(NodeRef(), Axis::Y, kBeltY, kLiftTime);
    // The flags fall only after the last of the three moves, so the box counts as moving for the
    // whole trip.
    m_BoxTween.OnComplete({this, [this] { m_IfMoving = m_IfUpDownMoving = false; }});
}

// Drops a newly unlocked box in behind the previous one. Halfway through the fall, y is halfway
// between 4 and 0.82, at 2.41. The gap is widest behind the cart at the head.
Sequence ProductBoxUnit::CorBeginNewUnlockBoxDowning(Ref<ProductBoxUnit> previous) {
    constexpr float kBoxGap = 1, kCartGap = 1.3f, kFurnaceGap = 1.5f;
    const float gap = !m_UIProMenu->IsSmelter() ? kBoxGap : previous->p_CurProRank == 0 ? kFurnaceGap : kCartGap;

    m_IfMoving = true;
    for (float t = 0; t < kNewBoxFallTime; t += Time::Delta()) {
        const float y = Math::Lerp(kLiftedY, kBeltY, t / kNewBoxFallTime);
        // Follows the previous box each frame, since that one may be sliding during the fall.
        node().SetLocalPosition({kBeltX, y, previous->node().LocalPosition().z - gap});
        co_await NextFrame{};
    }
    // The loop stops before the fall reaches its full length, so the exact place is set here.
    StandInPlace();
    m_IfMoving = false;
}

Sequence ProductBoxUnit::LoadingItemList(int goodsType, float delay) {
    co_await Seconds{delay};
    GameConfig::PlayGameSound(GameConfig::GetFallItemSound());

    // The holder is what falls, so the parent of the returned icon is taken.
    const Ref<Node> input = CreateBoxIcon(NodeRef(), ItemConfigMgr::GetIcon(goodsType))->Parent();
    input->SetName(fmt::format("icon_item_{}", goodsType));
    input->SetLocalScale(kInputScale);
    input->SetLocalPosition(kInputFrom);
    Tween::LocalMove(input, kInputTo, kInputFallTime).SetEase(Ease::Linear);
    // Lives exactly as long as its fall, so the inputs do not pile up in the box.
    input->DestroyAfter(kInputFallTime);
}

}  // namespace tamwick
