// The lesson at the apple tree, with which the second round of lessons opens.

#include "features/production/strip/ui_item_list.h"
#include "guides/demos/town_demos.h"
#include "guides/guide_mgr.h"
#include "guides/guide_script.h"
#include "guides/pages/uip_guide_part1.h"
#include "guides/tutorial/first_session.h"
#include "town/building_mgr.h"
#include "ui/guide_mask.h"
#include "ui/ui_system.h"

namespace tamwick::GuideHarvestApple {
namespace {

// Runs the apple lesson as one long sequence: a talk, a camera move to the tree, the
// demonstration, then the player's own pick from the strip. The sequence halts at flags raised
// from outside it, the demonstration's through OnClickHarvestPlayConfirm. While the strip is open,
// a second sequence watches for hesitation and repeats the demonstration. At the end the lesson
// deletes its page, tears itself down and hands over to part 2.
constexpr int kReportPicked = 10;

// This is part 2's page, not the lesson's own pageGuide. BeginWithApples opens it before starting
// this lesson, and the calls below rely on that.
Ref<UIPGuidePart1> HintPage() { return UISystem::GetUIPage<UIPGuidePart1>(); }

class Script final : public Guide<Script, GuideScript> {
public:
    Sequence CorBeginPlay() {
        constexpr Spot spot{DIALOG_TYPE::LEFT_BOTTOM, 2};
        BuildingMgr& town = BuildingMgr::instance();
        pWasBeginGuide = true;
        Mask();
        co_await Seconds{0.2f};
        town.SetLimitSelectBuilding(BuildingId::Chicken);
        ShowGuidePage();
        Talk("GuidePart2.NpcTalk.0.0", spot);
        co_await Seconds{0.5f};
        co_await TapToGoOn();
        HideTalk();
        co_await Seconds{0.5f};

        pTreeBuilding = town.GetBuildingByConfigId(BuildingId::AppleTree)->NodeRef();
        CameraTo(pTreeBuilding->Position() + Vec3(2, 0, 2), 0.2f, 2);
        // The camera move takes 2 s, so the demonstration opens about a second after it has come
        // to rest.
        co_await Seconds{3};
        ShowDemonstration();
        co_await Await(&m_ClickHarvestPlayConfirm);
        Mask();
        co_await Seconds{0.5f};

        Prompt("GuidePart2.NpcTalk.0.1", spot);
        co_await Seconds{0.5f};
        pageGuide->ArrowBuilding(pTreeBuilding, {}, 0);
        // The limit moves to the tree before the mask goes, so that the first tap to get through
        // can select it.
        town.SetLimitSelectBuilding(BuildingId::AppleTree);
        UISystem::ClearUIGuideMask();
        co_await Await(&m_OpenAppleItemListConfirm);
        Mask();
        m_CorPlayTmp = Start(CorRePlay());
        HideTalk(DIALOG);
        co_await Seconds{0.5f};

        HideArrow();
        Prompt("GuidePart2.NpcTalk.0.2", spot, DIALOG);
        HintPage()->PlayHarvestAppleInMap(pTreeBuilding);
        co_await Seconds{0.8f};
        MaskAround(UIItemList::Get()->p_ItemsPanel());
        co_await Await(&m_HarvestAppleItemListConfirm);
        // CorRePlay has no end of its own; left running, it would bring the demonstration up over
        // the next talk.
        m_CorPlayTmp.Stop();
        GuideMgr::ReportStep(kReportPicked);
        town.SetLimitSelectBuilding(BuildingId::Farmland);
        Mask();
        HideTalk(DIALOG);
        co_await Seconds{0.5f};

        Talk("GuidePart2.NpcTalk.0.3", spot, DIALOG);
        co_await Seconds{0.5f};
        co_await TapToGoOn();
        HideTalk();
        co_await Seconds{0.5f};
        UISystem::DeleteUIPage(pageGuide);
        DoDestroy();
        GuideMgrPart2::OnFinishHarvestConfirm();
    }

    void DoDestroy() override {
        // A flag left true would let the next run pass its wait at once.
        pWasBeginGuide = m_OpenAppleItemListConfirm = m_HarvestAppleItemListConfirm = false;
        GuideScript::DoDestroy();
    }

    bool m_ClickHarvestPlayConfirm = false;

private:
    static void ShowDemonstration() {
        UISystem::ClearUIGuideMask();
        UISystem::CreateAndGetUIPage<UIPGuideAppleTreePlay>()->AnimationShow();
    }

    // A player who hesitates with the strip open sees the demonstration again, and then finds all as it was.
    Sequence CorRePlay() {
        while (true) {
            co_await CorUntilPlayerIdles(0.3f);
            HintPage()->StopHarvestApple();
            UIItemList::HideIfShown();
            pageGuide->Hide();
            ShowDemonstration();
            // CorBeginPlay is past its own wait on this flag by now, so the two sequences do not
            // compete for it.
            co_await Await(&m_ClickHarvestPlayConfirm);

            pageGuide->Show();
            UIItemList::Get()->ShowItemPanel();
            UIItemList::Get()->AnimationShow();
            HintPage()->PlayHarvestAppleInMap(pTreeBuilding);
            // ShowDemonstration took the mask away, so it has to be put back around the strip.
            MaskAround(UIItemList::Get()->p_ItemsPanel());
        }
    }

    SequenceHandle m_CorPlayTmp;
};

}  // namespace

void BeginGuide() {
    GuideMgr::HoldTown();
    Script::instance().Start(Script::instance().CorBeginPlay());
}

void OnClickHarvestPlayConfirm() { Script::instance().m_ClickHarvestPlayConfirm = true; }

}  // namespace tamwick::GuideHarvestApple
