/*
 * Fills a scrolling list with the launcher's rows and starts whatever chapter or guide is tapped.
 * ShowList builds the rows into a static list, and each cell copies its row from there when the
 * scroller gives it an index. The cells also write the scroll position to CURR_IDX, which the page
 * reads when it next opens. A tap on a cell starts the chapter or guide, sets the story task if
 * asked, and then hides the page.
 */
#include "story/launcher/launcher_page.h"

#include "engine/canvas/recycling_list.h"
#include "engine/canvas/selectable.h"
#include "engine/scene/settings.h"
#include "features/progression/tasks/story_task_mgr.h"
#include "guides/features/boat_order_guide.h"
#include "guides/features/collection_guides.h"
#include "guides/features/help_guides.h"
#include "guides/features/market_guide.h"
#include "guides/features/mine_guide.h"
#include "guides/features/progression_guides.h"
#include "guides/features/science_guides.h"
#include "guides/features/social_guides.h"
#include "guides/features/storage_guides.h"
#include "guides/features/town_guides.h"
#include "guides/features/town_visitor_guides.h"
#include "guides/pages/motion.h"
#include "guides/soft_guides.h"
#include "player/local_storge_const.h"
#include "player/player_mgr.h"
#include "story/chapters.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

constexpr int kRowsKeptAbove = 5;

// The first chapter's row, 1001, goes through the player manager, which starts the newbie guide;
// the other rows are looked up by chapter number, and a number that is not registered starts
// nothing.
void BeginChapter(const PlotTaskConfigUnit& row) {
    if (row.m_Id == PlotTaskConfigUnit::kFirstChapterRow) {
        PlayerMgr::instance().BeginNewbieGuide(/*fromTest=*/true);
    } else {
        Chapters::Begin(row.m_Chapter);
    }
}

// The step is set back to 0 both in the player's data and in local storage before the guide
// begins, so neither still holds the mark of an earlier run.
void BeginBoatGuide() {
    PlayerMgr::instance().pFinishGuideByBoatOrder = 0;
    LocalStorgeConst::SaveFinishGuideBigBoatStep(0);
    GuideBoatOrderMgr::BeginGuide();
}

void BeginFeatureGuide(int rowId) {
    // Keyed by row id, so the order of the entries has no effect. A row without an entry starts no
    // guide.
    static const std::map<int, void (*)()> kGuides = {
        {3001, GuideHiveMgr::BeginGuide},
        {3002, GuideSoftStepMgr::BeginPlayerPhotoGuide},
        {3003, GuideMineMgr::BeginGuide},
        {3004, GuideTechMgr::BeginGuide},
        {3005, GuideMiracleMgr::BeginGuide},
        {3007, GuideMarketMgr::BeginGuide},
        {3008, GuideBeast::BeginGuide},
        {3009, GuideCollectionMgr::BeginGuide},
        {3010, BeginBoatGuide},
        {3011, GuideLockGrassMgr::BeginGuide},
        {3013, GuideBarnFull::BeginGuide},
        {3014, GuideRoad::BeginGuide},
        {3017, GuideLockGrassMgr_2::BeginGuide},
        {3018, GuideVisitor::BeginGuide},
        {3006, GuideGivingTreeMgr::BeginGuide},
        {3015, GuideFriends::BeginGuide},
        {3012, GuideScienceStation::BeginGuide},
        {3016, GuideFriendsHelp::BeginGuide},
    };
    if (const auto found = kGuides.find(rowId); found != kGuides.end()) found->second();
}

}  // namespace

// A row of the launcher. With its switch on, starting a chapter also sets the story task that follows it.
class UIPlotTaskCell_Test final : public ScrollCellDataUnit {
public:
    void ScrollCellIndex(int idx) override {
        m_PlotTaskConfig = UIPPlotTask_Test::m_ShowingConfigList.at(idx);
        // Keeps five rows above the one bound last: index 12 gives 7, and index 3 gives 0, not -2.
        UIPPlotTask_Test::CURR_IDX = std::max(idx - kRowsKeptAbove, 0);
        RefreshCell();
    }

    // A glow that turns once as it appears, and then goes the way it came.
    Sequence PlayCurStar() {
        if (!pStarLight) co_return;
        const auto glow = [this](float t) {
            pStarLight->node().SetLocalEuler({0, 0, 360 * t});
            pStarLight->SetAlpha(t);
        };
        // The glow runs from 0 to 1 and back in two seconds. The node is active only for that
        // time.
        pStarLight->node().SetActive(true);
        co_await CorOver(1, glow);
        co_await CorOver(1, [&](float t) { glow(1 - t); });
        pStarLight->node().SetActive(false);
    }

    Ref<Image> pStarLight;  // not in the template: whoever plays the star brings it

private:
    void OnCreate() override {
        m_ToggleTaskStep = node().Child("Doing/ToggleTaskStep")->Get<Toggle>();
        OnTap("Begin/BtnBegin", &UIPlotTaskCell_Test::Begin);
        OnTap("CanGet/BtnGet", &UIPlotTaskCell_Test::Collect);
    }

    void OnTap(std::string_view path, void (UIPlotTaskCell_Test::*handler)()) {
        EventClickListener::Get(node().Child(path))->onPointerClick = {this, handler};
    }

    void Write(std::string_view path, std::string_view text) { node().Child(path)->Get<Text>()->SetText(text); }

    void RefreshCell() {
        const PlotTaskConfigUnit& row = m_PlotTaskConfig;
        Write("TitleName", row.m_TitleName);
        Write("Title", row.m_Name);
        Write("Desc", row.m_Desc);
        Write("StarObj/Text", std::to_string(row.m_NeedLevel));
        node().Child("Icon")->Get<Image>()->SetSprite(GameConfig::GetSprite(row.m_IconName));
        m_ToggleTaskStep->node().SetActive(row.IsChapter());
        // Cells are reused, so a switch left on by a chapter would otherwise carry over to a
        // guide's row, where Begin would set a task instead of starting the guide.
        if (!row.IsChapter()) m_ToggleTaskStep->SetOn(false);
    }

    void Begin() {
        const PlotTaskConfigUnit& row = m_PlotTaskConfig;
        BeginChapter(row);
        Write("Doing/ToggleTaskStep/Label", std::to_string(row.m_TaskId));
        if (m_ToggleTaskStep->IsOn()) {
            StoryTaskMgr::instance().SetTaskForTest(row.m_TaskId);
        } else if (!row.IsChapter()) {
            BeginFeatureGuide(row.m_Id);
        }
        UISystem::CreateAndGetUIPage<UIPPlotTask_Test>()->AnimationHide();
    }

    // Only a record in state 2, collectable, moves on to 3. Rows without a record, and those
    // already collected, are left alone.
    void Collect() {
        PlotTaskUnit* record = PlotTaskMgr::instance().GetPlotTask(m_PlotTaskConfig.m_Id);
        if (!record || record->m_CurState != PlotTaskUnit::kCollectable) return;
        record->m_CurState = PlotTaskUnit::kCollected;
        RefreshCell();
    }

    // A copy, so the cell keeps its row even when ShowList replaces the whole list.
    PlotTaskConfigUnit m_PlotTaskConfig;
    Ref<Toggle> m_ToggleTaskStep;
};
TAMWICK_COMPONENT(UIPlotTaskCell_Test);

void UIPPlotTask_Test::OnCreateChild() {
    m_ScrollRect = Child<RecyclingList>("ImgRoot/ImgBg/Scroll Rect");
    Clickable("ImgRoot/BtnClose", &UIPPlotTask_Test::ClosePage);
}

void UIPPlotTask_Test::OnShow() {
    UIModalPage::OnShow();
    ShowList();
    m_ScrollToTechIdWhenShow = std::min(m_ScrollToTechIdWhenShow, 0);
}

void UIPPlotTask_Test::ShowAndScrollToTechId(int id) {
    m_ScrollToTechIdWhenShow = id;
    AnimationShow();
}

void UIPPlotTask_Test::ShowList() {
    m_ShowingConfigList = MakePlotTaskRows();
    const int rows = static_cast<int>(m_ShowingConfigList.size());
    const int opensAt = CURR_IDX;  // binding the cells changes it
    m_ScrollRect->SetTotalCount(rows);
    m_ScrollRect->RefillCells();
    // CURR_IDX is -1 until a cell has been bound, so the first opening stays at the top. The upper
    // check matters if the list has become shorter.
    if (opensAt >= 0 && opensAt < rows) m_ScrollRect->SnapToCell(opensAt);
}

Sequence UIPPlotTask_Test::SnapToTechCell(int idx, float delay) {
    co_await NextFrame{};
    if (delay > 0) co_await Seconds{delay};
    // Row 7 snaps to 6, which leaves it second from the top; rows 0 and 1 are snapped to as they
    // are.
    m_ScrollRect->SnapToCell(idx > 1 ? idx - 1 : idx);
}

}  // namespace tamwick
