/*
 * Replays the drags that the opening tutorial teaches, over the live game. A public Play call
 * hands a Demo to Play, which runs CorDemonstrate on that demonstration's own handle. In every
 * round the loop asks the demo for its way, a list of points in this page's local space, and leads
 * the hand along it. A way comes back with fewer than two points when its target is not there, and
 * the loop then waits and asks again. The demonstrations share one finger, one dragged icon and
 * one white circle, which also serves as the resting ring on the strip.
 */
#include "guides/pages/uip_guide_part1.h"

#include <algorithm>

#include "engine/canvas/canvas.h"
#include "features/production/animals/uip_breed_menu.h"
#include "features/production/factory/product_menu.h"
#include "features/production/plants/farmland.h"
#include "town/building_mgr.h"
#include "town/town_helpers.h"
#include "ui/page/seen.h"
#include "ui/tween/tweener_base.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

constexpr float kHandAlpha = 0.7f;
constexpr size_t kFields = 6, kStalls = 3;
constexpr Vec3 kFieldMiddle{TILE_WIDTH / 2, 0, TILE_WIDTH / 2};
constexpr Vec3 kTreeCrown{0, 1.5f, 0};
// The ring that stays round the strip's entry, against the plate it rings: its stroke lies on the plate's rim, and
// reaches no further out than a few units, where the entry's name begins.
constexpr float kRingOverPlate = 1.12f;
// A ripple on the strip's entry, as a demonstration's press begins there, grows to no more than that ring.
constexpr float kRippleOverPlate = 0.95f;

}  // namespace

void UIPGuidePart1::OnCreateChild() {
    pImgArrow = Child("ImgArrow");
    pNpcTalkParent = Child("NpcTalk");
    pRectNPC = Child("NpcTalk/ImgNPCBg");
    pRectContain = Child("NpcTalk/contain");
    pTexTalk = Child<Text>("NpcTalk/contain/Text");
    pImgTriangle = Child("NpcTalk/contain/Triangle");
    pWhiteRound = Child("imgWhiteRound");
    // Read before anything resizes the circle: the resting ring and the demonstrations that carry
    // an item both overwrite its size, and a bare swipe needs this one back.
    m_RippleSize = pWhiteRound->Rect().Size();
    pRectStrip = Child("Strip");
    m_ImgFinger = Child<Image>("ImgFinger");
    m_ImgDragIcon = Child<Image>("ImgSeedIcon");
    pNpcTalkParent->SetActive(false);
    MarkAsNotice(*pNpcTalkParent);
    HideHand();
    RefreshUI();
}

void UIPGuidePart1::RefreshUI() {
    for (const Ref<Node>& widget : {pImgArrow, pWhiteRound, pImgTriangle}) widget->SetActive(false);
}

void UIPGuidePart1::PlayShowArrow(bool show) const { PlayTween::Play(pImgArrow, "PlayShowArrow", show); }

void UIPGuidePart1::ShowWhiteRoundOnStrip() const {
    // At rest, whatever a ripple before left of its growing and fading.
    for (const Ref<UITweenerBase>& tween : pWhiteRound->GetAll<UITweenerBase>()) tween->SetEnabled(false);
    pWhiteRound->SetLocalScale(1);
    if (const Ref<Image> ring = pWhiteRound->Get<Image>()) ring->SetAlpha(1);
    // A plate 100 units wide gets a ring of 112, so it stands 6 units out on either side once
    // centred.
    pWhiteRound->Rect().SetSize(pRectStrip->Rect().Size() * kRingOverPlate);
    Place(pWhiteRound, OverWidget(pRectStrip));
    pWhiteRound->SetActive(true);
}

void UIPGuidePart1::PlaySowInMap(GUIDE_ACTION action) {
    // SOW drags wheat over the fields that hold no crop; any other action drags the harvest item
    // over those that hold wheat.
    const bool sows = action == GUIDE_ACTION::SOW;
    const int cropNow = sows ? ItemId::None : ItemId::Wheat;
    Play(m_CorFarmSow,
         {sows ? ItemId::Wheat : ItemId::Harvest, 1.5f, [=, this] { return FromStrip(OverFields(cropNow)); }});
}

void UIPGuidePart1::PlayBreedInMap() {
    Play(m_CorPlayBreed, {ItemId::ChickenFeed, 2, [this] { return FromStrip(OverStalls()); }});
}

void UIPGuidePart1::PlayCollectMilkInMap() {
    // With no item there is nothing to fetch from the strip, so the swipe begins on the first
    // stall.
    Play(m_CorPlayColletMilk, {ItemId::None, 2, [this] { return OverStalls(); }});
}

void UIPGuidePart1::PlayProductInMap() {
    const auto way = [this] {
        const auto menu = UISystem::GetVisibleUIPage<UIPProductMenu>();
        return menu ? FromStrip({OverWidget(menu->pRectTipsNode())}) : Points{};
    };
    Play(m_CorPlayProduct, {ItemId::Bread, 1.2f, way});
}

void UIPGuidePart1::PlayHarvestAppleInMap(const Ref<Node>& tree) {
    // The crown's place in the town is fixed here, but it is projected to the screen anew for each
    // round, so the hand still finds the tree after the camera has moved.
    const Vec3 crown = tree->Position() + kTreeCrown;
    Play(m_CorPlayHarvestApple, {ItemId::Basket, 1.2f, [=, this] { return FromStrip({OverTown(crown)}); }});
}

void UIPGuidePart1::Play(SequenceHandle& loop, Demo demo) {
    // Only this demonstration's own handle is checked. Another one still running would move the
    // same hand, so callers stop it first.
    if (loop.Running()) return;
    HideHand();
    pWhiteRound->SetActive(false);
    loop = Start(CorDemonstrate(std::move(demo)));
}

void UIPGuidePart1::Stop(const SequenceHandle& loop) {
    // Stopping a loop that does not run must leave the widgets alone: the hand may belong to
    // another demonstration, and the circle may be the resting ring.
    if (!loop.Running()) return;
    loop.Stop();
    HideHand();
    pWhiteRound->SetActive(false);
}

void UIPGuidePart1::HideHand() const {
    m_ImgFinger->node().SetActive(false);
    m_ImgDragIcon->node().SetActive(false);
}

Sequence UIPGuidePart1::CorDemonstrate(Demo demo) {
    const bool carries = demo.itemId != ItemId::None;
    if (carries) m_ImgDragIcon->SetSprite(GameConfig::GetSprite(fmt::format("icon_item_{}", demo.itemId)));
    const auto moveHand = [this](Vec2 place) {
        Place(m_ImgDragIcon->NodeRef(), place);
        Place(m_ImgFinger->NodeRef(), place);
    };
    const auto fadeHand = [this](float faded) {
        m_ImgDragIcon->SetAlpha(kHandAlpha * (1 - faded));
        m_ImgFinger->SetAlpha(kHandAlpha * (1 - faded));
    };

    // A round takes 2.65 seconds besides the drag itself, so sowing, with its 1.5, repeats about
    // every 4.15 seconds.
    while (true) {
        // This wait stays ahead of the check below. A round that is skipped comes back through it,
        // and without it the loop would spin inside one frame.
        co_await Seconds{1};
        Points way = demo.way();
        // With no field selected or the breed menu closed, the strip's point is all there is, and
        // that makes no drag.
        if (way.size() < 2) continue;
        const Track track(std::move(way));

        // The round before left the hand faded out, so its alpha goes back to 0.7 before it is
        // shown.
        fadeHand(0);
        moveHand(track[0]);
        PressFinger(m_ImgFinger, false);
        m_ImgFinger->node().SetActive(true);
        m_ImgDragIcon->node().SetActive(carries);
        Place(pWhiteRound, track[0]);
        pWhiteRound->Rect().SetSize(carries ? pRectStrip->Rect().Size() * kRippleOverPlate : m_RippleSize);
        pWhiteRound->SetActive(true);
        PlayTween::Replay(pWhiteRound, "playWhiteRound");
        co_await Seconds{0.2f};
        PressFinger(m_ImgFinger, true);
        co_await Seconds{0.3f};
        co_await CorOver(demo.seconds, [&](float t) { moveHand(track.At(t).place); });
        co_await Seconds{0.1f};
        PressFinger(m_ImgFinger, false);
        co_await Seconds{0.15f};
        co_await CorOver(0.8f, fadeHand);
        HideHand();
        co_await Seconds{0.1f};
    }
}

Vec2 UIPGuidePart1::OverWidget(const Ref<Node>& widget) const {
    return Canvases::ScreenToLocal(NodeRef(), Canvases::ScreenRect(widget).Center());
}

Vec2 UIPGuidePart1::OverTown(Vec3 point) const {
    return Canvases::ScreenToLocal(NodeRef(), GameConfig::WorldToScreenPos(point));
}

// An empty rest still gives the strip's point, which alone is too short a way for a round.
UIPGuidePart1::Points UIPGuidePart1::FromStrip(Points rest) const {
    rest.insert(rest.begin(), OverWidget(pRectStrip));
    return rest;
}

// A stroke must begin on the selected field. From there it goes on to the nearest that is still to do.
UIPGuidePart1::Points UIPGuidePart1::OverFields(int cropId) const {
    const Ref<Building> selected = BuildingMgr::instance().pBuildingSelect();
    if (!selected) return {};
    std::vector<Vec3> toDo;
    for (const Ref<Farmland>& field :
         BuildingMgr::instance().GetBuildingListByConfigId<Farmland>(BuildingId::Farmland)) {
        // The selected field is left out because the stroke already starts there; kept in, it
        // would be its own nearest neighbour.
        if (field->pCropId() == cropId && field->pBuilding() != selected) toDo.push_back(field->node().Position());
    }

    Vec3 at = selected->node().Position();
    Points points{OverTown(at + kFieldMiddle)};
    // Each step goes to the nearest field from the last one, measured in the town. From 0, with
    // fields at 3, 6 and -4, the way runs 0, 3, 6, -4. The selected field counts towards the six,
    // so at most five others follow.
    while (!toDo.empty() && points.size() < kFields) {
        const auto nearest = std::ranges::min_element(toDo, {}, [at](Vec3 field) { return glm::distance(at, field); });
        // Copied before the erase, which makes the iterator invalid.
        at = *nearest;
        toDo.erase(nearest);
        points.push_back(OverTown(at + kFieldMiddle));
    }
    return points;
}

UIPGuidePart1::Points UIPGuidePart1::OverStalls() const {
    Points points;
    const auto menu = UISystem::GetVisibleUIPage<UIPBreedMenu>();
    // With fewer than three stalls there is no way at all, rather than a shorter one.
    if (!menu || menu->pBoxUIList().size() < kStalls) return points;
    for (size_t i = 0; i < kStalls; ++i) points.push_back(OverWidget(menu->pBoxUIList()[i]->NodeRef()));
    return points;
}

}  // namespace tamwick
