/*
 * Shows each stall as a small live scene, with a model and a camera far from the town and the
 * camera's picture drawn in the cell. DoInit builds the scene once; SetIcon then reads the slot's
 * state from the producer and hands it to Act, which picks the animation. The subclasses supply
 * the model, the camera's offset and the triggers, while the base class owns the scene and takes
 * it down.
 */
#include "features/production/animals/slot_cell.h"

#include "engine/anim/animator.h"
#include "engine/base/random.h"
#include "engine/scene/templates.h"
#include "engine/world/camera.h"
#include "features/hud/uip_main_game_menu.h"
#include "foundation/game_config.h"
#include "guide_state/guide_mgr.h"
#include "items/item_config.h"
#include "town/building/building.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

constexpr Vec2i kPictureSize{200, 260};
// Distance between neighbouring studios along z. The camera stands about 11 units from the model,
// where a view of 5 degrees spans roughly 1 unit, so a pitch of 3 keeps the next animal out of the
// picture.
constexpr float kStudioPitch = 3;
constexpr Vec3 kCameraPos{-213.9f, -3.4f, 0};
constexpr Vec3 kCameraTurn{4.81f, 90, 0};
constexpr float kFieldOfView = 5;
constexpr float kFarClip = 22;
constexpr float kProductFadeTime = 0.5f;
constexpr float kTextRaise = 80;

float PreviewScale(std::string_view animal) {
    if (animal == "chicken") return 1.25f;
    if (animal == "pig") return 0.9f;
    if (animal == "rabbit") return 1.3f;
    return animal == "sheep" ? 1 : 0.8f;
}

Ref<Node> CreateFood(const Ref<Node>& animal, bool isChicken) {
    const Ref<Node> food = Templates::Instantiate(isChicken ? "animals/forage2" : "animals/forage", animal);
    if (!food) return {};
    if (isChicken) {
        food->SetLocalScale({10, 8, 10});
        food->SetLocalPosition({0, 0, 0.118f});
    } else {
        // Dividing by the animal's own scale gives the food the same size beside each animal: at
        // 0.8 the local 16.25 comes out as 13 again. The animal must therefore be scaled before
        // this runs.
        food->SetLocalScale(Vec3(13, 13, 11) / animal->LocalScale());
        food->SetLocalPosition({-0.06f, 0.05f, 0.513f});
        food->SetLocalEuler({0, 90, 0});
    }
    return food;
}

}  // namespace

void SlotCell::DoInit(int boxIdx, Ref<SlotProducer> producer) {
    m_BoxIdx = boxIdx;
    m_Producer = producer;
    m_ImgProductIcon = Child<Image>("ProductIcon");
    m_ImgProductIcon->SetCrossFadeAlpha(0);

    // Slot 2 starts at z = 6. Camera and model both add their offsets to this, so they move
    // together.
    const float studioZ = kStudioPitch * static_cast<float>(boxIdx);
    m_RenderTexture = RenderTextureCtrl::CreateRenderTexture(kPictureSize.x, kPictureSize.y,
                                                             kCameraPos + Vec3(0, 0, studioZ + CameraZ()), kCameraTurn);
    m_RenderTexture->camera->fieldOfView = kFieldOfView;
    m_RenderTexture->camera->farClip = kFarClip;
    Child<RawImage>("RawImage")->SetTexture(m_RenderTexture->rt);

    m_ObjBreed = CreateModel(producer->pBuilding()->pConfig(), studioZ);
    if (m_ObjBreed) m_ObjBreed->SetName(fmt::format("animal_{}", boxIdx + 1));
    // Comes last, since Act needs the model, and the icon must already be hidden to fade in.
    SetIcon();
}

void SlotCell::OnComponentDestroy() {
    // The model is made without a parent, so it would outlive the cell if it were not destroyed
    // here.
    DestroyAndForget(m_ObjBreed);
    if (m_RenderTexture) RenderTextureCtrl::DestroyRenderTexture(m_RenderTexture->rt);
}

void SlotCell::SetIcon() {
    const ESlotState state = m_Producer->StateOf(m_BoxIdx);
    Act(state);
    const bool ready = state == ESlotState::Ready;
    // Once the goods are gone the old sprite stays, so that it can still be seen fading out.
    if (ready) m_ImgProductIcon->SetSprite(ItemConfigMgr::GetIcon(m_Producer->pStorageArr()[m_BoxIdx].m_ItemId));
    m_ImgProductIcon->CrossFadeTo(ready ? 1 : 0, kProductFadeTime, true);
}

// The cell gets its place only in the next layout pass, so the greeting waits a frame.
void SlotCell::SetIcon_Unlock(std::string_view textPrefix) {
    if (GuideMgr::pWasBeginGuide) return;
    const std::string key = fmt::format("{}{}", textPrefix, Random::Range(1, 3));
    GameConfig::DelayFramesDo(1, {this, [this, key] { Say(key); }});
}

void SlotCell::SetIcon_Hungry() {
    if (!m_HungryTip) m_HungryTip = Say("Hungry.Text");
}

Ref<Node> SlotCell::Say(std::string_view textKey) const {
    return Hud().CreateTipsTextUI(node().Position(), GameConfig::GetString(textKey), 0, kTextRaise);
}

void SlotCell::PlayAnimation(std::string_view trigger) const {
    if (const auto animator = m_ObjBreed ? m_ObjBreed->GetInChildren<Animator>() : nullptr)
        animator->SetTrigger(trigger);
}

Ref<Node> UIBreedUnit::CreateModel(const BuildingConfigUnit& row, float studioZ) {
    const Ref<Node> animal = Templates::Instantiate("animals/" + row.m_Animal_Res, Vec3(-203, -4.65f, studioZ + 0.33f));
    if (!animal) return {};
    animal->SetLocalScale(PreviewScale(row.m_Animal_Res));
    animal->SetLocalEuler({6, -70, 0.7f});
    m_ObjFeedGrass = CreateFood(animal, row.m_Animal_Res == "chicken");
    return animal;
}

void UIBreedUnit::Act(ESlotState state) {
    const bool eats = state == ESlotState::Producing;
    PlayAnimation(eats ? "eat" : state == ESlotState::Ready ? "rest" : "idle");
    if (m_ObjFeedGrass) m_ObjFeedGrass->SetActive(eats);
}

Ref<Node> UIHiveUnit::CreateModel(const BuildingConfigUnit&, float studioZ) {
    const Ref<Node> hive = Templates::Instantiate("animals/hive", Vec3(-203.5f, -4.65f, studioZ + 0.3f));
    if (!hive) return {};
    hive->SetLocalScale(2.9f);
    hive->SetLocalEuler({0, -76, 0});
    return hive;
}

void UIHiveUnit::Act(ESlotState state) {
    // A hive has no food to show, and it waits with walk where the animals use idle.
    PlayAnimation(state == ESlotState::Producing ? "eat" : state == ESlotState::Ready ? "rest" : "walk");
}

}  // namespace tamwick
