/*
 * Runs the road editor's controls on the HUD by sliding panels in and out as BuildingMgr's state
 * changes. Entering brings in the picker, a pick swaps it for the OK and Cancel panel, and either
 * answer swaps back, so several roads can be laid before leaving. The step is not stored here: it
 * follows from the editor state and pEditingRoadId, which is 0 while nothing is picked.
 */
#include "features/hud/parts/hud_road_bar.h"

#include "features/hud/uip_main_game_menu.h"
#include "guide_state/feature_guides.h"
#include "net/net_code_mgr.h"
#include "town/building_mgr.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

// Bind builds node paths from this count, so the panel must hold ImgRoad1 to ImgRoad4.
constexpr int kRoadKinds = 4;

bool IsDrawing() {
    const BuildingMgr& town = BuildingMgr::instance();
    return town.pIsRoadEditorState() && town.pEditingRoadId != 0;
}

}  // namespace

void HudRoadBar::Bind() {
    UIPMainGameMenu& hud = Hud();
    pRoadPickBtnsPanel = hud.Child("RoadPickBtnsPanel");
    pRoadEditorBtnsPanel = hud.Child("RoadEditorBtnsPanel");
    pBtnRoadEditorEntry = hud.OnTap("BtnRoadEntry", [this] { OnClickRoadEntry(); });
    m_BtnRoadEditorExit = hud.OnTap("BtnRoadExit", [this] { OnClickRoadExit(); });
    for (int roadId = 1; roadId <= kRoadKinds; ++roadId) {
        const std::string path = fmt::format("RoadPickBtnsPanel/BtnGroup/ImgRoad{}", roadId);
        hud.OnTap(path, [this, roadId, picture = hud.Child(path)] { OnPickRoad(roadId, picture); });
    }
    m_ImgRoadDelSelect = hud.OnTap("RoadPickBtnsPanel/ImgDelRoad/Image",
                                   [this] { OnPickRoad(RoadEditor::kEraser, m_ImgRoadDelSelect); });
    hud.OnTap("RoadEditorBtnsPanel/BtnGroup/BtnOk", [this] { OnClickRoadOk(); });
    hud.OnTap("RoadEditorBtnsPanel/BtnGroup/BtnCancel", [this] { OnClickRoadCancel(); });
    m_ImgOPRoadIcon = hud.Child<Image>("RoadEditorBtnsPanel/BtnGroup/ImgRoadIcon");
    m_TxtRoadEditTip = hud.Child<Text>("RoadEditorBtnsPanel/TxtTip");
}

void HudRoadBar::SlidePicker(bool in) {
    Slide(pRoadPickBtnsPanel, in);
    Slide(m_BtnRoadEditorExit, in);
}

void HudRoadBar::HideRoadPanels() {
    // Moves the panels only: the editor state and the picked id stay as they are.
    SlidePicker(false);
    Slide(pRoadEditorBtnsPanel, false);
}

void HudRoadBar::OnClickRoadEntry() {
    BuildingMgr& town = BuildingMgr::instance();
    // The drag test comes first, so the editor is not even asked to open while a building is
    // dragged.
    if (town.pIsDragingEditingBuilding || !town.EnterRoadEditorState()) return;
    Hud().HideEditingBottomBtns(true);
    SlidePicker(true);
    GuideRoad::m_ClickConfirm = true;
}

void HudRoadBar::OnClickRoadExit() {
    if (!BuildingMgr::instance().ExitRoadEditorState()) return;
    Hud().ShowEditingBottomBtns(true);
    SlidePicker(false);
}

void HudRoadBar::OnPickRoad(int roadId, const Ref<Node>& picture) {
    BuildingMgr& town = BuildingMgr::instance();
    // A tap on another picture as the picker slides out must not change the road under way.
    if (!town.pIsRoadEditorState() || IsDrawing()) return;
    town.pEditingRoadId = roadId;
    Slide(pRoadEditorBtnsPanel, true);
    SlidePicker(false);
    m_ImgOPRoadIcon->SetSprite(picture->Get<Image>()->GetSprite());
    m_TxtRoadEditTip->SetText(GameConfig::GetString(roadId == RoadEditor::kEraser ? "Common.T43" : "Common.T42"));
}

void HudRoadBar::OnClickRoadOk() {
    BuildingMgr& town = BuildingMgr::instance();
    if (IsDrawing()) {
        // The id decides which save runs, so this has to come before BackToPicker sets it to 0.
        town.pEditingRoadId == RoadEditor::kEraser ? town.SaveRoadDelete() : town.SaveRoadEditingList();
        BackToPicker();
    }
    NetCodeMgr::instance().BeginUploadGameData();
}

void HudRoadBar::OnClickRoadCancel() {
    if (!IsDrawing()) return;
    BuildingMgr& town = BuildingMgr::instance();
    // Read before BackToPicker clears the id, as the choice of what to undo depends on it.
    const bool wasErasing = town.pEditingRoadId == RoadEditor::kEraser;
    BackToPicker();
    if (wasErasing) return town.ReverseRoadDelete();
    town.ClearRoadEditingList();
    town.ReverseAllRoadUnit();
}

void HudRoadBar::BackToPicker() {
    // Ends the drawing but not the editor state, so OnPickRoad accepts the next pick.
    BuildingMgr::instance().pEditingRoadId = 0;
    Slide(pRoadEditorBtnsPanel, false);
    SlidePicker(true);
}

}  // namespace tamwick
