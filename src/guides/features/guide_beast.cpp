/*
 * Runs the guide for a visiting beast and a short hint that points at one. The guide starts at
 * BeginGuide, finds the beast's building, flies the camera there, waits until it is selected and
 * then explains its dialog. The hint starts from the FirstShowHint signal and asks for a single
 * tap. ListenForFirstShowHint has to run first: it connects that signal, and it also passes the
 * OnClickBeast signal on to a guide that is running.
 */
#include "features/hud/dialogs/big_dialog.h"
#include "features/hud/uip_main_game_menu.h"
#include "features/npc/beasts/beast.h"
#include "guides/features/town_visitor_guides.h"
#include "guides/guide_mgr.h"
#include "guides/town_guide.h"
#include "player/player_mgr.h"
#include "town/building/building.h"
#include "town/building/building_config.h"
#include "town/building_mgr.h"
#include "ui/guide_mask.h"
#include "ui/ui_system.h"

namespace tamwick::GuideBeast {
namespace {

constexpr float kArrowOffset = 90;

class Script final : public WalkInGuide<Script, pBeginThisGuide> {
public:
    Sequence CorBeginPlay() {
        Mask();
        co_await Seconds{0.2f};

        BuildingMgr& town = BuildingMgr::instance();
        // The first beast building in the list is taken, and the later steps work on that one.
        for (const Ref<Building>& building : town.GetBuildingList()) {
            if (building->pConfig().IsBeastBuilding()) {
                m_BeastBuilding = building;
                break;
            }
        }
        const Ref<Beast> beast = BuildingFunctionCompt::Get<Beast>(m_BeastBuilding);
        // Ends before the selection is limited or the guide page is shown.
        if (!beast) co_return End();
        town.SetLimitSelectBuilding(m_BeastBuilding->pConfig().m_Id);
        ShowGuidePage();
        co_await Line("GuideBeast.NpcTalk.0", {DIALOG_TYPE::LEFT_BOTTOM, 2});

        if (town.IsBuildingExisted(m_BeastBuilding))
            CameraTo(m_BeastBuilding->node().Position() + Vec3(2, 0, 2), 0.3f, 2);
        co_await Seconds{2.5f};
        UISystem::ClearUIGuideMask();
        Mask();
        co_await Seconds{0.5f};

        Prompt("GuideBeast.NpcTalk.1", {DIALOG_TYPE::LEFT_TOP, 3});
        // The arrow's tap runs OnClickBeast, which also selects the building; the player may
        // select it directly instead, and the wait below accepts either.
        pageGuide->ArrowBuilding(m_BeastBuilding->pBuildingGO(), {this, &Script::OnClickBeast}, kArrowOffset);
        co_await Seconds{1};
        town.SetLimitSelectBuilding(m_BeastBuilding->pConfig().m_Id);
        // With the mask gone a tap can reach the beast itself, while the limit set above holds the
        // selection to this kind of building.
        UISystem::ClearUIGuideMask();
        // A tap on the arrow during the second before this loses its flag, but it has already
        // selected the building, so the wait still ends.
        m_ClickBeastConfirm = false;
        // A tap on the beast itself selects it just as well.
        co_await Until{[this] {
            // A building that has gone ends the wait too, or the guide would hang on it.
            return m_ClickBeastConfirm || !m_BeastBuilding ||
                   BuildingMgr::instance().pBuildingSelect() == m_BeastBuilding;
        }};
        HideTalk();
        HideArrow();
        // Tested after the wait and not before, since the beast's state can change while the
        // player takes their time.
        const bool visiting =
            beast && beast->pBeastUnit() && beast->pBeastUnit()->m_State == EBeastState::BEAST_VISITING;
        if (!visiting) {
            co_await Seconds{0.3f};
            co_return End();
        }
        co_await Seconds{0.5f};

        Mask();
        co_await Line("GuideBeast.NpcTalk.2", {DIALOG_TYPE::RIGHT_TOP, 1});

        // The dialog is looked up and not created, as opening it is left to the selection. Without
        // it the step gets no button to point at.
        const Ref<UIPCommonBigDialog> dialog = UISystem::GetUIPage<UIPCommonBigDialog>();
        co_await Point("GuideBeast.NpcTalk.3", {DIALOG_TYPE::RIGHT_TOP, 1}, ARROW_GUIDE_POS::LEFT_TOP,
                       dialog ? dialog->pBtnFeedBeast() : nullptr, 0, After::Pause);
        // The beast's dialog stays open, to feed it or drive it off.
        End();
    }

    // Reached from the arrow and from the OnClickBeast signal. The mask goes up at once, so that
    // further taps do not disturb the next step.
    void OnClickBeast() {
        m_ClickBeastConfirm = true;
        BuildingMgr::instance().pBuildingSelect(m_BeastBuilding);
        Mask();
    }

private:
    void End() { DoDestroy(); }

    Ref<Building> m_BeastBuilding;
};

// After the daily sign-in: the camera goes to a beast that can be acted on, and the guide figure says so. It blocks
// nothing else, and asks for one tap.
class BeastHint final : public Guide<BeastHint, GuideScript> {
public:
    Sequence CorShowOrHideNPCSpeak(Ref<Node> beastNode, bool visiting) {
        // The hint raises the soft flag and not the one for full guides. Every way out of this
        // coroutine runs DoDestroy, which lowers it again.
        GuideMgr::pWasBeginSoftGuide = true;
        m_GuideMask = UISystem::CreateUIGuideFullMask(0);
        co_await Seconds{2};
        m_Building = beastNode ? beastNode->Get<Building>() : nullptr;
        if (!m_Building) co_return DoDestroy();
        CameraTo(m_Building->node().Position() + Vec3(0, 2.5f, 0), 0.3f, 2);
        m_Building->ShowArrowTip(1.2f);
        pageGuide = UIPGuideNPC::BeginShow(true);
        UISystem::SetOnUIMask(pageGuide->NodeRef());
        Talk(visiting ? "Beast.firstShow.Text.1" : "Beast.firstShow.Text.2", {DIALOG_TYPE::LEFT_BOTTOM, 2});
        co_await Seconds{0.5f};
        // The mask may have been cleared during the pause, and then there is nothing left to take
        // the tap.
        if (!m_GuideMask) co_return DoDestroy();
        m_GuideMask->SetClickMaskConfirm(0, false);
        // Losing the mask counts as an answer as well, so the hint cannot wait for a tap that can
        // no longer come.
        co_await Until{[this] { return UIGuideMask::m_ClickMaskConfirm || !m_GuideMask; }};
        if (m_Building) m_Building->HideArrowTip();
        HideTalk();
        co_await Seconds{0.5f};
        DoDestroy();
    }

    void DoDestroy() override {
        // Repeated here because the hint can be ended while it still waits, with the arrow up.
        if (m_Building) m_Building->HideArrowTip();
        CloseGuidePage();
        GuideMgr::pWasBeginSoftGuide = false;
        GuideScript::DoDestroy();
    }

private:
    Ref<Building> m_Building;
};

}  // namespace

void BeginGuide() {
    BuildingMgr::instance().ClearSelection();
    GuideMgr::ClearDistractions();
    GuideMgr::HoldTown();
    pBeginThisGuide = true;
    Script& guide = Script::instance();
    guide.Start(guide.CorBeginPlay());
}

// The connections are made with Forever, so a second call would add a second set of listeners.
void ListenForFirstShowHint() {
    FirstShowHint.Connect(Forever, [](Ref<Node> beast, bool visiting) {
        // A signal that comes while a hint is running is dropped, not queued.
        if (BeastHint::Existing()) return;
        BeastHint& hint = BeastHint::instance();
        hint.Start(hint.CorShowOrHideNPCSpeak(beast, visiting));
    });
    OnClickBeast.Connect(Forever, [] {
        // Existing() is asked, not instance(), so that a tap on a beast does not create a guide
        // when none is running.
        if (const Ref<Script> guide = Script::Existing()) guide->OnClickBeast();
    });
}

}  // namespace tamwick::GuideBeast
