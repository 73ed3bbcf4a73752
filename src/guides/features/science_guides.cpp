/*
 * Two guides around the science station, each with its own script and start flag. One goes from
 * the building to an island, the station's menu and the loading page; the other points out the
 * help boat. Both reach the building through Station(), and their arrows call back into the
 * script, which raises a flag the sequence waits on. The first also runs a second sequence beside
 * the main one, which ends the guide when the island goes.
 */
#include "guides/features/science_guides.h"

#include "features/expedition/pages/science_load_page.h"
#include "features/expedition/pages/science_main_menu.h"
#include "features/expedition/science_station_building.h"
#include "foundation/ids.h"
#include "guides/guide_mgr.h"
#include "guides/town_guide.h"
#include "items/item_mgr.h"
#include "town/building_mgr.h"
#include "ui/guide_mask.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

// Null when there is no station. The pointer is read afresh at each call, so code that has waited
// should ask again rather than keep an old one.
ScienceStationBuilding* Station() { return ScienceStationBuilding::instance.Get(); }

}  // namespace

namespace GuideScienceStation {
namespace {

class Script final : public TownGuide<Script, pBeginThisGuide> {
public:
    Sequence CorBeginPlay() {
        co_await Opening("GuideHuntingMgr.NpcTalk.1", {DIALOG_TYPE::LEFT_BOTTOM, 2});

        if (!Station()) {
            // EndGuide runs as a sequence of its own beside this one, which points at nothing more
            // and returns.
            Start(EndGuide());
            co_await Seconds{0.5f};
            co_return;
        }
        // The target is the building's position plus the offset: a station at (10, 0, 20) gives
        // (14, 0, 24). The flight gets 2 seconds and the wait below is 3, which leaves a second
        // before the talk.
        CameraTo(Station()->pTransform()->Position() + Vec3(4, 0, 4), 0.3f, 2);
        co_await Seconds{3};
        Prompt("GuideHuntingMgr.NpcTalk.2", {DIALOG_TYPE::LEFT_TOP, 3});
        // Cleared before the arrow goes up and not later: the player can tap during the 0.8 second
        // pause below, and clearing after it would lose that tap.
        m_ClickConfirm = false;
        pageGuide->ArrowBuilding(Station()->pTransform(), {this, &Script::OnClick}, -120);
        co_await Seconds{0.8f};
        co_await AwaitArmed(&m_ClickConfirm);

        HideTalk();
        HideArrow();
        // The arrow's callback only raises the flag, so the script selects the building itself.
        BuildingMgr::instance().pCantMoveBuildingSelect(Station());
        co_await Seconds{2};
        Talk("GuideHuntingMgr.NpcTalk.3", {DIALOG_TYPE::LEFT_BOTTOM, 6});
        co_await Seconds{0.5f};
        co_await TapToGoOn();
        HideTalk();
        HideArrow();

        const IslandPtr island = Station()->GetOnsIslandTransform();
        if (!island || !island->m_IslandTransform) {
            co_await NextFrame{};
            Start(EndGuide());
            co_await Seconds{0.5f};
            co_return;
        }
        m_Island = island;
        // From here the watcher runs beside this sequence and can end the guide during any later
        // step. The handle is kept so that DoDestroy can stop it.
        m_CorCheckHaveIsland = Start(CheckHaveIsland(island->m_IslandTransform));
        co_await Seconds{0.5f};

        Prompt("GuideHuntingMgr.NpcTalk.4", {DIALOG_TYPE::LEFT_TOP, 3});
        co_await Seconds{0.5f};
        CameraTo(island->m_IslandTransform->Position(), 0.3f, 2);
        co_await Seconds{2};
        // Down over the lighthouse, below the island's sign and its name.
        pageGuide->ArrowBuilding(island->m_IslandTransform, {this, &Script::OnClickIsland}, -280);
        // The flag may still be up from the tap on the station; the wait below needs a new one.
        m_ClickConfirm = false;
        co_await Await(&m_ClickConfirm);
        HideTalk();
        HideArrow();
        co_await Seconds{0.8f};

        // The menu is not opened here: the arrow's callback passed the tap to the station, and the
        // pause above gave it time. Without a menu to point at, the guide ends.
        const Ref<UIPScienceMainMenu> menu = Station()->pPage();
        if (!menu || !menu->pAtkRoot() || !menu->pAtkRoot()->ActiveInHierarchy()) {
            co_await NextFrame{};
            Start(EndGuide());
            co_return;
        }
        Prompt("GuideHuntingMgr.NpcTalk.5", {DIALOG_TYPE::LEFT_TOP, 2});
        pageGuide->ArrowButton(ARROW_GUIDE_POS::TOP, menu->pAtkRoot(), 0, 0);
        co_await Seconds{0.5f};
        co_await TapToGoOn();
        co_await Leave(After::Pause);

        Prompt("GuideHuntingMgr.NpcTalk.6", {DIALOG_TYPE::LEFT_TOP, 9});
        pageGuide->ArrowButton(ARROW_GUIDE_POS::TOP, menu->pBtnToConvene(), m_GuideMask, 0, 0);
        m_ClickConfirm = false;
        co_await Await(&m_ClickConfirm);

        // A copper is given only to a player who has none: a count of 0 becomes 1, while 5 stays
        // 5.
        if (ItemMgr::instance().GetItemCnt(ItemId::Copper) == 0) ItemMgr::instance().AddItem(ItemId::Copper, 1, true);
        // Comes after the gift, so that the numbers on the page can take it in.
        if (const Ref<UIPScienceLoad> load = UISystem::GetUIPage<UIPScienceLoad>()) load->RefreshToolNum();
        co_await Leave(After::Mask);
        Talk("GuideHuntingMgr.NpcTalk.7", {DIALOG_TYPE::LEFT_TOP, 3});
        co_await Seconds{0.5f};
        // The page is asked for again after the waits. If it has gone, only the finger is left out
        // and the talk goes on.
        if (const Ref<UIPScienceLoad> load = UISystem::GetUIPage<UIPScienceLoad>()) load->PlayFingerGuide();
        co_await TapToGoOn();
        co_await Leave(After::Pause);
        End();
    }

    void DoDestroy() override {
        // The watcher is stopped before the rest is torn down; left running, it would start
        // EndGuide for a guide already over once the island left. The handle is empty if the guide
        // ends before the island step.
        m_CorCheckHaveIsland.Stop();
        m_CorCheckHaveIsland = {};
        TownGuide::DoDestroy();
    }

private:
    void OnClick() { m_ClickConfirm = true; }
    // Unlike OnClick it also passes the tap on to the station, with the island the station has at
    // that moment rather than the one found earlier.
    void OnClickIsland() {
        m_ClickConfirm = true;
        if (Station()) Station()->OnClickIsland(Station()->GetOnsIslandTransform());
    }

    // Ends the guide as soon as the island it points at has left.
    Sequence CheckHaveIsland(Ref<Node> island) {
        while (island) co_await NextFrame{};
        // The handle is dropped before EndGuide starts, so that DoDestroy finds no finished
        // watcher to stop.
        m_CorCheckHaveIsland = {};
        Start(EndGuide());
    }

    // A sequence because Leave has to be awaited before End; both the main sequence and the
    // watcher start it.
    Sequence EndGuide() {
        co_await Leave(After::Pause);
        End();
    }

    IslandPtr m_Island;
    SequenceHandle m_CorCheckHaveIsland;
};

}  // namespace

void BeginGuide() { Script::BeginInTown(pBeginThisGuide); }

void DoDestroy() { Script::DestroyExisting(); }

}  // namespace GuideScienceStation

namespace GuideScienceFriendBoat {
namespace {

// Shows the boat with an arrow and, after the tap, hands the click to the station itself, since
// the callback only raises the flag.
class Script final : public TownGuide<Script, pBeginThisGuide> {
public:
    Sequence CorBeginPlay() {
        co_await Opening("GuideScienceFriendBoat.Text.1", {DIALOG_TYPE::LEFT_BOTTOM, 2});

        // No station, no boat and a boat without its node all end the guide here, after the
        // opening talk.
        const NPCPtr boat = Station() ? Station()->pHelpBoat() : nullptr;
        if (!boat || !boat->m_NPC) co_return End();
        // Aimed from the station and not from the boat: a station at (10, 0, 20) gives (9.7, 2,
        // 20).
        CameraTo(Station()->pTransform()->Position() + Vec3(-0.3f, 2, 0), 0.3f, 1);
        co_await Seconds{1};
        Prompt("GuideScienceFriendBoat.Text.2", {DIALOG_TYPE::LEFT_TOP, 3});
        m_ClickConfirm = false;
        pageGuide->ArrowBuilding(boat->m_NPC, {this, &Script::OnClick}, 0);
        co_await Seconds{0.8f};
        co_await AwaitArmed(&m_ClickConfirm);
        HideTalk();
        HideArrow();
        // The station may have gone while the guide waited for the tap, so it is asked for again.
        if (Station()) Station()->OnClickHelpBoat();
        co_await Seconds{0.5f};
        End();
    }

private:
    void OnClick() { m_ClickConfirm = true; }
};

}  // namespace

void BeginGuide() { Script::BeginInTown(pBeginThisGuide); }

void DoDestroy() { Script::DestroyExisting(); }

}  // namespace GuideScienceFriendBoat
}  // namespace tamwick
