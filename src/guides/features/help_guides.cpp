/*
 * Holds three tours: helping in a friend's town, reading thank-you mail, and the player's house.
 * Each is one long coroutine, started by the functions at the end of the code, that shows a text,
 * points at something and waits. Arrows given a Confirm callback raise a bool of the script;
 * arrows given the mask leave it to the game to raise a flag such as CLICK_CONFIRM. Many targets
 * can be missing, so most steps test for null and then skip the arrow, skip the wait or end the
 * tour. The tours also change switches shared with the game, and each DoDestroy puts its own back
 * however the tour ends.
 */
#include "guides/features/help_guides.h"

#include "engine/base/time.h"
#include "engine/canvas/recycling_list.h"
#include "engine/canvas/text.h"
#include "features/expedition/science_station_building.h"
#include "features/house/house_mgr.h"
#include "features/house/page/uip_my_house.h"
#include "features/hud/tips/bubble_tip_mgr.h"
#include "features/hud/uip_main_game_menu.h"
#include "features/orders/boat/boat_order_building.h"
#include "features/orders/train/train_station_building.h"
#include "features/progression/profile/town_hall.h"
#include "features/social/friends/friend_page.h"
#include "features/social/gifts/gift_mgr.h"
#include "features/social/mail/thank_mail_page.h"
#include "features/social/visit/visit_menu.h"
#include "foundation/game_config.h"
#include "foundation/game_text.h"
#include "guide_state/guide_mgr.h"
#include "guides/guide_mgr.h"
#include "guides/town_guide.h"
#include "town/building_mgr.h"
#include "town/camera/camera_ctrl.h"
#include "town/camera/camera_resolution_ctrl.h"
#include "ui/guide_mask.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

using enum ARROW_GUIDE_POS;

// The visit menu's help kinds, as its help button reports them.
constexpr int kTrainHelp = 1, kBoatHelp = 2, kVoyageHelp = 4;

class FriendsHelpScript final : public TownGuide<FriendsHelpScript, GuideFriendsHelp::pBeginThisGuide> {
public:
    Sequence CorBeginPlay() {
        using namespace GuideFriendsHelp;
        // Off for the whole guide but for the step with the help button; DoDestroy turns it on
        // again.
        m_IsCanClickUIP = false;
        Mask();
        co_await Seconds{0.2f};
        Hud().ShowAllBottomBtns();
        ShowGuidePage();
        Talk("GuideFriendsHelp.Text.1", {DIALOG_TYPE::LEFT_BOTTOM, 2});
        co_await Seconds{0.5f};
        co_await TapToGoOn();
        HideTalk();
        Mask();
        Hud().ShowAllBottomBtns();
        co_await Seconds{0.6f};

        ShowGuidePage();
        co_await TapButton("GuideFriendsHelp.Text.2", {DIALOG_TYPE::LEFT_TOP, 4}, TOP, Hud().pBtnFriendEntry());
        HideTalk();
        HideArrow();
        Mask();
        // The tap on the button only ends the wait above, so the page is opened here.
        m_FriendsPage = UIPFriend::AnimationShowAndToTag(UIPFriend::Friends);
        co_await Seconds{0.5f};

        // The guide always visits the friend with id 0, as the house tour does. Without that row
        // there is no town to go to, and the guide ends.
        const Ref<Node> row = m_FriendsPage ? m_FriendsPage->GetFriendCellByFriendId(0) : nullptr;
        if (!row) {
            co_await Leave(After::Pause);
            co_return End();
        }
        Talk("GuideFriendsHelp.Text.3", {DIALOG_TYPE::LEFT_TOP, 3});
        // A missing flag costs only the arrow; the text and the tap remain.
        if (const Ref<Node> flag = row->Find("ImgHelpFlag")) pageGuide->ArrowButton(RIGHT_BOTTOM, flag);
        co_await Seconds{0.5f};
        co_await TapToGoOn();
        HideTalk(DIALOG);
        HideArrow();
        co_await Seconds{0.5f};

        Prompt("GuideFriendsHelp.Text.4", {DIALOG_TYPE::LEFT_TOP, 3}, DIALOG);
        // The arrow gets the mask and no callback, so m_ClickConfirm must be raised by the row's
        // own click.
        pageGuide->ArrowButton(RIGHT, row, m_GuideMask);
        co_await Await(&m_ClickConfirm);
        HideTalk();
        HideArrow();
        Mask();
        // Lowered after the row has been tapped, then watched frame by frame; the script has no
        // time limit here and goes on only when the flag is raised from outside.
        m_GoToHomeConfirm = false;
        while (!m_GoToHomeConfirm) co_await NextFrame{};
        Mask();
        co_await Seconds{0.5f};

        const Ref<UIPVisitOtherMenu> menu = UISystem::GetVisibleUIPage<UIPVisitOtherMenu>();
        Prompt("GuideFriendsHelp.Text.5", {DIALOG_TYPE::LEFT_BOTTOM, 4});
        const Ref<Node> helpButton = menu ? menu->pBtnHelp() : nullptr;
        if (helpButton) {
            pageGuide->ArrowButton(LEFT, helpButton, m_GuideMask);
            Pulse(helpButton);
        }
        co_await Seconds{0.5f};
        // The one moment at which the flag is on: the player has to press the real help button,
        // and it goes off again right after.
        m_IsCanClickUIP = true;
        // A town that asks for nothing shows no help button; the guide then ends here.
        if (helpButton && helpButton->ActiveInHierarchy()) co_await Await(&m_ClickConfirm);
        m_IsCanClickUIP = false;
        StopPulse(helpButton);
        HideTalk();
        HideArrow();
        co_await Seconds{1.6f};

        Mask();
        Prompt("GuideFriendsHelp.Text.6", {DIALOG_TYPE::LEFT_BOTTOM, 3});
        const auto [place, up] = HelpedPlace(m_CurHelpBulidingFlag);
        // The callback keeps its own copy of the place, so it does not depend on the variable in
        // the coroutine.
        if (place) pageGuide->ArrowBuilding(place->NodeRef(), {this, [this, place] { OnClickBuilding(place); }}, up);
        co_await Seconds{0.5f};
        // Nothing to point at: nothing could set the flag, so the guide goes on by itself.
        if (place) co_await Await(&m_ClickConfirmBuilding);
        HideTalk(DIALOG);
        HideArrow();
        co_await Seconds{1};

        Mask();
        Talk("GuideFriendsHelp.Text.7", {DIALOG_TYPE::LEFT_BOTTOM, 3}, DIALOG);
        co_await Seconds{0.5f};
        co_await TapToGoOn();
        co_await Leave(After::Pause);
        End();
    }

    // The flag has to be back on even when the guide is cut short, since the script leaves it off
    // for most of its run.
    void DoDestroy() override {
        GuideFriendsHelp::m_IsCanClickUIP = true;
        TownGuide::DoDestroy();
    }

private:
    // Gives the place that was helped and the offset of its arrow. Kind 1 gives the train station
    // with -200, kind 4 the science station with -20; a kind with no case, such as 3, gives null
    // and 0, and the caller then skips both the arrow and the wait.
    static std::pair<Ref<CantMoveBuilding>, float> HelpedPlace(int kind) {
        switch (kind) {
            case kTrainHelp: return {TrainStationBuilding::instance, -200.f};
            case kBoatHelp: return {BoatOrderBuilding::instance, -50.f};
            case kVoyageHelp: return {ScienceStationBuilding::instance, -20.f};
            default: return {{}, 0.f};
        }
    }

    // The place is selected only while the visit menu is showing. The flag is raised in either
    // case, so the coroutine never hangs on a tap that selected nothing.
    void OnClickBuilding(const Ref<CantMoveBuilding>& place) {
        if (UISystem::GetVisibleUIPage<UIPVisitOtherMenu>() && place) {
            BuildingMgr::instance().pCantMoveBuildingSelect(place);
        }
        m_ClickConfirmBuilding = true;
    }

    Ref<UIPFriend> m_FriendsPage;
    // Belongs to the script and not to the namespace, so a newly made script starts with it
    // lowered.
    bool m_ClickConfirmBuilding = false;
};

class ThankMailScript final : public TownGuide<ThankMailScript, GuideThankMail::pBeginThisGuide> {
public:
    Sequence CorBeginPlay() {
        Mask();
        co_await Seconds{0.2f};
        const Ref<TownHall> hall = TownHall::Find();
        // Limits the selection to the main building while the guide runs; DoDestroy lifts it.
        // Without the hall no limit is set.
        if (hall) BuildingMgr::instance().SetLimitSelectBuilding(BuildingId::Main);
        ShowGuidePage();
        co_await Line("GuideThankMail.Text.1", {DIALOG_TYPE::LEFT_BOTTOM, 2});

        if (hall) CameraTo(hall->NodeRef()->Position() + Vec3(3, 0, 3), 0.3f, 2);
        co_await Seconds{2.5f};
        co_await Line("GuideThankMail.Text.2", {DIALOG_TYPE::LEFT_BOTTOM, 2});

        const Ref<Node> tip = hall ? hall->pThankMailTip() : nullptr;
        // With no tip over the hall there is no mail to open, so the guide stops after its two
        // opening lines.
        if (!tip) {
            co_return End();
        }
        Prompt("GuideThankMail.Text.3", {DIALOG_TYPE::LEFT_TOP, 3});
        // Lowered just before the arrow appears, so an earlier tap on the tip does not count. The
        // arrow has no callback; the tip's own click raises the flag.
        GuideThankMail::m_ClickConfirm = false;
        pageGuide->Arrow2DWorldArea(tip->Position(), 1, 1, m_GuideMask, 0);
        co_await Seconds{0.4f};
        co_await Await(&GuideThankMail::m_ClickConfirm);
        co_await Leave(After::Mask);

        // The page takes a moment to stand; its buttons are pointed at once it does.
        Ref<UIPThankMail> page;
        // Looks once a frame for at most 120 frames, about 2 seconds at 60 frames a second. If the
        // page does not come, the texts below still run, without their arrows.
        for (int frames = 0; frames < 120 && !(page = UISystem::GetVisibleUIPage<UIPThankMail>()); ++frames) {
            co_await NextFrame{};
        }
        Talk("GuideThankMail.Text.4", {DIALOG_TYPE::LEFT_BOTTOM, 3});
        if (page) pageGuide->ArrowButton(TOP, page->pBtnShow());
        co_await Seconds{0.4f};
        co_await TapToGoOn();
        co_await Leave(After::Mask);

        Talk("GuideThankMail.Text.5", {DIALOG_TYPE::RIGHT_TOP, 8});
        if (page) pageGuide->ArrowButton(TOP, page->pBtnCollect());
        co_await Seconds{0.4f};
        co_await TapToGoOn();
        co_await Leave(After::Mask);

        co_await Line("GuideThankMail.Text.6", {DIALOG_TYPE::RIGHT_TOP, 8});
        End();
    }

    void DoDestroy() override {
        // Runs also when the guide never reached the hall, so the limit cannot outlast it.
        ClearBuildingLimit();
        TownGuide::DoDestroy();
    }
};

// Built on the plain Guide and not on TownGuide, so it brings its own End and undoes the town's
// hold itself in DoDestroy.
class HouseScript final : public Guide<HouseScript, GuideScript> {
public:
    Sequence CorBeginPlay() {
        using namespace GuideHouseMgr;
        HouseMgr& house = House();
        Mask();
        ShowGuidePage();
        Prompt("guide.house.1", {DIALOG_TYPE::LEFT_BOTTOM, 4});
        co_await Seconds{1};
        // This and the other local bools live in the coroutine's frame, so the addresses given to
        // Confirm stay valid across the waits for as long as the script exists.
        bool tapped = false;
        pageGuide->ArrowButton(LEFT, Hud().pBtnMyHouse(), Confirm(&tapped));
        co_await Seconds{0.2f};
        while (!tapped) co_await NextFrame{};
        bool arrived = false;
        // The arrow's tap only raised the bool; the trip starts here, and the callback reports its
        // end.
        house.HomeToHouse(false, true, Confirm(&arrived));
        HideArrow();
        HideTalk();
        while (!arrived) co_await NextFrame{};
        co_await Seconds{0.5f};

        Talk("guide.house.2", {DIALOG_TYPE::LEFT_BOTTOM, 2});
        co_await Seconds{0.5f};
        co_await TapToGoOn();
        HideTalk(DIALOG);
        co_await Seconds{0.5f};

        Prompt("guide.house.3", {DIALOG_TYPE::LEFT_BOTTOM, 2}, DIALOG);
        bool room = false;
        if (house.pHouseGO()) {
            pageGuide->Arrow2DWorldArea(house.pHouseGO()->Position() + Vec3(2, 0, 2), 5, 5, Confirm(&room), 0);
        } else {
            // Without the house there is nothing to tap, so the step counts as done and the loop
            // below falls through. The room step does the same when the floor is missing.
            room = true;
        }
        co_await Seconds{0.5f};
        while (!room) co_await NextFrame{};
        HideTalk();
        bool inRoom = false;
        if (const Ref<RoomFloor> floor = house.GetRoomFloor(4)) {
            house.InRoom(floor, Confirm(&inRoom));
        } else {
            inRoom = true;
        }
        while (!inRoom) co_await NextFrame{};
        HideArrow();
        co_await Seconds{0.5f};

        // The joystick shows itself: left, then right, then let go.
        Prompt("guide.house.4", {DIALOG_TYPE::LEFT_BOTTOM, 2});
        const Ref<UIPMyHouse> page = house.pPage();
        const Ref<Node> knob = page ? page->pJoystick() : nullptr;
        // Each direction runs for 0.9 seconds: the knob goes about 90 units to the left at 100 a
        // second, then about 180 to the right at 200, and ends near 90 to the right of where it
        // began.
        for (const auto& [direction, speed] : {std::pair(-1.f, 100.f), std::pair(1.f, 200.f)}) {
            for (float t = 0; t < 0.9f; t += Time::Delta()) {
                house.pMovingDrag = Vec2(direction, 0.01f);
                // The small y makes the vector slightly longer than 1, about 1.00005, so it is
                // scaled back to a length of 1.
                if (glm::length(house.pMovingDrag) > 1) house.pMovingDrag = glm::normalize(house.pMovingDrag);
                if (knob)
                    knob->Rect().SetAnchoredPosition(knob->Rect().AnchoredPosition() +
                                                     Vec2(direction * speed * Time::Delta(), 0));
                co_await NextFrame{};
            }
        }
        // Must be zero before the wait further down, which takes any other value as the player's
        // own hand on the joystick.
        house.pMovingDrag = Vec2(0);
        if (page) page->OnJoystickUp();
        co_await Seconds{0.5f};

        // Turning the camera is locked while the player tries the joystick, and allowed again for
        // the drag that follows.
        house.pDontRotateCam = true;
        // The drag step compares with this value and ends on any change at all, even one made
        // during the joystick step.
        const float height = house.pHScale();
        // With the mask cleared on the next line the bottom buttons would be open to taps, so this
        // flag holds them off until Mask() returns below.
        m_DontClickBottomBtns = true;
        UISystem::ClearUIGuideMask();
        if (knob) pageGuide->ArrowButton(LEFT, knob);
        while (house.pMovingDrag == Vec2(0)) co_await NextFrame{};
        HideArrow();
        co_await Seconds{1};
        HideTalk(DIALOG);
        co_await Seconds{0.5f};

        Prompt("guide.house.5", {DIALOG_TYPE::LEFT_BOTTOM, 2}, DIALOG);
        if (page)
            pageGuide->PlayFingerDragAnimation(page->pPosGuideDragFrom()->Position(),
                                               page->pPosGuideDragTo()->Position(), 1.5f);
        house.pDontRotateCam = false;
        while (house.pHScale() == height) co_await NextFrame{};
        pageGuide->StopFingerDragAnimation();
        co_await Seconds{1};
        HideTalk(DIALOG);
        co_await Seconds{0.5f};

        Talk("guide.house.6", {DIALOG_TYPE::LEFT_BOTTOM, 2}, DIALOG);
        co_await Seconds{1};
        m_DontClickBottomBtns = false;
        Mask();
        co_await Seconds{0.5f};
        co_await TapToGoOn();
        HideTalk();
        co_await Seconds{0.5f};

        Prompt("guide.house.7", {DIALOG_TYPE::RIGHT_BOTTOM, 8});
        bool edit = false;
        if (page) pageGuide->ArrowButton(TOP, page->pBtnEditorEntry(), Confirm(&edit));
        while (page && !edit) co_await NextFrame{};
        // The arrow covers the button with its own callback, so the editor is entered from here.
        if (page) page->OnClickEnterEditState();
        HideArrow();
        co_await Seconds{1};
        HideTalk(DIALOG);
        co_await Seconds{1};

        Prompt("guide.house.8", {DIALOG_TYPE::RIGHT_BOTTOM, 8}, DIALOG);
        const Ref<Node> tabs = page ? page->pImgEditorSelectObjTip()->Find("TagBtns") : nullptr;
        // Without the tab both the arrow and the wait are skipped, as no tap could raise
        // CLICK_CONFIRM.
        if (const Ref<Node> tab = tabs ? tabs->Find("Btn2") : nullptr) {
            pageGuide->ArrowButton(RIGHT, tab, m_GuideMask, 0.3f);
            co_await Await(&CLICK_CONFIRM);
        }
        HideArrow();
        co_await Seconds{0.5f};

        const Ref<RecyclingList> list = page ? page->pScrollRect() : nullptr;
        if (const Ref<Node> cell = list ? list->CellAt(2) : nullptr) {
            // Level with the piece's picture, over its neighbour's picture and not its name.
            pageGuide->ArrowButton(RIGHT, cell, m_GuideMask, 0, 0.22f);
            // The list is frozen so that the cell cannot scroll away from under the arrow; it is
            // released once the piece is dealt with.
            list->SetEnabled(false);
            // Emptied before the wait, so that what it holds after the tap tells whether that tap
            // placed a piece.
            FIRST_FURNITURE = {};
            co_await Await(&CLICK_CONFIRM);
            if (!FIRST_FURNITURE) {
                // No room for it where the camera looks: the camera goes where it fits, and the next tap counts.
                CLICK_CONFIRM = false;
                // Taps are held off while the camera travels. The callback that ends this is bound
                // to Forever and not to the script, so it still runs if the tour is ended on the
                // way.
                CLICK_BLOCK_TEMP = true;
                house.MoveTo(Vec3(2.84f, 0, 1.212161f), 134.4f, false, 1, ECamMoveMethod::Linear, 1, 0.5f, 0,
                             {Forever, [] { CLICK_BLOCK_TEMP = false; }});
                while (!CLICK_CONFIRM) co_await NextFrame{};
            }
            FIRST_FURNITURE = {};
            list->SetEnabled(true);
        }
        // Only the label changes here; the flag that makes the next purchase free is raised below.
        if (page) page->pBuildingPrice()->SetText(GameConfig::GetString("Speedup.Btn.Free"));
        HideArrow();
        co_await Seconds{0.6f};

        // Up just for the tap on the OK button. DoDestroy lowers it as well, so a tour cut short
        // here does not leave a free purchase behind.
        m_NextFree = true;
        if (page) {
            pageGuide->ArrowButton(TOP, page->pBtnEditorOk(), m_GuideMask);
            co_await Await(&CLICK_CONFIRM);
        }
        m_NextFree = false;
        HideArrow();
        HideTalk(DIALOG);
        co_await Seconds{0.5f};

        Mask();
        Talk("guide.house.9", {DIALOG_TYPE::RIGHT_BOTTOM, 8}, DIALOG);
        co_await Seconds{0.5f};
        co_await TapToGoOn();
        HideTalk();
        co_await Seconds{0.5f};
        // The guide's page goes away while the player furnishes, and is shown again once they are
        // back in the room.
        CloseGuidePage();

        // The editor is the player's until they leave it.
        while (House().pState() != EHouseState::SINGLE_ROOM) co_await NextFrame{};
        Mask();
        co_await Seconds{1};

        ShowGuidePage();
        Prompt("guide.house.10", {DIALOG_TYPE::RIGHT_BOTTOM, 8});
        bool friends = false;
        pageGuide->ArrowButton(RIGHT_TOP, Hud().pBtnFriendEntry(), Confirm(&friends));
        while (!friends) co_await NextFrame{};
        HideArrow();
        const Ref<UIPFriend> friendsPage = UIPFriend::AnimationShowAndToTag(UIPFriend::Friends);
        co_await Seconds{0.8f};
        const Ref<Node> row = friendsPage ? friendsPage->GetFriendCellByFriendId(0) : nullptr;
        if (!row) co_return End();
        pageGuide->ArrowButton(RIGHT, row, m_GuideMask);
        co_await Await(&CLICK_CONFIRM);
        HideTalk();
        HideArrow();
        // The same flag is awaited twice: first for the tap on the row, then for the next time the
        // game raises it, after which the visit menu is expected to stand.
        co_await Await(&CLICK_CONFIRM);
        Mask();
        co_await Seconds{0.5f};

        const Ref<UIPVisitOtherMenu> menu = UISystem::GetVisibleUIPage<UIPVisitOtherMenu>();
        // Without the menu there is no button to the friend's house, so the tour ends here.
        if (!menu) co_return End();
        Prompt("guide.house.11", {DIALOG_TYPE::LEFT_BOTTOM, 4});
        bool toOther = false;
        pageGuide->ArrowButton(LEFT, menu->pBtnHouse(), Confirm(&toOther));
        while (!toOther) co_await NextFrame{};
        HideArrow();
        HideTalk();
        // Reused for the trip to the friend's house. The tap left it true, so without this the
        // loop below would not wait for the arrival.
        toOther = false;
        House().HomeToHouse(false, true, Confirm(&toOther));
        while (!toOther) co_await NextFrame{};
        co_await Seconds{0.5f};

        Talk("guide.house.12", {DIALOG_TYPE::LEFT_BOTTOM, 4});
        co_await Seconds{0.5f};
        co_await TapToGoOn();
        HideTalk();
        co_await Seconds{0.5f};
        End();
    }

    // Puts back the switches the tour may have left on at the point where it stopped; repeating
    // this after a full run does no harm.
    void DoDestroy() override {
        GuideHouseMgr::m_NextFree = false;
        GuideHouseMgr::m_DontClickBottomBtns = false;
        GuideHouseMgr::CLICK_BLOCK_TEMP = false;
        House().pDontRotateCam = false;
        // As the town's guides end, but the balloons stay as they are: the guide may end in a friend's house.
        CameraResolutionCtrl::pDontCutRenderFrame(false);
        // The camera goes back to the player unless a model page is showing; in that case the flag
        // is left as it is.
        if (!CameraResolutionCtrl::pIsModelPageShowing()) CameraCtrl::NOT_ALLOW_PLAYER_CONTROL_CAMERA = false;
        GuideMgr::pWasBeginGuide = false;
        GuideScript::DoDestroy();
    }

private:
    void End() {
        CloseGuidePage();
        DoDestroy();
    }
};

}  // namespace

void GuideFriendsHelp::BeginGuide() { FriendsHelpScript::BeginInTown(pBeginThisGuide); }

void GuideFriendsHelp::DoDestroy() { FriendsHelpScript::DestroyExisting(); }

void GuideThankMail::Begin() {
    // As every guide begins, but the fixed places keep their selection.
    BuildingMgr::instance().pBuildingSelect({});
    BubbleTipMgr::instance().ClearAllBubbleTip();
    GiftMgr::instance().HideAllAirballoon();
    Hud().HideAllBottomBtns();
    // The hold and the flag come before Start, so the script's first step finds both in place.
    GuideMgr::HoldTown();
    pBeginThisGuide = true;
    ThankMailScript& guide = ThankMailScript::instance();
    guide.Start(guide.CorBeginPlay());
}

void GuideThankMail::DoDestroy() { ThankMailScript::DestroyExisting(); }

void GuideHouseMgr::BeginGuide() {
    BuildingMgr::instance().ClearSelection();
    GuideMgr::HoldTown();
    HouseScript& guide = HouseScript::instance();
    guide.Start(guide.CorBeginPlay());
}

void GuideHouseMgr::DoDestroy() { HouseScript::DestroyExisting(); }

// The house tour raises no flag of its own, so the existence of its script is the answer.
// Existing() is used because asking must not create one.
bool GuideHouseMgr::IsRunning() { return static_cast<bool>(HouseScript::Existing()); }

}  // namespace tamwick
