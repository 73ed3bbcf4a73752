// The first lessons: sowing six fields, and feeding, hurrying and collecting from three hens.

#include <limits>

#include "engine/canvas/canvas.h"
#include "features/production/animals/feeding_factory.h"
#include "features/production/animals/slot_cell.h"
#include "features/production/animals/uip_breed_menu.h"
#include "features/production/plants/farmland.h"
#include "features/production/strip/ui_item_list.h"
#include "foundation/game_constants.h"
#include "guides/demos/town_demos.h"
#include "guides/guide_mgr.h"
#include "guides/pages/talk_box.h"
#include "guides/tutorial/first_session.h"
#include "guides/tutorial/tutorial_part.h"
#include "player/player_mgr.h"
#include "town/building_mgr.h"
#include "town/camera/camera_ctrl.h"
#include "town/camera/camera_resolution_ctrl.h"
#include "ui/guide_mask.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace GuideMgrPart1 {
namespace {

// Leads the player through sowing and the hen pen as a chain of small steps on one Steps object. A
// step sets pGuideProgress, puts up a line, an arrow or a mask, and returns; the next one starts
// from a tap on the talk, a timer, a signal wired in ConnectSignals, or a finished demonstration
// calling GuideNpcTalk4 or GuideNpcTalk9. If the player idles at sowing or feeding, the
// demonstration is shown again and the same step is entered once more, so those steps must bear
// repeating. End leaves part 2 marked as pending.
constexpr int kFields = 6, kStalls = 3;
// The tap area lies over the coop itself, so that the talk keeps off the coop as well as the arrow.
constexpr float kOverCoop = 1.5f;

BuildingMgr& Town() { return BuildingMgr::instance(); }
// The steps use the pen without testing for it; CanBegin is where its absence is caught.
Ref<Building> Pen() { return Town().GetBuildingByConfigId(BuildingId::Chicken); }
Ref<UIPBreedMenu> PenPage() { return UISystem::GetUIPage<UIPBreedMenu>(); }

// The wheat ripens while the player is looking at the hens.
void Finish6FarmlandNow() {
    auto fields = Town().GetBuildingListByConfigId<Farmland>(BuildingId::Farmland);
    // Cuts the list to the first six but never lengthens it: nine fields become six, four stay
    // four. A plain resize to six would add empty references, which the loop would then follow.
    fields.resize(std::min<size_t>(fields.size(), kFields));
    // Up to six fields finish in the same moment, so their sounds are held back for the length of
    // the loop and allowed again after it.
    m_DontPlaySpeedUpSound = true;
    for (const Ref<Farmland>& field : fields) {
        if (field->pCropId() == ItemId::Wheat) field->OnConfirmGrowSpeedUp();
    }
    m_DontPlaySpeedUpSound = false;
}

class Steps final : public Guide<Steps, TutorialPart> {
public:
    // The crop tells the shared code which field to point at and which selected field to accept.
    // With None, that is a field where nothing grows yet, so the arrow moves on as the fields are
    // sown.
    Steps() : Guide("GuidePart1.NpcTalk.", ItemId::None, &pRectBuildingClick) {}

    void Begin() {
        // The page comes first, because every later step speaks and points through m_PageGuideNPC.
        OpenPage();
        Town().pBuildingSelect(nullptr);
        Town().SetLimitSelectBuilding(BuildingId::Farmland);
        pChildPro = 0;
        Start(CorWelcome());
    }

    void AskToSow() {
        pGuideProgress = PART_1_4;
        ClearPage();
        // Has to follow ClearPage, which also drops the areas the talk is to keep clear of.
        SpeakOfTheFields();
        LaterPointAtField();
        Prompt("4", LEFT_TOP);
        WatchForIdling(0, {this, &Steps::ShowSowing});
        // On the first pass nothing is selected and this does nothing. After a replay, which hid
        // the strip, selecting the same field once more brings it back, provided the field is
        // still empty.
        ReopenSelectedField();
    }

    // Both the end of the drag and the lifted finger say so.
    void OnSown() {
        StopWatching();
        // The second of the two signals finds the praise already running and is dropped; otherwise
        // the talk would start twice.
        if (!m_Praising.Running()) m_Praising = Start(CorPraiseSowing());
    }

    void OnPenSelected() {
        pGuideProgress = PART_1_8;
        HideTalk();
    }

    void AskToFeed() {
        pGuideProgress = PART_1_9;
        Mask();
        ClearPage();
        // A visible page means that the step is being repeated after a demonstration: the pen is
        // still open and just the strip has to come back. The first time, selecting the pen opens
        // the page.
        if (UISystem::GetVisibleUIPage<UIPBreedMenu>()) {
            UIItemList::Get()->ShowItemPanel();
            UIItemList::Get()->AnimationShow();
        } else {
            Town().pBuildingSelect(Pen());
        }
        // DoDestroy shows the title again, so it stays hidden through hurrying and collecting too.
        HideTitleOf(PenPage()->NodeRef());
        LowerUnderTheTalk(PenPage());
        CameraResolutionCtrl::pForceCutRenderFrame(true);
        for (int slot = 0; slot < kStalls; ++slot) PenPage()->pFeedingFactory()->SetProduceLoop(slot, true);
        UISystem::pUIBlockOP().Begin(0.7f);
        Start(CorAskToFeed());
    }

    // The talk stands where the pen's page has its title. On a short screen the page comes down a little for it, so
    // that the tops of the hens' cards, where their eggs come up, stay in view.
    void LowerUnderTheTalk(const Ref<UIPBreedMenu>& page) const {
        constexpr float kGap = 8, kFurthest = 80;
        const Ref<Canvas> canvas = Canvas::Main();
        if (!page || !canvas || page->pBoxUIList().empty()) return;
        // As the page stands once it has popped in.
        const Ref<Node> root = page->NodeRef();
        // The page may still be growing, and cards measured at that size would give too small a
        // height. It is set to full size and laid out just for the measurement, then given its
        // momentary scale back.
        const Vec3 popping = root->LocalScale();
        root->SetLocalScale(1);
        Canvases::Layout();
        // The lowest float there is, so that the first card replaces it even if it lies below
        // zero.
        float cards = -std::numeric_limits<float>::max();
        for (const Ref<SlotCell>& cell : page->pBoxUIList()) {
            cards = std::max(cards, Canvases::ScreenRect(cell->NodeRef()).Max().y);
        }
        root->SetLocalScale(popping);
        const float unit = canvas->PixelsPerUnit();
        // Pixels become canvas units, with y growing upwards. If the highest card ends at 900
        // pixels and a unit is 1.5 pixels, that is 600, or 608 with the gap. A talk whose foot is
        // at 560 gives a drop of 48; one at 500 gives 108, cut to 80; one at 640 gives -32, and
        // nothing moves.
        const float drop = cards / unit + kGap - GuideMgr::TalkFootAtHome(m_PageGuideNPC, LEFT_TOP);
        if (drop <= 0) return;
        const Ref<Node> panel = root->Child("BoxList/ImageBG");
        panel->Rect().SetAnchoredPosition(panel->Rect().AnchoredPosition() - Vec2(0, std::min(drop, kFurthest)));
    }

    void AskToHurry() {
        StopWatching();
        pGuideProgress = PART_1_10;
        const Ref<Node> stall = PenPage()->pBoxUIList().front()->NodeRef();
        HoleOver(stall);
        Prompt("10", LEFT_TOP, Middle);
        // A quick player may have the speed-up panel open before the 0.4 s are over. The arrow
        // then belongs to its button, and must not be drawn back to the stall.
        After(0.4f, {this, [this, stall] {
                         if (!PenPage()->pSpeedUpUI()) ArrowAt(stall, BOTTOM);
                     }});
    }

    void RefreshArrowAndMask(Ref<Node> widget, ARROW_GUIDE_POS side, float /*offset*/) {
        ArrowAt(widget, side);
        HoleOver(widget);
    }

    // The text is the tail of a key: Say puts the prefix before it, giving
    // GuidePart1.NpcTalk.10.1.
    void AskToHurrySecond() { Start(CorAskToHurryAgain("10.1")); }
    void AskToHurryThird() { Start(CorAskToHurryAgain("10.2")); }

    void AskToCollect() {
        pGuideProgress = PART_1_11;
        pChildPro = 0;
        Mask();
        m_PageGuideNPC->RefreshUI();
        m_PageGuideNPC->PlayCollectMilkInMap();
        Prompt("11", LEFT_TOP, Last);
        // The mask goes altogether, with no hole, since collecting is a movement across the pen
        // and not a tap on one widget.
        After(0.5f, {this, UISystem::ClearUIGuideMask});
    }

    void OnCollected() {
        pGuideProgress = PART_1_12;
        pChildPro = 0;
        Mask();
        PenPage()->AnimationHide();
        CameraResolutionCtrl::pForceCutRenderFrame(false);
        HideTalk();
        After(0.5f, {this, &Steps::End});
    }

private:
    Sequence CorWelcome() {
        using namespace GameConfig;
        constexpr float kZoomTime = 2.3f;
        pGuideProgress = PART_1_1;
        Mask();
        UISystem::CreateFadeEffect(1, 0, kZoomTime, 0.1f);
        CameraCtrl& camera = CameraCtrl::instance();
        // With a time of 0 this sets the starting zoom at once. The next move has the same target,
        // so the view closes in without travelling. The talk begins at 1.38 s of the 2.3, while
        // the zoom is still under way.
        camera.MoveTo(CAMERA_LOOK_GUIDE1_POS, ECamMoveMethod::Linear, CAMERA_DEFAULT_ZOOM_FROM, 0);
        camera.MoveTo(CAMERA_LOOK_GUIDE1_POS, ECamMoveMethod::Linear, CAMERA_NEWBIE_GUIDE_ZOOM_TO, kZoomTime);
        co_await RealSeconds{1.38f};
        Talk("1", LEFT_BOTTOM, First, {this, &Steps::IntroduceSowing});
        GuideMgr::m_IsGuideFarmLandSelect = true;
    }

    void IntroduceSowing() {
        pGuideProgress = PART_1_2;
        Talk("2", LEFT_BOTTOM, Middle, {this, &Steps::ShowSowing});
    }

    void ShowSowing() {
        pGuideProgress = PART_1_3;
        Mask();
        HideTalk();
        // HideTalk plays two tweens, the second beginning after 0.2 s. ClearPage switches off
        // their parent, so it waits until they have had time to play.
        After(0.6f, {this, [this] {
                         ClearPage();
                         UISystem::CreateAndGetUIPage<UIPGuideSowPlay>()->AnimationShow();
                         UISystem::ClearUIGuideMask();
                     }});
    }

    Sequence CorPraiseSowing() {
        m_PageGuideNPC->StopSowInMap();
        HideTalk();
        co_await Seconds{0.4f};
        GuideMgr::m_IsGuideFarmLandSelect = false;
        pGuideProgress = PART_1_6;
        Town().pBuildingSelect(nullptr);
        Talk("6", TOP, First, {this, [this] { Start(CorLeadToPen()); }});
    }

    Sequence CorLeadToPen() {
        constexpr float kMoveTime = 2;
        pGuideProgress = PART_1_7;
        Mask();
        HideTalk();
        co_await Seconds{0.8f};
        CameraTo(Pen()->node().Position() + Vec3(3, 0, 3), 0.2f, kMoveTime);
        // Two seconds of travel and 1.2 more, so the fields are finished after the camera has left
        // them.
        co_await Seconds{kMoveTime + 1.2f};
        Prompt("7", TOP);
        Finish6FarmlandNow();
        co_await Seconds{0.1f};
        ArrowOver(Pen(), kOverCoop);
        co_await Seconds{0.5f};
        UISystem::ClearUIGuideMask();
        // Until here the limit was still on the fields, and the pen could not be chosen.
        Town().SetLimitSelectBuilding(BuildingId::Chicken);
    }

    Sequence CorAskToFeed() {
        co_await Seconds{0.6f};
        m_PageGuideNPC->PlayBreedInMap();
        Prompt("9", LEFT_TOP);
        co_await Seconds{0.5f};
        ArrowAt(StripEntry(), LEFT);
        UISystem::ClearUIGuideMask();
        // The replay goes through a signal, since the feeding demonstration is opened in
        // ConnectHints. When it ends, GuideNpcTalk9 enters AskToFeed again.
        WatchForIdling(0.8f, {this, [this] {
                                  ClearPage();
                                  GuideHints::ShowFeedPlayPage.Raise();
                              }});
    }

    // By then the button has moved on to the next hen.
    Sequence CorAskToHurryAgain(std::string_view line) {
        Mask();
        Prompt(line, LEFT_TOP, Middle);
        co_await Seconds{0.3f};
        RefreshArrowAndMask(PenPage()->pSpeedUpUI()->Child("BtnSpeedUp"), LEFT, 0);
    }

    // The locks stay on for chapter 2, which the level-up starts.
    void End() {
        AwaitLevelUp();
        pGuideProgress = PART_1_0;
        GuideMgr::pWasBeginGuide = false;
        // Part 1 no longer counts as running, but this flag keeps the session open for part 2,
        // whose own End clears it.
        GuideMgrPart2::pBeginThisGuide = true;
        CameraResolutionCtrl::pDontCutRenderFrame(false);
        DoDestroy();
    }

    SequenceHandle m_Praising;
};

}  // namespace

void GuideBeginPart1() { Steps::instance().Begin(); }
void GuideNpcTalk4() { Steps::instance().AskToSow(); }
void GuideNpcTalk9() { Steps::instance().AskToFeed(); }

// Numbers 4 and 9 have no line here: the demonstrations call those two as functions.
void ConnectSignals() {
    Steps::Hear(GuideNpcTalk5, &Steps::GuideNpcTalk5);
    Steps::Hear(RefreshFarmArrow, &Steps::RefreshFarmArrow);
    Steps::Hear(GuideNpcTalk6, &Steps::OnSown);
    Steps::Hear(GuideNpcTalk8, &Steps::OnPenSelected);
    Steps::Hear(GuideNpcTalk10, &Steps::AskToHurry);
    Steps::Hear(RefreshArrowAndMask, &Steps::RefreshArrowAndMask);
    Steps::Hear(GuideNpcTalk10_1, &Steps::AskToHurrySecond);
    Steps::Hear(GuideNpcTalk10_2, &Steps::AskToHurryThird);
    Steps::Hear(GuideNpcTalk11, &Steps::AskToCollect);
    Steps::Hear(GuideNpcTalk12, &Steps::OnCollected);
}

}  // namespace GuideMgrPart1

// Experience must be zero, six fields must be empty and the pen must stand. Six fields with one
// already sown leave five empty, and the answer is no.
bool FirstSession::CanBegin() {
    using namespace GuideMgrPart1;
    const auto fields = Town().GetBuildingListByConfigId<Farmland>(BuildingId::Farmland);
    const auto empty = std::ranges::count_if(fields, [](const Ref<Farmland>& field) { return field->pCropId() == 0; });
    return PlayerMgr::instance().pExp() == 0 && empty >= kFields && Pen();
}

}  // namespace tamwick
