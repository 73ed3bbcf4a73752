// The second round of lessons: apples, the harvest, building the bakery and baking the first loaf.

#include "engine/canvas/canvas.h"
#include "engine/canvas/recycling_list.h"
#include "features/hud/uip_main_game_menu.h"
#include "features/production/factory/product_menu.h"
#include "features/production/strip/ui_item_list.h"
#include "foundation/game_constants.h"
#include "guides/demos/town_demos.h"
#include "guides/guide_mgr.h"
#include "guides/pages/talk_box.h"
#include "guides/tutorial/first_session.h"
#include "guides/tutorial/tutorial_part.h"
#include "story/chapters.h"
#include "town/building_mgr.h"
#include "town/camera/camera_ctrl.h"
#include "town/camera/camera_resolution_ctrl.h"
#include "town/map/tilemap_mgr.h"
#include "town/store/store_page.h"
#include "ui/guide_mask.h"
#include "ui/ui.h"

namespace tamwick::GuideMgrPart2 {
namespace {

// Takes the player from the apples through the wheat harvest, the store, the placing of the bakery
// and its first loaf, as steps on one Steps object. Taps on masked widgets, timers, signals and
// finished demonstrations move it from step to step, and pGuideProgress records where it stands.
// It pauses twice: the apple lesson returns through OnFinishHarvestConfirm, and chapter 3 is
// followed by GuideNpcTalk7. The object keeps its state across both pauses. End then lifts the
// locks that part 1 left on.
constexpr int kBakery = BuildingId::XianBingFactory;
constexpr TilePos kBakeryView{40, 31}, kBakerySite{38, 29};
constexpr float kMoveTime = 1.5f;
constexpr float kBesideTabName = 120;

BuildingMgr& Town() { return BuildingMgr::instance(); }
Ref<Building> Bakery() { return Town().GetBuildingByConfigId(kBakery); }
Ref<UIPBuildingStore> Store() { return UISystem::GetUIPage<UIPBuildingStore>(); }
Ref<UIPProductMenu> BakeryPage() { return UISystem::GetUIPage<UIPProductMenu>(); }

// Both ways out of the editor go together. While they are off the player can only confirm the
// bakery, which is the tap the lesson waits for.
void AllowLeavingEditor(bool allowed) {
    Tools::SetButtonEnabled(Hud().pBtnEditorDel, allowed);
    Tools::SetButtonEnabled(Hud().pBtnEditorCancel, allowed);
}

class Steps final : public Guide<Steps, TutorialPart> {
public:
    // Here the arrow looks for fields with wheat on them, where part 1 looks for empty ones; a
    // field that has been harvested drops out by itself.
    Steps() : Guide("GuidePart2.NpcTalk.", ItemId::Wheat, &pRectBuildingClick) {}

    void BeginWithApples() {
        // The apple lesson plays its hints on this page and looks it up by type, so it must exist
        // before BeginGuide.
        OpenPage();
        pChildPro = 0;
        GuideHarvestApple::BeginGuide();
    }

    void LeadToFields() { Start(CorLeadToFields()); }

    void AskToHarvest() {
        pGuideProgress = PART_2_4;
        ClearPage();
        SpeakOfTheFields();
        LaterPointAtField();
        Prompt("4", TOP);
        // Idling leads back to ShowHarvesting, whose demonstration ends in GuideNpcTalk4 and so in
        // this step again. The watch is set anew on each pass.
        WatchForIdling(0.3f, {this, &Steps::ShowHarvesting});
        ReopenSelectedField();
    }

    void OnHarvested() {
        StopWatching();
        pGuideProgress = PART_2_6;
        GuideMgr::m_IsGuideFarmLandSelect = false;
        m_PageGuideNPC->StopSowInMap();
        Town().pBuildingSelect(nullptr);
        // Takes the fields out of reach again, now that their lesson is over. The limit stays off
        // the bakery until CorAskToUnwrap.
        Town().SetLimitSelectBuilding(BuildingId::Chicken);
        // Low on the screen: the barn's count, which the harvest flies to, shows at the top.
        Talk("6", LEFT_BOTTOM, Last, {this, [this] { Start(CorBeginGuidePlot3()); }});
    }

    void LeadToStore() {
        pGuideProgress = PART_2_7;
        // Chapter 3 has played since the last step, so the page, the hold on the town and the menu
        // locks are set up afresh.
        OpenPage();
        Mask();
        Start(CorLeadToStore());
    }

    // Runs side by side with CorAskToPlace: this one puts the bakery into the editor, the other
    // moves the camera and waits for it to land.
    void GuideToBuild(int buildingId) { Start(LaterToBuild(buildingId)); }
    void OnBuilt() { Start(CorAskToUnwrap()); }
    void OnUnwrapped() { Start(CorAskToEnter()); }

    void OnBakerySelected() {
        pGuideProgress = PART_2_14;
        HideTalk();
    }

    void AskToBake() {
        pGuideProgress = PART_2_15;
        pChildPro = 0;
        Mask();
        ClearPage();
        // Covers the 0.4 s that CorAskToBake waits before it selects the bakery.
        UISystem::pUIBlockOP().Begin(0.5f);
        Start(CorAskToBake());
    }

    void OnBakingBegun() {
        // With the loaf in the oven, the watch would otherwise take the player back to the
        // demonstration.
        StopWatching();
        pGuideProgress = PART_2_16;
        Mask();
        HideTalk();
    }

    void AskToHurry() {
        pGuideProgress = PART_2_17;
        Prompt("17", LEFT_TOP);
        After(0.3f, {this, [this] {
                         // No action is passed, because the tap reaches the button itself. The
                         // next step, OnBaked, comes from the signal once the loaf is done.
                         AwaitTapOn(BakeryPage()->pBtnBuyFinish(), {});
                         ArrowAt(BakeryPage()->pBtnBuyFinish(), RIGHT);
                     }});
    }

    void OnBaked() {
        pGuideProgress = PART_2_18;
        pChildPro = 0;
        Mask();
        HideTalk();
        StopPulse(BakeryPage()->pBtnBuyFinish());
        BakeryPage()->AnimationHide();
        // Ends what CorAskToBake switched on for the time the bakery's page was open.
        CameraResolutionCtrl::pForceCutRenderFrame(false);
        After(0.8f, {this, &Steps::End});
    }

private:
    Sequence CorLeadToFields() {
        pGuideProgress = PART_2_1;
        GuideMgr::m_IsGuideFarmLandSelect = true;
        Town().SetLimitSelectBuilding(BuildingId::Farmland);
        co_await Seconds{0.5f};
        CameraTo(GameConfig::CAMERA_LOOK_GUIDE1_POS, GameConfig::CAMERA_NEWBIE_GUIDE_ZOOM_TO, kMoveTime);
        ClearPage();
        // The camera needs 1.5 s, so the talk starts 0.2 s after it arrives.
        co_await Seconds{kMoveTime + 0.2f};
        pGuideProgress = PART_2_2;
        Talk("1", LEFT_BOTTOM, First, {this, &Steps::ShowHarvesting});
    }

    void ShowHarvesting() {
        pGuideProgress = PART_2_3;
        HideTalk();
        ClearPage();
        UISystem::ClearUIGuideMask();
        UISystem::CreateAndGetUIPage<UIPGuideHarvestPlay>()->AnimationShow();
    }

    Sequence CorBeginGuidePlot3() {
        HideTalk();
        co_await Seconds{0.5f};
        Mask();
        // There is no DoDestroy here: the part merely waits, and LeadToStore picks it up when the
        // chapter is over.
        Chapters::Begin("3");
    }

    // The store is locked, so its button does nothing and the tutorial opens it.
    Sequence CorLeadToStore() {
        const Ref<Node> button = Hud().pBtnBuildingEntry();
        co_await Seconds{0.4f};
        Hud().ShowBtnBuildingEntry();
        co_await Seconds{0.6f};
        Prompt("7", TO_STORE);
        co_await Seconds{0.6f};
        ArrowAt(button, TOP);
        Pulse(button);
        AwaitTapOn(button, {this, [this] { Start(CorOpenStore()); }}, 0);
    }

    Sequence CorOpenStore() {
        pGuideProgress = PART_2_8;
        StopPulse(Hud().pBtnBuildingEntry());
        Hud().HideBtnBuildingEntry();
        HideTalk();
        Mask();
        co_await Seconds{0.3f};
        UISystem::CreateAndGetUIPage<UIPBuildingStore>()->AnimationShow();
        // The tab moves with the page while it opens, and a hole cut now would end up beside it.
        co_await Until{[] { return !Store()->pIsAnimationShow(); }};
        co_await Seconds{0.3f};

        const Ref<Node> tab = Store()->pBtnClass3();
        AwaitTapOn(tab, {this, [this] { Start(CorAskToChoose()); }});
        Store()->setGlassMaskVisible_H(tab, true);
        Pulse(tab);
        co_await Seconds{0.2f};
        // Into the tab's right end, clear of its name.
        ArrowAt(tab, BOTTOM, kBesideTabName);
    }

    Sequence CorAskToChoose() {
        pGuideProgress = PART_2_9;
        Mask();
        StopPulse(Store()->pBtnClass3());
        m_PageGuideNPC->RefreshUI();
        // The hole and the arrow are set on a cell where it stands. Scrolling would carry the cell
        // away from under them, so the list is held until the cell has been tapped.
        Store()->pScrollView()->SetEnabled(false);
        co_await Seconds{0.3f};

        const Ref<Node> cell = Store()->GetStoreCellByBuildingId(kBakery);
        UIPBuildingStore::m_NeedFlashEffectStoreBtnBuildingId = kBakery;
        // The cell is handed on so that the next step stops the pulse on this very node.
        AwaitTapOn(cell, {this, [this, cell] { Start(CorAskToPlace(cell)); }});
        Pulse(cell);
        // From the left, over the panel's frame, where it hides neither the name nor the price.
        ArrowAt(cell, LEFT);
    }

    // Meanwhile the closing store has called GuideToBuild.
    Sequence CorAskToPlace(Ref<Node> cell) {
        pGuideProgress = PART_2_10;
        Mask();
        Store()->pScrollView()->SetEnabled(true);
        StopPulse(cell);
        m_PageGuideNPC->RefreshUI();
        // The view is centred on tile 40, 31, two tiles further along both axes than the site at
        // 38, 29.
        CameraTo(TilemapMgr::GetWorldPos(kBakeryView), 0.2f, kMoveTime);
        // These 3.2 s outlast the 2.5 s after which LaterToBuild opens the editor. That order is
        // not relied upon, though: the wait below also holds while no building is being edited.
        co_await Seconds{kMoveTime + 1.7f};
        // The button does nothing until the building has dropped in.
        co_await Until{[] { return Town().pEditingBuilding() && !Town().pEditingBuilding()->pAnimationDroping(); }};
        AwaitTapOn(Hud().pBtnEditorOk, {this, &Steps::AwaitConstruction});
        Prompt("10", LEFT_TOP);
        ArrowAt(Hud().pBtnEditorOk, TOP);
    }

    // Waits 2.5 s, one second more than the camera's journey, so that the bakery drops into a view
    // at rest.
    static Sequence LaterToBuild(int buildingId) {
        co_await Seconds{kMoveTime + 1};
        Hud().pImgEditorTipTitle->SetActive(true);
        PlayTween::Play(Hud().pEditorBtnsParent, "Show");
        Town().m_proConfigBuildId = buildingId;
        Town().BeginEditNewBuilding(*BuildingConfigMgr::GetBuildingConfigUnit(buildingId, 1),
                                    TilemapMgr::instance().GetTileUnitByIdx(kBakerySite));
        // Switched off after editing has begun, and on again by AwaitConstruction once the player
        // has confirmed.
        AllowLeavingEditor(false);
    }

    void AwaitConstruction() {
        pGuideProgress = PART_2_11;
        HideTalk();
        Mask();
        // The two buttons belong to the ordinary editor as well and would stay dead in it. The 0.7
        // s delay keeps them off while the editor closes.
        After(0.7f, {this, [] { AllowLeavingEditor(true); }});
    }

    Sequence CorAskToUnwrap() {
        pGuideProgress = PART_2_12;
        Mask();
        Prompt("12", LEFT_TOP);
        co_await Seconds{1};
        ArrowOver(Bakery(), 0);
        // Set before the mask goes, so that the first tap through already finds the bakery
        // allowed.
        Town().SetLimitSelectBuilding(kBakery);
        UISystem::ClearUIGuideMask();
    }

    Sequence CorAskToEnter() {
        pGuideProgress = PART_2_13;
        HideTalk();
        Mask();
        co_await Seconds{2.2f};
        Prompt("13", LEFT_TOP);
        co_await Seconds{0.3f};
        ArrowOver(Bakery(), 0);
        co_await Seconds{0.3f};
        // The limit is still on the bakery from the step before, so removing the mask is enough.
        UISystem::ClearUIGuideMask();
    }

    Sequence CorAskToBake() {
        const auto bakery = BuildingFunctionCompt::Get<NormalFactory>(Bakery());
        // Read before anything is opened, since further down the page is there in either case.
        // True means a return from the demonstration: the menu is still up and needs its strip
        // back, not a second opening.
        const bool replayed = static_cast<bool>(UISystem::GetVisibleUIPage<UIPProductMenu>());
        co_await Seconds{0.4f};
        Town().pBuildingSelect(Bakery());
        if (!replayed) bakery->OpenProductMenu();
        HideTitleOf(BakeryPage()->NodeRef());
        Mask();
        co_await Seconds{0.2f};
        if (replayed) {
            UIItemList::Get()->ShowItemPanel();
            UIItemList::Get()->AnimationShow();
        }
        CameraResolutionCtrl::pForceCutRenderFrame(true);
        bakery->SetProduceLoop(0, true);
        co_await Seconds{0.4f};

        UISystem::ClearUIGuideMask();
        m_PageGuideNPC->PlayProductInMap();
        // The bread on the strip, the machine and its boxes.
        GuideMgr::SpeakOf([this] {
            // This is called again later, while the talk is up. The page may have closed by then,
            // and its part of the list is left empty.
            std::vector<Rect> seen = BakeryPage() ? BakeryPage()->WorkOnScreen() : std::vector<Rect>{};
            if (const Ref<Node> bread = StripEntry()) seen.push_back(Canvases::ScreenRect(bread));
            return seen;
        });
        Prompt("15", LEFT_TOP);
        WatchForIdling(0.3f, {this, [this] {
                                  ClearPage();
                                  GuideHints::ShowProducePlayPage.Raise();
                              }});
        co_await Seconds{0.5f};
        // Half a second is enough to drag the bread into the oven. OnBakingBegun has then moved
        // the progress to PART_2_16, and an arrow at the strip would come too late.
        if (pGuideProgress == PART_2_15) ArrowAt(StripEntry(), LEFT);
    }

    void End() {
        // Goes first because it still needs the page. The locks come off after it, with a mask or
        // the level-up page already over the town.
        AwaitLevelUp();
        CameraCtrl::NOT_ALLOW_PLAYER_CONTROL_CAMERA = false;
        GuideMgr::LockMenus(false);
        Town().ClearLimitSelectBuilding();
        pGuideProgress = PART_2_0;
        // With chapter 4 still to come, the game counts as guided through the level-up.
        if (!GuideOrderListCenterMgr::pWasBeginGuide) GuideMgr::pWasBeginGuide = false;
        // Part 1 raised this flag at its end; clearing it closes the second round.
        pBeginThisGuide = false;
        CameraResolutionCtrl::pDontCutRenderFrame(false);
        DoDestroy();
    }
};

}  // namespace

void GuideBeginPart2() { Steps::instance().BeginWithApples(); }
void OnFinishHarvestConfirm() { Steps::instance().LeadToFields(); }
void GuideNpcTalk4() { Steps::instance().AskToHarvest(); }
void GuideNpcTalk7() { Steps::instance().LeadToStore(); }
void GuideNpcTalk15() { Steps::instance().AskToBake(); }

// Numbers 4, 7 and 15 are absent: the demonstrations and chapter 3 reach those steps through the
// functions above.
void ConnectSignals() {
    Steps::Hear(GuideNpcTalk5, &Steps::GuideNpcTalk5);
    Steps::Hear(RefreshFarmArrow, &Steps::RefreshFarmArrow);
    Steps::Hear(GuideNpcTalk6, &Steps::OnHarvested);
    Steps::Hear(GuideToBuild, &Steps::GuideToBuild);
    Steps::Hear(GuideNpcTalk12, &Steps::OnBuilt);
    Steps::Hear(GuideNpcTalk13, &Steps::OnUnwrapped);
    Steps::Hear(GuideNpcTalk14, &Steps::OnBakerySelected);
    Steps::Hear(GuideNpcTalk16, &Steps::OnBakingBegun);
    Steps::Hear(GuideNpcTalk17, &Steps::AskToHurry);
    Steps::Hear(GuideNpcTalk18, &Steps::OnBaked);
}

}  // namespace tamwick::GuideMgrPart2
