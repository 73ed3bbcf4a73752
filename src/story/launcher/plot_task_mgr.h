#pragma once

#include <string>
#include <vector>

#include "engine/scene/scene_singleton.h"

namespace tamwick {

// A row of the developers' launcher: a chapter or a feature's guide.
struct PlotTaskConfigUnit {
    static constexpr int kFirstChapterRow = 1001, kFirstGuideRow = 3001;

    int m_Id = 0;
    std::string m_TitleName;
    // The chapter's number, and the story task that follows it. Empty and 0 where there is none.
    std::string m_Chapter = {};
    int m_TaskId = 0;
    std::string m_Desc = {};
    std::string m_IconName = "plot_1-0";
    int m_NeedLevel = 0;
    int m_NeedFinishStep = 0;
    std::string m_NeedConditionText = {};
    std::string m_Name = {};

    bool IsChapter() const { return m_Id < kFirstGuideRow - 1; }
};

// All 66 rows, chapters first.
std::vector<PlotTaskConfigUnit> MakePlotTaskRows();

struct PlotTaskUnit {
    static constexpr int kCollectable = 2, kCollected = 3;

    int m_Id = 0;
    int m_CurProgress = 0;
    int m_CurState = 0;
};

// Progress records for the launcher's first 41 rows. They are never saved.
class PlotTaskMgr final : public SceneSingleton<PlotTaskMgr> {
public:
    static void Init() { instance(); }
    // Null for a row without a record.
    PlotTaskUnit* GetPlotTask(int id);

private:
    void OnCreate() override;

    std::vector<PlotTaskUnit> m_PlotTaskUnit;
};

}  // namespace tamwick
