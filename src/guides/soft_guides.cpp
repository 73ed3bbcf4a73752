/*
 * Runs two hints on GuideScript's talk, arrow and mask steps. HallTour is split into three
 * sequences, each started on its own and each closing the page at its end, and the pBeginGuide
 * flags carry from one to the next how far the player has come. WayToStore is a single sequence of
 * up to three pointed buttons, each with its own confirm flag to wait for. ConnectSignals ties
 * both to the signals that start them, and lets other code break off the way to the store or hide
 * its arrow.
 */
#include "guides/soft_guides.h"

#include "engine/canvas/recycling_list.h"
#include "engine/input/input.h"
#include "features/hud/uip_main_game_menu.h"
#include "features/progression/profile/profile_page.h"
#include "guides/guide_mgr.h"
#include "guides/guide_script.h"
#include "town/building_mgr.h"
#include "town/store/store_page.h"
#include "ui/guide_mask.h"
#include "ui/ui_system.h"

namespace tamwick::GuideSoftStepMgr {
namespace {

using enum ARROW_GUIDE_POS;

class HallTour final : public Guide<HallTour, GuideScript> {
public:
    Sequence CorPointAtHall() {
        const Ref<Building> hall = BuildingMgr::instance().GetBuildingByConfigId(BuildingId::Main);
        pToBigHeadPicStep = 0;
        Mask();
        ShowGuidePage();
        if (hall) CameraTo(hall->node().Position() + Vec3(4, 0, 4), 0.5f, 2);
        // As long as the camera's move, so the talk comes once the hall is in view. Without a hall
        // the talk still shows, after half a second.
        co_await Seconds{hall ? 2 : 0.5f};
        if (hall) hall->ShowArrowTip(1);
        Talk("GuideSoftStepMgr.PlayerPhoto.0", {DIALOG_TYPE::LEFT_TOP, 3});
        co_await Seconds{0.4f};
        co_await TapToGoOn();
        HideTalk();
        co_await Seconds{0.4f};
        Hud().ShowAllBottomBtns();
        // pBeginGuide_PlayerPhoto stays raised here, since the tour is only halfway;
        // CorPointAtHeadPicture lowers it after the picture has been tapped.
        End();
    }

    void SetArrowToBigHeadPic() {
        // CorPointAtHall may still be waiting for its tap. Left running, it would work the same
        // page and mask as the sequence started next, and close them under it.
        StopAllSequences();
        Start(CorPointAtHeadPicture());
    }

    void BeginPlayerInfoAndAchiGuide() { Start(CorShowInfoAndAchievements()); }

private:
    Sequence CorPointAtHeadPicture() {
        pToBigHeadPicStep = 1;
        Mask();
        ShowGuidePage();
        co_await Seconds{0.4f};
        // With the hall closed meanwhile, the tour waits for it to be opened again.
        const auto hall = UISystem::GetVisibleUIPage<UIPBuildingMain>();
        if (!hall) co_return End();
        const Ref<Node> picture = hall->pImgHeadIcon();
        pageGuide->ArrowButton(BOTTOM, picture, m_GuideMask, 0.04f, 0.2f);
        Pulse(picture);
        co_await Await(&m_ClickConfirm);
        StopPulse(picture);
        HideArrow();
        Mask();
        co_await Seconds{0.4f};
        // The flags change only after the tap. The early return above leaves the first one raised,
        // so this part is still due.
        pBeginGuide_PlayerPhoto = false;
        pBeginGuide_AchiAndPlayerBaseInfo = true;
        End();
    }

    Sequence CorShowInfoAndAchievements() {
        constexpr Spot below{DIALOG_TYPE::LEFT_BOTTOM, 6};
        Mask();
        co_await Seconds{0.3f};
        const auto hall = UISystem::GetVisibleUIPage<UIPBuildingMain>();
        // Ending here leaves pBeginGuide_AchiAndPlayerBaseInfo raised, as it is lowered only after
        // the last of the three lines.
        if (!hall) co_return End();
        ShowGuidePage();
        Prompt("CorBeginPlay_PlayerInfoAndAchi.NpcTalk.0", below);
        pageGuide->ArrowButton(TOP, hall->pRectInfoBG());
        co_await Seconds{0.5f};
        co_await TapToGoOn();
        co_await CorPause();

        Prompt("CorBeginPlay_PlayerInfoAndAchi.NpcTalk.1", below);
        co_await Seconds{0.2f};
        pageGuide->ArrowButton(BOTTOM, hall->pBtnClass2(), m_GuideMask);
        co_await Await(&m_ClickConfirm);
        co_await CorPause();

        Talk("CorBeginPlay_PlayerInfoAndAchi.NpcTalk.2", {DIALOG_TYPE::LEFT_TOP, 3});
        // Where there is no reward to show, the line stands without an arrow and a tap still ends
        // it.
        if (const Ref<Node> reward = hall->FirstRewardIcon()) pageGuide->ArrowButton(LEFT, reward);
        co_await Seconds{0.5f};
        co_await TapToGoOn();
        co_await CorPause();
        pBeginGuide_AchiAndPlayerBaseInfo = false;
        End();
    }

    // Clears one step and puts the mask back before the next, so that nothing can be tapped
    // through in the half second between them.
    Sequence CorPause() {
        HideTalk();
        HideArrow();
        Mask();
        co_await Seconds{0.5f};
    }

    void End() {
        pToBigHeadPicStep = 0;
        CloseGuidePage();
        DoDestroy();
    }
};

// It puts up no mask, so the player may wander off; a wrong tap in the store ends it.
class WayToStore final : public Guide<WayToStore, GuideScript> {
public:
    void Begin(int storeId) {
        // A second call starts the way afresh with the new row, so two sequences never lead at
        // once.
        StopAllSequences();
        pToStoreId = storeId;
        pBeginGuide_ToStore = true;
        Start(CorLead());
    }

    void HideArrowIfShown() {
        // The HideArrow signal can come while this guide has no page up.
        if (pageGuide) HideArrow();
    }

    void End() {
        // While pWasBeginGuide is set the page stays open, for the guide that is then under way.
        if (pageGuide && !GuideMgr::pWasBeginGuide) CloseGuidePage();
        DoDestroy();
    }

    void DoDestroy() override {
        // A guide that is broken off in mid step has not reached the StopPulse in CorPointAt, so
        // the button last pointed at is stilled here.
        StopPulse(m_CurBtn);
        pBeginGuide_ToStore = false;
        pToStoreStep = 0;
        GuideScript::DoDestroy();
    }

private:
    static Ref<UIPBuildingStore> Store() { return UISystem::GetVisibleUIPage<UIPBuildingStore>(); }

    Sequence CorLead() {
        co_await CorPointAt(Hud().pBtnBuildingEntry(), kStepStoreButton, &m_StoreBtnClickConfirm_1);
        co_await Seconds{0.5f};
        // The confirm flag may be set and the store still not be visible half a second later; the
        // way then ends instead of pointing at nothing.
        if (!Store()) co_return End();
        Store()->setGlassMaskVisible_H(Store()->pBtnClass1(), true);
        co_await CorPointAt(Store()->pBtnClass1(), kStepStoreTab, &m_StoreBtnClickConfirm_2);
        Store()->ScrollToStoreItem(pToStoreId);
        co_await Seconds{0.8f};
        // The page is asked for again, since the player can close it during the scroll. Without
        // the page or the row, the last arrow is skipped and the guide ends.
        if (const Ref<Node> cell = Store() ? Store()->GetStoreCellByStoreId(pToStoreId) : nullptr) {
            co_await CorPointAt(cell, kStepStoreCell, &m_StoreBtnClickConfirm_3);
            co_await Seconds{0.5f};
        }
        End();
    }

    // The arrow goes at the first touch, wherever that is.
    Sequence CorPointAt(Ref<Node> button, int step, bool* confirm) {
        ShowGuidePage();
        pageGuide->ArrowButton(TOP, button);
        Pulse(m_CurBtn = button);
        pToStoreStep = step;
        *confirm = false;
        co_await NextFrame{};
        co_await Until{[] { return Input::TouchCount() > 0; }};
        HideArrowIfShown();
        StopPulse(button);
        // A touch elsewhere takes away only the arrow and the pulse. The step goes on waiting here
        // until its flag is set or the guide is ended from outside.
        co_await Until{[confirm] { return *confirm; }};
    }

    Ref<Node> m_CurBtn;
};

}  // namespace

void BeginPlayerPhotoGuide() {
    GuideMgr::ClearDistractions();
    pBeginGuide_PlayerPhoto = true;
    HallTour::instance().Start(HallTour::instance().CorPointAtHall());
}

void ConnectSignals() {
    SetArrowToBigHeadPic.Connect(Forever, [] { HallTour::instance().SetArrowToBigHeadPic(); });
    BeginPlayerInfoAndAchiGuide.Connect(Forever, [] { HallTour::instance().BeginPlayerInfoAndAchiGuide(); });
    BeginToStoreGuide.Connect(Forever, [](int storeId) { WayToStore::instance().Begin(storeId); });
    WayToStore::Hear(OnBreakGuide, &WayToStore::End);
    WayToStore::Hear(HideArrow, &WayToStore::HideArrowIfShown);
}

}  // namespace tamwick::GuideSoftStepMgr
