#include "guides/tutorial/tutorial_part.h"

#include "engine/world/collider.h"
#include "features/hud/dialogs/level_up_page.h"
#include "features/production/plants/farmland.h"
#include "features/production/strip/ui_item_list.h"
#include "features/social/gifts/gift_mgr.h"
#include "guides/demos/menu_demos.h"
#include "guides/guide_mgr.h"
#include "guides/pages/talk_box.h"
#include "town/building_mgr.h"
#include "town/camera/clear_view.h"
#include "town/map/tilemap_mgr.h"
#include "ui/guide_mask.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

// Passes a signal on to the tutorial page, while there is one.
template <class Method, class... Args>
void ToPage(Signal<Args...>& signal, Method method) {
    signal.Connect(Forever, [method](Args... args) {
        if (const auto page = UISystem::GetUIPage<UIPGuidePart1>()) std::invoke(method, *page, args...);
    });
}

}  // namespace

void TutorialPart::ConnectHints() {
    using namespace GuideHints;
    ToPage(PlaySowInMap, &UIPGuidePart1::PlaySowInMap);
    ToPage(StopSowInMap, &UIPGuidePart1::StopSowInMap);
    ToPage(PlayBreedInMap, &UIPGuidePart1::PlayBreedInMap);
    ToPage(StopBreedInMap, &UIPGuidePart1::StopBreedInMap);
    ToPage(PlayCollectMilkInMap, &UIPGuidePart1::PlayCollectMilkInMap);
    ToPage(StopColletMilkInMap, &UIPGuidePart1::StopColletMilkInMap);
    ToPage(PlayProductInMap, &UIPGuidePart1::PlayProductInMap);
    ToPage(StopProductInMap, &UIPGuidePart1::StopProductInMap);
    ToPage(PlayHarvestAppleInMap, &UIPGuidePart1::PlayHarvestAppleInMap);
    ToPage(StopHarvestApple, &UIPGuidePart1::StopHarvestApple);
    ToPage(PlayShowArrow, &UIPGuidePart1::PlayShowArrow);
    ShowFeedPlayPage.Connect(Forever, [] { UISystem::CreateAndGetUIPage<UIPGuideFeedPlay>()->AnimationShow(); });
    ShowProducePlayPage.Connect(Forever, [] { UISystem::CreateAndGetUIPage<UIPGuideProducePlay>()->AnimationShow(); });
}

void TutorialPart::DoDestroy() {
    GuideMgr::SpeakOf({});
    DestroyAndForget(*m_ClickArea);
    for (const Ref<Node>& piece : m_HiddenTitle) {
        if (piece) piece->SetActive(true);
    }
    GuideComponent::DoDestroy();
}

void TutorialPart::OpenPage() {
    GuideMgr::HideLeftNpcTip();
    GuideMgr::HoldTown();
    GuideMgr::LockMenus(true);
    GiftMgr::instance().HideAllAirballoon();
    m_PageGuideNPC = UISystem::CreateAndGetUIPage<UIPGuidePart1>();
    m_PageGuideNPC->Show();
    ClearPage();
}

void TutorialPart::AwaitLevelUp() {
    ClearPage();
    // If the experience has flown faster than the step, a mask would lie over that page for good.
    if (!UISystem::GetVisibleUIPage<UIPLevelUp>()) Mask();
}

Ref<UIGuideMask> TutorialPart::HoleOver(const Ref<Node>& widget) const {
    const auto mask = UISystem::CreateUIGuideRectMask(widget, 0);
    UISystem::SetOnUIMask(m_PageGuideNPC->NodeRef());
    return mask;
}

void TutorialPart::AwaitTapOn(const Ref<Node>& widget, Action next, float delay) const {
    HoleOver(widget)->SetClickTargetCallback(std::move(next), delay);
}

void TutorialPart::Prompt(std::string_view line, ARROW_GUIDE_POS corner, NPC_CONTAIN_TYPE type) {
    Say(line, corner, type, {});
}

void TutorialPart::Talk(std::string_view line, ARROW_GUIDE_POS corner, NPC_CONTAIN_TYPE type, Action next) {
    Mask();
    m_PageGuideNPC->RefreshUI();
    Say(line, corner, type, {this, [this, next] { Mask()->SetClickMaskCallback(next, 0, true); }});
}

void TutorialPart::Say(std::string_view line, ARROW_GUIDE_POS corner, NPC_CONTAIN_TYPE type, Action onFinish) {
    const bool awaitsTap = static_cast<bool>(onFinish);
    m_CorHideTalk.Stop();
    GuideMgr::SetNpcTalkContain(m_PageGuideNPC, corner);
    GuideMgr::BeginNPCTalk(std::move(onFinish), type, m_PageGuideNPC,
                           GameConfig::GetString(fmt::format("{}{}", m_KeyPrefix, line)), awaitsTap);
}

void TutorialPart::HideTalk() {
    GuideMgr::SpeakOf({});
    m_PageGuideNPC->RefreshUI();
    GuideMgr::StopNPCTalk();
    m_CorHideTalk = Start(CorLaterNpcContainHide());
}

Sequence TutorialPart::CorLaterNpcContainHide() {
    PlayTween::Play(m_PageGuideNPC->pRectContain, "ContainShowOrHide", false);
    co_await Seconds{0.2f};
    PlayTween::Play(m_PageGuideNPC->pRectNPC, "NpcShowOrHide", false);
    GameConfig::PlayGameSound(GameConfig::GetNPCTalkHideSound());
}

void TutorialPart::ClearPage() {
    GuideMgr::SpeakOf({});
    GuideMgr::StopNPCTalk();
    m_PageGuideNPC->RefreshUI();
    m_PageGuideNPC->pNpcTalkParent->SetActive(false);
}

void TutorialPart::HideTitleOf(const Ref<Node>& menu) {
    const Ref<Node> ribbon = menu->FindDeep("Ribbon");
    m_HiddenTitle = {ribbon, ribbon->Parent()->Child("Text")};
    for (const Ref<Node>& piece : m_HiddenTitle) piece->SetActive(false);
}

void TutorialPart::ArrowAt(const Ref<Node>& widget, ARROW_GUIDE_POS side, float across) const {
    GuideMgr::SetArrowPointToTarget(m_PageGuideNPC->pImgArrow, widget, side, across);
    m_PageGuideNPC->PlayShowArrow(true);
    GuideMgr::KeepTalkClear(m_PageGuideNPC);
}

Ref<Node> TutorialPart::StripEntry() const {
    const Ref<Node> entry = UIItemList::instance ? UIItemList::instance->FirstEntry() : nullptr;
    if (!entry || !entry->ActiveInHierarchy()) return m_PageGuideNPC->pRectStrip;
    // Its picture, which takes no tap of its own: the arrow stays above the name below it.
    const Ref<Node> picture = entry->Find("Plate");
    return picture ? picture : entry;
}

// Down onto the building itself, between a little above its middle and high on it: a tap anywhere under the point
// finds the building, and not the ground before it or what stands behind it. The click area, which the talk keeps
// clear of, stands `upOffset` above the building's foot.
void TutorialPart::ArrowOver(const Ref<Building>& building, float upOffset) const {
    constexpr float kNearest = 0.3f, kFarthest = 0.8f;  // of the way from the middle of its box up to its top
    *m_ClickArea = GuideMgr::CreateBuildingClickArea(building, *m_ClickArea, upOffset);
    const Ref<BoxCollider> collider = building->node().GetInChildren<BoxCollider>();
    if (!collider) return ArrowAt(*m_ClickArea, TOP);
    const Bounds box = collider->WorldBounds();
    const Vec3 middle = box.Center(), top{middle.x, box.max.y, middle.z};
    GuideMgr::SetArrowPointDownOnto(m_PageGuideNPC->pImgArrow, *m_ClickArea, Math::Lerp(middle, top, kNearest),
                                    Math::Lerp(middle, top, kFarthest));
    m_PageGuideNPC->PlayShowArrow(true);
    GuideMgr::KeepTalkClear(m_PageGuideNPC);
}

// Down onto the middle of the field, and only as far along its length as keeps the tip on it: the fields lie close
// together, and an arrow that reached the next one, or the seam between them, would send a tap there.
void TutorialPart::ArrowOverField(const Ref<Building>& field) const {
    if (!field) return;
    constexpr float kSoilTop = 0.11f;
    constexpr float kNearest = 0.3f, kFarthest = 0.75f;  // of the way from the front corner to the back one
    const Vec3 front = field->node().Position() + Vec3(0, kSoilTop, 0);
    const Vec3 across = TilemapMgr::GetWorldPosByIdx(field->pConfig().m_SizeX, field->pConfig().m_SizeY);
    *m_ClickArea = GuideMgr::CreateClickAreaAt(front + across / 2.0f, *m_ClickArea);
    GuideMgr::SetArrowPointDownOnto(m_PageGuideNPC->pImgArrow, *m_ClickArea, front + across * kNearest,
                                    front + across * kFarthest);
    m_PageGuideNPC->PlayShowArrow(true);
    GuideMgr::KeepTalkClear(m_PageGuideNPC);
}

void TutorialPart::SpeakOfTheFields() const {
    GuideMgr::SpeakOf([] {
        std::vector<Rect> seen;
        for (const Ref<Farmland>& field :
             BuildingMgr::instance().GetBuildingListByConfigId<Farmland>(BuildingId::Farmland)) {
            if (const std::optional<Rect> drawn = ClearView::ScreenBoxOf(field->NodeRef())) seen.push_back(*drawn);
        }
        return seen;
    });
}

void TutorialPart::RefreshFarmArrow() {
    ArrowOverField(BuildingMgr::instance().GetBuildingFarmLandByCrops(m_CropToFind));
}

void TutorialPart::GuideNpcTalk5() {
    const auto field = BuildingFunctionCompt::Get<Farmland>(BuildingMgr::instance().pBuildingSelect());
    if (!field || field->pCropId() != m_CropToFind) return;
    ArrowOverField(field->pBuilding());
    m_PageGuideNPC->ShowWhiteRoundOnStrip();
}

void TutorialPart::ReopenSelectedField() {
    BuildingMgr& town = BuildingMgr::instance();
    const auto field = BuildingFunctionCompt::Get<Farmland>(town.pBuildingSelect());
    if (field && field->pCropId() == m_CropToFind) town.pBuildingSelect(field->pBuilding());
}

void TutorialPart::LaterPointAtField() {
    After(0.5f, {this, [this] {
                     if (!m_PageGuideNPC->pImgArrow->ActiveSelf()) RefreshFarmArrow();
                 }});
}

Sequence TutorialPart::CorAfter(float seconds, Action action) {
    co_await Seconds{seconds};
    action();
}

void TutorialPart::WatchForIdling(float delay, Action replay) {
    StopWatching();
    m_CorPlayTmp = Start(CorWatch(delay, std::move(replay)));
}

Sequence TutorialPart::CorWatch(float delay, Action replay) {
    co_await CorUntilPlayerIdles(delay);
    UIItemList::HideIfShown();
    m_PageGuideNPC->StopSowInMap();
    m_PageGuideNPC->StopBreedInMap();
    m_PageGuideNPC->StopProductInMap();
    replay();
}

}  // namespace tamwick
