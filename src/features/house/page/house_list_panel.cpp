/*
 * Shows the wares of one tab in two overlapping lists, furniture below and styles above. A click
 * on a tab stores its number in m_ShowingLabel, fills the vectors and then the lists, and the
 * cells read their rows back by index. Being open and being unfolded are separate states: Close
 * keeps the chosen tab and the fold, and Open takes both up again.
 */
#include "features/house/page/house_list_panel.h"

#include "engine/canvas/recycling_list.h"
#include "engine/tween/tween.h"
#include "features/house/house_mgr.h"
#include "features/hud/parts/hud_motion.h"
#include "foundation/game_helpers.h"
#include "guide_state/feature_guides.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

// Ties a tab number to its button node, the key of its title and the colour it has when chosen.
struct TabLook {
    int tab;
    std::string_view button;
    std::string_view title;
    Color color;
};

// The size must match the rows: a missing one would leave an entry with an empty button name,
// which OnComponentInit would try to look up.
constexpr std::array<TabLook, 8> kTabs{{
    {1, "Btn1", "UIPMyHouse.Type.Name.1", Color::FromBytes(255, 123, 189)},
    {2, "Btn2", "UIPMyHouse.Type.Name.2", Color::FromBytes(255, 177, 124)},
    {3, "Btn3", "UIPMyHouse.Type.Name.3", Color::FromBytes(255, 255, 0)},
    {4, "Btn4", "UIPMyHouse.Type.Name.4", Color::FromBytes(137, 255, 81)},
    {5, "Btn5", "UIPMyHouse.Type.Name.5", Color::FromBytes(0, 255, 204)},
    {HouseListPanel::Floors, "BtnFloor", "UIPMyHouse.Type.Name.97", Color::FromBytes(0, 214, 255)},
    {HouseListPanel::Walls, "BtnWall", "UIPMyHouse.Type.Name.98", Color::FromBytes(160, 100, 255)},
    {HouseListPanel::Stored, "BtnRecycle", "UIPMyHouse.Type.Name.6", Color::FromBytes(255, 96, 220)},
}};

constexpr float kTabTime = 0.25f;
constexpr Vec3 kIdleTabScale{1, 0.9f, 1};
constexpr Color kIdleTabShade = Color::Grey(0.6f);

// The result points at the config's own rows and copies nothing. Tab 3, for example, takes the
// rows with show type 2.
std::vector<const FurnitureConfigUnit*> FurnitureOfTab(int tab) {
    std::vector<const FurnitureConfigUnit*> rows;
    if (tab == HouseListPanel::Stored) {
        for (const FurnitureRecycleUnit& stack : House().pRecycleList()) {
            const FurnitureConfigUnit* row = HouseConfigMgr::GetFurnitureConfigUnit(stack.m_ConfigId);
            // Empty stacks and ids without a row are left out here, so that the list's count
            // matches what the cells can read.
            if (row && stack.m_Num > 0) rows.push_back(row);
        }
    } else {
        for (const FurnitureConfigUnit* row : HouseConfigMgr::GetAllFurnitureConfigUnit()) {
            if (tab == HouseListPanel::AllFurniture || row->m_ShowType == tab - 1) rows.push_back(row);
        }
    }
    // Stable, so pieces with the same m_SonType keep the order they were collected in.
    std::ranges::stable_sort(rows, {}, &FurnitureConfigUnit::m_SonType);
    return rows;
}

// The cells fetch their rows from the panel's vectors by index, so those must be filled before
// this call.
void Refill(RecyclingList& list, size_t count) {
    list.SetTotalCount(static_cast<int>(count));
    list.RefillCells();
}

}  // namespace

void HouseListPanel::OnComponentInit() {
    m_ScrollRect = Child<RecyclingList>("ScrollBG/Scroll Rect");
    m_ScrollRectTile = Child<RecyclingList>("ScrollBG/ScrollRectTile");
    m_TagBtnsGroup = Child("TagBtns");
    m_BtnLeftListHide = Clickable("BtnHide", &HouseListPanel::ToggleFold);
    for (const TabLook& look : kTabs) {
        Clickable(m_TagBtnsGroup->Child(look.button), [this, tab = look.tab] { ClickTab(tab); });
    }
    m_TagBtnsGroup->SetActive(false);
    m_BtnLeftListHide->SetActive(false);
}

void HouseListPanel::Open() {
    m_Open = true;
    Child<Text>("TagBtns/BtnRecycle/TxtNum")->SetText(std::to_string(House().GetFurnitureRecycleTotalNum()));
    m_BtnLeftListHide->SetActive(true);
    // A panel that was folded away when it closed stays folded, with only its handle showing.
    if (m_IsLeftShow) Unfold(true, false);
    if (m_ShowingLabel == NoTab) {
        ClickTab(AllFurniture);
    } else if (m_ShowingLabel == Stored) {
        // Storage may have changed since the last time, so this tab is built anew.
        ClickTab(Stored);
    } else {
        RefreshAllTileCells();
    }
}

void HouseListPanel::Close(bool dontAnima) {
    m_Open = false;
    m_BtnLeftListHide->SetActive(false);
    // A folded panel is already out of the way and needs no slide.
    if (m_IsLeftShow) Unfold(false, dontAnima);
}

void HouseListPanel::ToggleFold() {
    m_IsLeftShow = !m_IsLeftShow;
    Unfold(m_IsLeftShow, false);
}

// Leaves m_IsLeftShow alone, so Close can slide the panel out without forgetting that it was
// unfolded.
void HouseListPanel::Unfold(bool unfolded, bool dontAnima) {
    Slide(NodeRef(), unfolded, dontAnima);
    m_TagBtnsGroup->SetActive(unfolded);
    Child<Image>("BtnHide/Image")->SetSprite(GameConfig::GetSprite(unfolded ? "tab_left" : "InDoorTab_0"));
}

void HouseListPanel::ClickTab(int tabPage) {
    GuideHouseMgr::CLICK_CONFIRM = true;
    // Has to come first, as FillLists and MarkChosenTab both go by it.
    m_ShowingLabel = tabPage;
    FillLists();
    MarkChosenTab();
}

void HouseListPanel::FillLists() {
    m_ShowingItemConfigList = FurnitureOfTab(m_ShowingLabel);
    m_ShowingTileItemConfigList.clear();
    if (m_ShowingLabel == Floors) m_ShowingTileItemConfigList = HouseConfigMgr::GetAllFloorTileConfigUnit();
    if (m_ShowingLabel == Walls) m_ShowingTileItemConfigList = HouseConfigMgr::GetAllWallTileConfigUnit();

    // The list of styles lies over the other one.
    const bool styles = m_ShowingLabel == Floors || m_ShowingLabel == Walls;
    // On the furniture tabs the upper list lets touches through to the one below.
    m_ScrollRectTile->node().Get<CanvasGroup>()->SetBlocksRaycasts(styles);
    Refill(*m_ScrollRectTile, m_ShowingTileItemConfigList.size());
    Refill(*m_ScrollRect, m_ShowingItemConfigList.size());
}

// The rows stay the same; only the owned and current marks can have changed.
void HouseListPanel::RefreshAllTileCells() { m_ScrollRectTile->RefreshCells(); }

void HouseListPanel::MarkChosenTab() {
    for (const TabLook& look : kTabs) {
        const Ref<Node> button = m_TagBtnsGroup->Child(look.button);
        const bool chosen = look.tab == m_ShowingLabel;
        // An idle tab has its own colour at 0.6: 255, 123, 189 becomes about 153, 74, 113.
        button->Get<Image>()->SetColor(chosen ? look.color : look.color * kIdleTabShade);
        if (chosen) {
            Child<Text>("Kuang/Tip")->SetText(GameConfig::GetString(look.title));
            // The eighth power enlarges the overshoot and still ends at 1. An eased value of 1.1
            // becomes about 2.14, which takes the height, on its way from 0.9 to 1, to about 1.11.
            Tween::Scale(button, Vec3(1), kTabTime).SetEase([](float t) {
                return std::pow(GameConfig::EaseBackOutLogic(t), 8.0f);
            });
        } else {
            Tween::Scale(button, kIdleTabScale, kTabTime).SetEase(Ease::Linear);
        }
    }
}

}  // namespace tamwick
