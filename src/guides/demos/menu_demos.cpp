/*
 * Plays two looping lessons, feeding hens and loading a machine, with live models filmed into
 * textures on the page. Each page builds its models and cameras in OnCreateChild and must destroy
 * them itself, as they do not hang under the page. The base class repeats CorPlay and calls
 * CorOnReach as the dragged picture passes an anchor; that is where the models are made to answer
 * the hand. Closing a page moves the tutorial on, but only from the steps that the lesson belongs
 * to.
 */
#include "guides/demos/menu_demos.h"

#include "engine/anim/animator.h"
#include "engine/scene/templates.h"
#include "engine/world/camera.h"
#include "features/production/factory/product_box_unit.h"
#include "features/production/factory/product_machine.h"
#include "foundation/game_constants.h"
#include "fx/effects/fade_game_object.h"
#include "guides/tutorial/first_session.h"
#include "items/item_config.h"
#include "town/building/building_config.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

constexpr Vec3 kCameraTurn{4.81f, 90, 0};

constexpr Vec3 kStallCamera{-213.9f, -203.4f, 0.33f}, kStallAnimal{-203, -204.65f, 0.33f};
constexpr Vec3 kStallPitch{0, 0, 3};

constexpr Vec3 kMachineCamera{-213.32f, -202.85f, -0.5f}, kMachinePlace{-204, -205.72f, -8.06f};
// Places along the belt.
constexpr float kBeltX = 0.7f, kDropHeight = 2;
// The entries of box_TargetPosX serve as z here, since the belt runs along the machine's local z
// axis.
constexpr float kLeavingZ = GameConfig::box_TargetPosX[0], kFillingZ = GameConfig::box_TargetPosX[1],
                kArrivingZ = GameConfig::box_TargetPosX[2];

}  // namespace

void UIPGuideFeedPlay::Stall::Trigger(std::string_view name) const {
    animal->GetInChildren<Animator>()->SetTrigger(name);
}

void UIPGuideFeedPlay::OnCreateChild() {
    DemoPage::OnCreateChild();
    for (int i = 0; i < kStalls; ++i) {
        Stall& stall = m_Stalls[i];
        // Camera and hen are shifted together, so each view frames its own hen: the hens stand at
        // z 0.33, 3.33 and 6.33.
        const Vec3 shift = kStallPitch * static_cast<float>(i);
        stall.view = RenderTextureCtrl::CreateRenderTexture(200, 260, kStallCamera + shift, kCameraTurn);
        stall.view->camera->fieldOfView = 5;
        Child<RawImage>(fmt::format("ImgBg/UIBreedUnit_{}/RawImage", i + 1))->SetTexture(stall.view->rt);

        stall.animal = Templates::Instantiate("animals/chicken", kStallAnimal + shift, Math::Euler({6, -70, 0.7f}));
        stall.animal->SetName(fmt::format("animal_{}", i + 1));
        stall.animal->SetLocalScale(1.25f);
        stall.Trigger("idle");

        stall.forage = Templates::Instantiate("animals/forage2", stall.animal);
        stall.forage->SetLocalScale({10, 8, 10});
        stall.forage->SetLocalPosition({0.014f, 0, 0.198f});
        stall.forage->SetActive(false);
    }
}

void UIPGuideFeedPlay::OnComponentDestroy() {
    // A view can still be null if the page goes before its stalls were built. The forage was
    // created under its hen and needs no call of its own.
    for (Stall& stall : m_Stalls) {
        if (stall.view) RenderTextureCtrl::DestroyRenderTexture(stall.view->rt);
        DestroyAndForget(stall.animal);
    }
}

void UIPGuideFeedPlay::ShowFeedLeft(int count) const {
    Child<Text>("ImgBg/ImgSeedIcon/Image/Text")->SetText(std::to_string(count));
}

Sequence UIPGuideFeedPlay::CorPlay() {
    const Ref<Node> feed = m_ImgItem->NodeRef();
    ShowFeedLeft(kStalls);
    co_await Seconds{Beats(0.8f)};
    for (const Stall& stall : m_Stalls) {
        stall.Trigger("idle");
        // Clears away what the last round left. The fade takes 0.14 s and the hand sets off well
        // after that, so the late SetActive(false) cannot hide forage that a new round has just
        // shown.
        FadeGameObject::FadeOut(stall.forage, Beats(0.2f), 0, RenderQueue::Transparent, false,
                                {this, [forage = stall.forage] { forage->SetActive(false); }});
    }
    feed->SetActive(true);
    PlayTween::Replay(feed, "IconShowOrHide");
    co_await Seconds{Beats(0.5f)};
    co_await CorReachForItem();
    co_await CorPick(Beats(0.12f), Beats(0.08f), Beats(0.08f));
    co_await CorDrag(Beats(2));
    co_await CorLetGo();
    PlayTween::Play(feed, "IconShowOrHide", false);
    // Gives the icon time to play out; PutItemBack hides it at once.
    co_await Seconds{Beats(0.8f)};
    PutItemBack();
    co_await Seconds{Beats(0.3f)};
}

Sequence UIPGuideFeedPlay::CorOnReach(int anchor) {
    // Anchors count from 1 and stalls from 0: at anchor 1 the first hen eats and the label drops
    // from 3 to 2, at anchor 3 it shows 0. Nothing is awaited, so the drag does not pause.
    const Stall& stall = m_Stalls.at(anchor - 1);
    ShowFeedLeft(kStalls - anchor);
    stall.Trigger("eat");
    stall.forage->SetActive(true);
    FadeGameObject::FadeIn(stall.forage, 0.2f);
    co_return;
}

void UIPGuideFeedPlay::OnClosed() {
    const GUIDE_PART_1_ID step = GuideMgrPart1::pGuideProgress;
    // At any other step the page closes without touching the tutorial.
    if (step == PART_1_8 || step == PART_1_9) GuideMgrPart1::GuideNpcTalk9();
}

void UIPGuideProducePlay::OnCreateChild() {
    DemoPage::OnCreateChild();
    m_RenderTexture = RenderTextureCtrl::CreateRenderTexture(960, 400, kMachineCamera, kCameraTurn);
    m_RenderTexture->camera->farClip = 100;
    m_RenderTexture->camera->fieldOfView = 17;
    Child<RawImage>("ImgBg/RawImage")->SetTexture(m_RenderTexture->rt);

    // The bread it shows is baked in the bakery's own room.
    m_Machine = ProductMachine::Create(*BuildingConfigMgr::GetBuildingConfigUnit(BuildingId::XianBingFactory, 1),
                                       kMachinePlace);
    // The box is a child of the machine, so its positions are local to the machine and it is
    // destroyed along with it.
    m_ObBox = Templates::Instantiate("ProductBox2", m_Machine->NodeRef());
    m_ObBox->SetName("product_box");
    m_ObBox->SetLocalPosition({kBeltX, GameConfig::box_TargetPosY, kFillingZ});
    m_ObBoxCover = m_ObBox->Child("ProductBox2-0");
    m_ObBoxCover->SetActive(false);
    m_ItemIcon = ProductBoxUnit::CreateBoxIcon(m_ObBox, ItemConfigMgr::GetIcon(ItemId::Bread));
    ShowProduct(false);
}

void UIPGuideProducePlay::OnComponentDestroy() {
    if (m_RenderTexture) RenderTextureCtrl::DestroyRenderTexture(m_RenderTexture->rt);
    if (m_Machine) m_Machine->node().Destroy();
}

void UIPGuideProducePlay::ShowProduct(bool shown) const {
    // The icon on the page and the one on the model's box are switched together.
    Child("ImgBg/BoxItem/Icon")->SetActive(shown);
    m_ItemIcon->SetActive(shown);
}

Sequence UIPGuideProducePlay::CorPlay() {
    co_await Seconds{Beats(0.8f)};
    m_ImgItem->node().SetActive(true);
    co_await CorOver(Beats(0.5f), [this](float t) { m_ImgItem->SetAlpha(t); });
    co_await CorReachForItem();
    co_await CorPick(Beats(0.12f), Beats(0.08f), 0.08f);
    co_await CorDrag(Beats(1.5f));
    co_await Seconds{Beats(0.5f)};
    PutItemBack();
}

Sequence UIPGuideProducePlay::CorOnReach(int anchor) {
    constexpr int kSlowsDown = 1, kOverMachine = 2;
    // Lasts for the rest of this drag; CorDrag sets the speed back to 1 when the next one starts.
    if (anchor == kSlowsDown) m_DragSpeed = 0.5f;
    if (anchor != kOverMachine) co_return;
    PressFinger(m_ImgFinger, false);
    // Started and not awaited, so that the hand moves on while the wheat falls and the box rides.
    Start(CorDropRawMaterialsPlay());
    ShowProduct(true);
    co_await Seconds{Beats(0.08f)};
    // From here the hand travels on alone. The drag keeps placing the hidden item until
    // PutItemBack resets it.
    m_ImgItem->node().SetActive(false);
}

Sequence UIPGuideProducePlay::CorDropRawMaterialsPlay() {
    // The drops start after 0.24, 0.48 and 0.72 s and overlap, as one takes 0.56 s. The box sets
    // off at 0.96 s.
    for (int dropped = 0; dropped < 3; ++dropped) {
        co_await Seconds{Beats(0.3f)};
        Start(CorDrop());
    }
    co_await Seconds{Beats(0.3f)};
    co_await CorBoxMovePlay();
}

// The wheat falls out of the mask, and so seems to land in the box.
Sequence UIPGuideProducePlay::CorDrop() {
    const Ref<Node> model = Child("ImgBg/RawImage/Mask/Feed");
    const Ref<Node> wheat = model->Clone(model->Parent());
    wheat->SetActive(true);
    co_await CorOver(Beats(0.7f), [=](float t) { Place(wheat, {0, Math::Lerp(30.f, -160.f, t)}); });
    wheat->Destroy();
}

void UIPGuideProducePlay::RideTo(float z, float seconds) {
    m_Machine->PlayLine(true);
    // Ends an earlier ride first, so that two tweens never pull the box along z at once.
    m_BoxTween.Kill();
    m_BoxTween = Tween::LocalMove(m_ObBox, Axis::Z, z, seconds).SetEase(Ease::Linear);
    m_BoxTween.OnComplete({this, [this] { m_Machine->PlayLine(false); }});
}

Sequence UIPGuideProducePlay::CorBoxMovePlay() {
    m_ObBoxCover->SetLocalPosition({0, kDropHeight, 0});
    m_ObBoxCover->SetActive(true);
    Tween::LocalMove(m_ObBoxCover, Axis::Y, 0, 0.5f);
    RideTo(kLeavingZ, Beats(1.5f));
    // A little longer than the ride of 1.5 beats, so the box has arrived before it is moved by
    // hand below.
    co_await Seconds{Beats(1.55f)};

    ShowProduct(false);
    m_ObBoxCover->SetActive(false);
    // The same box now plays the next, empty one and falls in at the far end of the belt.
    m_ObBox->SetLocalPosition({kBeltX, kDropHeight, kArrivingZ});
    Tween::LocalMove(m_ObBox, Axis::Y, GameConfig::box_TargetPosY, 0.6f);
    // This wait is 0.48 s and the fall 0.6 s, so the ride begins just before the box has landed.
    // The two tweens work on different axes and do not disturb each other.
    co_await Seconds{Beats(0.6f)};
    RideTo(kFillingZ, Beats(1));
}

void UIPGuideProducePlay::OnClosed() {
    const GUIDE_PART_2_ID step = GuideMgrPart2::pGuideProgress;
    if (step == PART_2_14 || step == PART_2_15) GuideMgrPart2::GuideNpcTalk15();
}

}  // namespace tamwick
