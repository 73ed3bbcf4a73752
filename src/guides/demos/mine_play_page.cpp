/*
 * Plays a mining lesson on a picture of the mine, a grid of cells whose edges are switched and
 * tinted by table. ShowWithToolGuide or ShowWithClayGuide picks the variant, and OnShow resets the
 * picture and starts the matching endless sequence. The sequences move hand and tools, burst cells
 * and then apply the numbered outline for the new opening; outlines build on one another, so they
 * must run in order and ResetStatus has to undo them before the next round. When the tool variant
 * closes, OnHide takes the player's tools away and opens the page that presents them.
 */
#include "guides/demos/mine_play_page.h"

#include "engine/canvas/graphic.h"
#include "engine/scene/templates.h"
#include "engine/tween/tween.h"
#include "features/mine/mine_building.h"
#include "features/mine/page/first_tools_tip.h"
#include "foundation/game_config.h"
#include "guides/features/mine_guide.h"
#include "guides/pages/motion.h"
#include "items/item_mgr.h"
#include "town/building_mgr.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

constexpr Color kGrey = Color::Grey(0.55f);
// In the order of the tool slots: index 0 to 2 here is the same tool as m_ImgTool[0] to
// m_ImgTool[2].
constexpr int kTools[] = {ItemId::Spade, ItemId::Explosive, ItemId::TNT};

// One change of the picture's edges: a cell's overlay switched on or off.
struct Switch {
    int cell;
    std::string_view overlay;
    bool on;
};
// A cell or, with an overlay named, only that overlay, tinted white.
struct Whiten {
    int cell;
    // Empty means the cell's own picture; ApplyOutline tells the two cases apart by this.
    std::string_view overlay;
};
struct DemoOutline {
    std::vector<int> opened;
    std::vector<Switch> switches;
    std::vector<Whiten> whiten;
};

// The openings that each blast leaves, drawn by switching the cells' edge overlays.
const std::array<DemoOutline, 5>& Outlines() {
    // Cells count along rows of seven: 9 and 11 lie beside 10, 17 lies below it. An "out" overlay
    // marks the side towards an opened cell, an "in" overlay the side towards one that is still
    // grey. So when 10 opens, 17 gets "out_u" and its other three "in" edges, and it loses "in_l"
    // and "in_r" in the second entry, when 16 and 18 turn white. An entry lists only changes to
    // the state that the previous one left.
    static const std::array<DemoOutline, 5> outlines{{
        {{10},
         {{9, "in_l", true},
          {9, "in_d", true},
          {9, "out_r", true},
          {11, "out_l", true},
          {11, "in_d", true},
          {11, "in_r", true},
          {17, "out_u", true},
          {17, "in_d", true},
          {17, "in_l", true},
          {17, "in_r", true},
          {2, "in_d", false},
          {4, "in_d", false}},
         {{9, ""}, {11, ""}, {17, ""}}},
        {{9, 11},
         {{2, "out_d", true},
          {4, "out_d", true},
          {8, "out_r", true},
          {8, "in_l", true},
          {8, "in_d", true},
          {19, "in_r", true},
          {19, "in_d", true},
          {13, "in_d", true},
          {16, "out_u", true},
          {16, "in_d", true},
          {16, "in_l", true},
          {18, "out_u", true},
          {18, "in_d", true},
          {1, "in_d", false},
          {5, "in_d", false},
          {6, "in_d", false},
          {17, "in_l", false},
          {17, "in_r", false}},
         {{13, "out_l"}, {19, "out_u"}, {8, ""}, {12, ""}, {19, ""}, {13, ""}, {16, ""}, {18, ""}}},
        {{8, 12},
         {{1, "out_d", true},
          {5, "out_d", true},
          {7, "in_d", true},
          {7, "out_r", true},
          {15, "out_u", true},
          {15, "in_d", true},
          {15, "in_l", true},
          {19, "out_u", true},
          {19, "in_d", true},
          {0, "in_d", false},
          {1, "in_d", false},
          {5, "in_d", false},
          {16, "in_l", false}},
         {{7, ""}, {13, ""}, {15, ""}, {19, ""}}},
        {{7, 13},
         {{0, "out_d", true},
          {6, "out_d", true},
          {14, "out_u", true},
          {14, "in_d", true},
          {20, "out_u", true},
          {20, "in_d", true},
          {0, "in_d", false},
          {6, "in_d", false},
          {15, "in_l", false},
          {19, "in_r", false}},
         {{14, ""}, {20, ""}}},
        {{4, 5, 6, 18, 19, 20},
         {{17, "out_r", true},
          {25, "out_u", true},
          {25, "in_l", true},
          {25, "in_d", true},
          {26, "out_u", true},
          {26, "in_d", true},
          {27, "out_u", true},
          {27, "in_d", true}},
         {{25, ""}, {26, ""}, {27, ""}}},
    }};
    return outlines;
}

constexpr std::string_view kOverlays[] = {"in_u", "in_d", "in_l", "in_r", "out_u", "out_d", "out_l", "out_r"};

void PlayHidden(const Ref<Node>& node, float alpha, float seconds, Action then = {}) {
    const Ref<Image> image = node->Get<Image>();
    // Without an Image nothing is faded and `then` is not run either.
    if (!image) return;
    Tween::Value(node, image->Alpha(), alpha, seconds, [image](float a) { image->SetAlpha(a); })
        .OnComplete(std::move(then))
        .Play();
}

}  // namespace

Ref<UIPGuideMinePlay> UIPGuideMinePlay::ShowWithToolGuide() {
    const auto page = UISystem::CreateAndGetUIPage<UIPGuideMinePlay>();
    // Set before the page is shown, because OnShow reads it to choose texts, pictures and the
    // sequence.
    page->m_ClayGuide = false;
    page->AnimationShow();
    return page;
}

Ref<UIPGuideMinePlay> UIPGuideMinePlay::ShowWithClayGuide() {
    const auto page = UISystem::CreateAndGetUIPage<UIPGuideMinePlay>();
    page->m_ClayGuide = true;
    page->AnimationShow();
    return page;
}

void UIPGuideMinePlay::OnCreateChild() {
    m_Bg = Child("ImgBg");
    m_TxtTile = Child<Text>("ImgBg/Text");
    m_TxtNext = Child("ImgBg/TxtNext");
    m_ImgFinger = Child<Image>("ImgBg/ImgFinger");
    m_ImgFlag = Child("ImgBg/mask/ImgFlag");
    m_ImgNo = Child("ImgBg/ImgNo");
    for (int k = 0; k < 3; ++k) {
        m_ImgTool[k] = Child(fmt::format("ImgBg/ImgTool{}", k + 1));
        const Ref<Text> count = m_ImgTool[k]->Child(0)->GetInChildren<Text>(Search::WithInactive);
        // The numbers written in the layout are the starting counts of a round. Drop lowers the
        // shown text, and ResetStatus writes these back.
        m_ToolNum[k] = count ? std::atoi(count->GetText().c_str()) : 0;
    }
    for (int n = 0; n < CELLS; ++n) {
        // The first cell is plain "tile1" and the others carry their index, so cell 10 is "tile1
        // (10)".
        m_Cells[n] = Child(n == 0 ? "ImgBg/mask/Grid/tile1" : fmt::format("ImgBg/mask/Grid/tile1 ({})", n));
    }
}

void UIPGuideMinePlay::OnShow() {
    UIModalPage::OnShow();
    if (const Ref<Node> item = m_Cells[10]->Find("ImgItem")) {
        item->Get<Image>()->SetSprite(GameConfig::GetSprite(m_ClayGuide ? "special3" : "mud_copper"));
    }
    m_TxtTile->SetText(GameConfig::GetString(m_ClayGuide ? "mine.clay.guide.tile" : "mine.guide.tile"));
    m_ImgNo->SetActive(false);
    m_TxtNext->SetActive(false);
    m_ImgFlag->SetActive(false);
    m_CanClose = false;
    // Must come before ResetStatus, which puts the tools at these places.
    for (int k = 0; k < 3; ++k) m_ToolPos[k] = PlaceOf(m_ImgTool[k]);
    ResetStatus();
    if (m_ClayGuide) {
        // This variant has no prompt and sets up its own tap handling.
        Start(CorPlayDigClay());
    } else {
        Start(CorPrompt());
        Start(CorPlay());
    }
}

void UIPGuideMinePlay::OnHide() {
    // Copied before the base class hides the page; nothing after that call reads the page's
    // members.
    const bool toolDemo = !m_ClayGuide;
    UIModalPage::OnHide();
    if (!toolDemo) return;
    // The player's tools go away for a moment, so that the guide can hand them over as a gift.
    std::array<ItemIDAndNumUnit, 3> held;
    for (int k = 0; k < 3; ++k) {
        // The count goes to the next page even when it is zero, but only a count of at least one
        // is taken away. With 3, 0 and 1 held, 3 and 1 are removed and 3, 0, 1 are passed on.
        held[k] = {kTools[k], static_cast<int>(ItemMgr::instance().GetItemCnt(kTools[k]))};
        if (held[k].m_ItemNum >= 1) ItemMgr::instance().AddItemAndPlayUIEffect(kTools[k], -held[k].m_ItemNum);
    }
    if (MineBuilding::instance) BuildingMgr::instance().pCantMoveBuildingSelect(MineBuilding::instance);
    UIPMineFirstGiveToolNPCTips::ShowWithData(held[0], held[1], held[2]);
}

void UIPGuideMinePlay::OnPointerClick() {
    if (pVisible()) AnimationHide();
}

void UIPGuideMinePlay::OnClickModalBackground() {
    if (m_ClayGuide) {
        // Only noted here; CorPlayDigClay looks at it when its round is over, so the page does not
        // close in the middle of the lesson.
        m_ClickConfirm = true;
    } else if (m_CanClose) {
        OnPointerClick();
    }
}

int UIPGuideMinePlay::pShownToolNum(int slot) const {
    // Reads the number now on show, which Drop lowers, and not the starting number in m_ToolNum.
    const Ref<Text> count = m_ImgTool[slot]->Child(0)->GetInChildren<Text>(Search::WithInactive);
    return count ? std::atoi(count->GetText().c_str()) : 0;
}

float UIPGuideMinePlay::pCellAlpha(int cell) const {
    const Ref<CanvasGroup> group = m_Cells[cell]->Get<CanvasGroup>();
    // A cell without a CanvasGroup counts as fully opaque, and SetCellAlpha leaves it so.
    return group ? group->Alpha() : 1;
}

Ref<Node> UIPGuideMinePlay::Anchor(int n) const { return Child(fmt::format("ImgBg/Pos{}", n)); }

void UIPGuideMinePlay::SetOverlay(int cell, std::string_view overlay, bool on) {
    if (const Ref<Node> node = m_Cells[cell]->Find(overlay)) node->SetActive(on);
}

void UIPGuideMinePlay::TintCell(int cell, bool white) {
    if (const Ref<Image> image = m_Cells[cell]->Get<Image>()) image->SetColor(white ? Color::White() : kGrey);
}

void UIPGuideMinePlay::TintOverlay(int cell, std::string_view overlay, bool white) {
    const Ref<Node> node = m_Cells[cell]->Find(overlay);
    if (const Ref<Image> image = node ? node->Get<Image>() : nullptr) image->SetColor(white ? Color::White() : kGrey);
}

void UIPGuideMinePlay::SetCellAlpha(int cell, float alpha) {
    if (const Ref<CanvasGroup> group = m_Cells[cell]->Get<CanvasGroup>()) group->SetAlpha(alpha);
}

void UIPGuideMinePlay::ApplyOutline(int outline) {
    // Outlines are numbered from 1 to 5. This changes edges and tints only; the opened cells
    // themselves are made transparent by Burst.
    const DemoOutline& change = Outlines()[outline - 1];
    for (const Switch& s : change.switches) SetOverlay(s.cell, s.overlay, s.on);
    for (const Whiten& w : change.whiten)
        w.overlay.empty() ? TintCell(w.cell, true) : TintOverlay(w.cell, w.overlay, true);
}

void UIPGuideMinePlay::ResetStatus() {
    Place(m_ImgFinger->NodeRef(), PlaceOf(Anchor(0)));
    PressFinger(m_ImgFinger, false);
    for (int k = 0; k < 3; ++k) {
        Place(m_ImgTool[k], m_ToolPos[k]);
        m_ImgTool[k]->SetLocalScale(1);
        if (const Ref<Text> count = m_ImgTool[k]->Child(0)->GetInChildren<Text>(Search::WithInactive)) {
            count->SetText(std::to_string(m_ToolNum[k]));
        }
    }
    // No tool opens these three, so only their lower edges need restoring. Cell 3 is left out of
    // the reset because nothing in a round changes it.
    for (const int cell : {0, 1, 2}) {
        SetOverlay(cell, "out_d", false);
        SetOverlay(cell, "in_d", true);
    }
    for (const int cell : {4, 5, 6}) {
        // The TNT bursts these three at the end of a round, so they must become opaque again as
        // well.
        SetCellAlpha(cell, 1);
        SetOverlay(cell, "out_d", false);
        SetOverlay(cell, "in_d", true);
    }
    // Brings the lower rows to one plain state: grey, opaque, no edges. The exceptions for single
    // cells have to follow this loop, or it would wipe them out.
    for (int cell = 7; cell < CELLS; ++cell) {
        TintCell(cell, false);
        SetCellAlpha(cell, 1);
        for (const std::string_view overlay : kOverlays) {
            SetOverlay(cell, overlay, false);
            TintOverlay(cell, overlay, true);
        }
    }
    SetCellAlpha(10, 1);
    // Cell 10 is the one that the spade will dig, so it starts white, with edges towards its grey
    // neighbours.
    TintCell(10, true);
    for (const std::string_view overlay : {"in_d", "in_l", "in_r"}) SetOverlay(10, overlay, true);
    SetOverlay(11, "out_r", true);
    // Cell 12 starts as a hollow. The edges of 13 and 19 that face it stay grey until the second
    // outline whitens them.
    SetCellAlpha(12, 0);
    SetOverlay(13, "out_l", true);
    TintOverlay(13, "out_l", false);
    SetOverlay(19, "out_u", true);
    TintOverlay(19, "out_u", false);
    if (m_Swing) m_Swing->Destroy();
}

// Recurring actions

Sequence UIPGuideMinePlay::CorMoveHand(Vec2 to, float seconds) {
    const Ref<Node> hand = m_ImgFinger->NodeRef();
    const Vec2 from = PlaceOf(hand);
    co_await CorOver(seconds, [hand, from, to](float t) { Place(hand, Math::Lerp(from, to, t)); });
}

Sequence UIPGuideMinePlay::CorPickUp(int slot) {
    PressFinger(m_ImgFinger, true);
    const Ref<Node> tool = m_ImgTool[slot];
    const Vec2 rest = m_ToolPos[slot];
    co_await CorOver(0.15f, [tool, rest](float t) { Place(tool, rest + Vec2(0, 20 * t)); });
    // Rises to 20 above its rest and settles at 10, in 0.27 s together.
    co_await CorOver(0.12f, [tool, rest](float t) { Place(tool, rest + Vec2(0, 20 - 10 * t)); });
}

Sequence UIPGuideMinePlay::CorDrag(int slot, int anchor, float seconds) {
    const Ref<Node> hand = m_ImgFinger->NodeRef();
    const Ref<Node> tool = m_ImgTool[slot];
    // The gap between hand and tool is measured once and kept. With the hand at (100, 50) and the
    // tool at (90, 30) it is (10, 20), and the tool stays that far behind. The pick-up must be
    // over by now, since it also sets the tool's place.
    const Vec2 offset = PlaceOf(hand) - PlaceOf(tool);
    const Vec2 from = PlaceOf(hand), to = PlaceOf(Anchor(anchor));
    co_await CorOver(seconds, [=](float t) {
        Place(hand, Math::Lerp(from, to, t));
        Place(tool, PlaceOf(hand) - offset);
    });
}

void UIPGuideMinePlay::Drop(int slot) {
    PressFinger(m_ImgFinger, false);
    const Ref<Node> hand = m_ImgFinger->NodeRef();
    // The hand is back after 0.5 s, counting the delay.
    Tween::AnchoredMove(hand, PlaceOf(Anchor(3)), 0.4f).SetDelay(0.1f).Play();
    m_ImgFlag->SetActive(false);
    const Ref<Node> tool = m_ImgTool[slot];
    // The tool itself jumps back to its slot; what happens at the cell is shown by effects and by
    // the spade's copy.
    Place(tool, m_ToolPos[slot]);
    Tween::Timeline(tool)
        .Append(Tween::Scale(tool, Vec3(1.1f, 1.1f, 1), 0.15f))
        .Append(Tween::Scale(tool, Vec3(1), 0.15f))
        .Play();
    if (const Ref<Text> count = tool->Child(0)->GetInChildren<Text>(Search::WithInactive)) {
        // Counts down from the text on show. Each tool is dropped at most once a round, and
        // ResetStatus restores the number.
        count->SetText(std::to_string(std::atoi(count->GetText().c_str()) - 1));
    }
}

void UIPGuideMinePlay::Burst(int cell, bool sound) {
    Effect("UIRes/UICell/mud_explode", cell);
    // The cell is made transparent and not switched off, because its position and its "ImgItem"
    // are still needed.
    SetCellAlpha(cell, 0);
    if (sound) GameConfig::PlayGameSound(GameConfig::GetMineTileExplodeSound());
}

void UIPGuideMinePlay::Effect(std::string_view path, int cell) {
    const Ref<Node> effect = Templates::Instantiate(path, m_Bg);
    if (!effect) return;
    effect->SetPosition(m_Cells[cell]->Position());
    // The burst of mud is drawn larger and kept half a second longer than the other effects.
    effect->SetLocalScale(path == "UIRes/UICell/mud_explode" ? 1.5f : 1.0f);
    effect->DestroyAfter(path == "UIRes/UICell/mud_explode" ? 2.5f : 2.0f);
}

Ref<Node> UIPGuideMinePlay::PopItem(int itemId, int cell) {
    const Ref<Node> source = m_Cells[cell]->Find("ImgItem");
    // CorCollect accepts an empty reference and then plays the hand's gesture alone.
    if (!source) return {};
    // The copy hangs under the background and not under the cell, whose alpha Burst has just set
    // to 0.
    const Ref<Node> item = source->Clone(m_Bg);
    item->SetActive(true);
    item->SetPosition(m_Cells[cell]->Position());
    item->Get<Image>()->SetSprite(ItemConfigMgr::GetIcon(itemId));
    item->Get<Image>()->SetColor(Color::White());
    item->SetLocalScale(0);
    Tween::Scale(item, Vec3(0.64f, 0.64f, 1), 0.3f).Play();
    // The new copy would otherwise be drawn over the hand.
    HandInFront();
    return item;
}

void UIPGuideMinePlay::HandInFront() {
    // The hand is moved last and so ends up in front of the swinging spade too.
    if (m_Swing) m_Swing->SetAsLastSibling();
    m_ImgFinger->node().SetAsLastSibling();
}

Sequence UIPGuideMinePlay::CorCollect(Ref<Node> item, int anchor) {
    // The move takes 0.4 s of the 0.6 s wait, so the hand rests briefly before it taps.
    Start(CorMoveHand(PlaceOf(Anchor(anchor)), 0.4f));
    co_await Seconds{0.6f};
    PressFinger(m_ImgFinger, true);
    if (item) {
        Tween::AnchoredMove(item, PlaceOf(item) + Vec2(0, 20), 0.3f).Play();
        // The item rises and fades together, and the end of the fade destroys it.
        PlayHidden(item, 0, 0.5f, {item, [item] { item->Destroy(); }});
    }
    co_await Seconds{0.2f};
    PressFinger(m_ImgFinger, false);
    co_await Seconds{1};
}

void UIPGuideMinePlay::MarkCells(std::initializer_list<int> cells) {
    for (const int cell : cells) {
        // There is only one flag, so copies are needed to mark several cells at once. They last
        // 0.7 s, which is the time CorPlay waits from marking to dropping the tool.
        const Ref<Node> mark = m_ImgFlag->Clone(m_ImgFlag->Parent());
        mark->SetPosition(m_Cells[cell]->Position());
        mark->SetActive(true);
        mark->DestroyAfter(0.7f);
    }
}

void UIPGuideMinePlay::MarkerTo(int cell) {
    if (!m_ImgFlag) return;
    m_ImgFlag->SetActive(true);
    m_ImgFlag->SetPosition(m_Cells[cell]->Position());
}

// The demonstration: the spade, the firecracker and the TNT in turn, 23.5 s a round. Motions run beside the waits.

Sequence UIPGuideMinePlay::CorPlay() {
    for (int round = 0;; ++round) {
        // OnShow has already reset the picture for the first round.
        if (round > 0) ResetStatus();
        co_await Seconds{1};
        Start(CorMoveHand(PlaceOf(Anchor(1)), 1));
        co_await Seconds{1.2f};
        Start(CorPickUp(0));
        // Outlasts the pick-up of 0.27 s, so that the drag measures its offset from a settled
        // tool.
        co_await Seconds{0.3f};
        Start(CorDrag(0, 2, 2));
        // The marker follows the spade over the cells it passes.
        for (const auto [delay, cell] :
             {std::pair(0.8f, 1), std::pair(1.1f, 2), std::pair(1.5f, 9), std::pair(1.6f, 10)}) {
            // The last mark comes at 1.6 s and Drop hides the flag at 2.2 s, so it stays on cell
            // 10 for a moment.
            GameConfig::DelayDo(delay, {m_ImgFlag, [this, cell] { MarkerTo(cell); }});
        }
        co_await Seconds{2.2f};
        Drop(0);
        SwingSpade();
        // The copy of the spade draws back for 0.3 s and strikes for 0.2 s, so the cell bursts as
        // the blow lands.
        co_await Seconds{0.5f};
        Burst(10, true);
        ApplyOutline(1);
        Ref<Node> item = PopItem(ItemId::CopperOre, 10);
        co_await Seconds{1};
        co_await CorCollect(item, 2);

        Start(CorMoveHand(PlaceOf(Anchor(5)), 1));
        co_await Seconds{1.1f};
        Start(CorPickUp(1));
        co_await Seconds{0.3f};
        Start(CorDrag(1, 2, 2));
        co_await Seconds{1.6f};
        // The firecracker clears the row of cell 10, which is itself left out because the spade
        // has opened it.
        MarkCells({7, 8, 9, 11, 12, 13});
        co_await Seconds{0.7f};
        Drop(1);
        GameConfig::PlayGameSound(GameConfig::GetExplosiveToolUseSound());
        Effect("UIRes/UICell/detonator_explode", 10);
        HandInFront();
        co_await Seconds{1};
        // The blast spreads from cell 10 in pairs, one, two and three cells away, 0.15 s apart.
        // Each pair has its own outline, numbered on from the spade's.
        for (const auto [left, right, outline] : {std::tuple(9, 11, 2), std::tuple(8, 12, 3), std::tuple(7, 13, 4)}) {
            for (const int cell : {left, right}) {
                Effect("UIRes/UICell/detonator_flash", cell);
                // Silent, since one sound is played for the pair below.
                Burst(cell, false);
            }
            GameConfig::PlayGameSound(GameConfig::GetMineTileExplodeSound());
            ApplyOutline(outline);
            if (outline < 4) co_await Seconds{0.15f};
        }
        item = PopItem(ItemId::Coin, 13);
        co_await Seconds{1};
        co_await CorCollect(item, 6);

        Start(CorMoveHand(PlaceOf(Anchor(7)), 1));
        co_await Seconds{1.1f};
        Start(CorPickUp(2));
        co_await Seconds{0.3f};
        Start(CorDrag(2, 8, 2));
        co_await Seconds{1.6f};
        // The square of three by three around cell 12, without its centre: 4 to 6 above, 11 and 13
        // beside, 18 to 20 below.
        MarkCells({4, 11, 18, 5, 19, 6, 13, 20});
        co_await Seconds{0.7f};
        Drop(2);
        GameConfig::PlayGameSound(GameConfig::GetTNTToolUseSound(), 0.1f);
        Effect("UIRes/UICell/tnt_explode", 12);
        HandInFront();
        co_await Seconds{1};
        Effect("UIRes/UICell/tnt_flash", 12);
        // Only six of the marked cells burst, as the firecracker has opened 11 and 13 already.
        for (const int cell : {4, 5, 6, 18, 19, 20}) Burst(cell, false);
        ApplyOutline(5);
        // Long enough for the mud effects, which live 2.5 s, to end before the picture is reset.
        co_await Seconds{3};
    }
}

// A copy of the spade, without its count, strikes the cell.
void UIPGuideMinePlay::SwingSpade() {
    m_Swing = m_ImgTool[0]->Clone(m_ImgTool[0]->Parent());
    // The children hold the count, which should not swing along.
    for (const Ref<Node>& child : m_Swing->Children()) child->Destroy();
    // The spade turns about this point, near the lower right corner of its picture.
    m_Swing->Rect().SetPivot({0.84f, 0.18f});
    Place(m_Swing, PlaceOf(Anchor(4)));
    const Ref<Node> swing = m_Swing;
    // The copy removes itself after 0.8 s, once it has struck and rested.
    Tween::Timeline(swing)
        .Append(Tween::LocalRotate(swing, Vec3(0, 0, -35), 0.3f))
        .Append(Tween::LocalRotate(swing, Vec3(0, 0, 10), 0.2f))
        .AppendInterval(0.3f)
        .OnComplete({swing, [swing] { swing->Destroy(); }})
        .Play();
}

// The variant for clay, which no guide opens: the TNT is refused on clay, and the spade digs it.
Sequence UIPGuideMinePlay::CorPlayDigClay() {
    Clickable(NodeRef(), [] { m_ClickConfirm = true; });
    while (true) {
        ResetStatus();
        co_await Seconds{1};
        co_await CorMoveHand(PlaceOf(Anchor(7)), 1);
        co_await CorPickUp(2);
        co_await CorDrag(2, 2, 1.6f);
        // The sign stands on the clay cell for a second to show the refusal.
        m_ImgNo->SetActive(true);
        m_ImgNo->SetPosition(m_Cells[10]->Position());
        co_await Seconds{1};
        m_ImgNo->SetActive(false);
        // Put back without Drop, so the count stays as it was: a refused tool is not used up.
        Place(m_ImgTool[2], m_ToolPos[2]);
        co_await CorMoveHand(PlaceOf(Anchor(1)), 1);
        co_await CorPickUp(0);
        co_await CorDrag(0, 2, 2);
        Drop(0);
        co_await Seconds{0.5f};
        Burst(10, true);
        const Ref<Node> item = PopItem(ItemId::Clay, 10);
        co_await Seconds{1};
        co_await CorCollect(item, 2);
        // Checked once a round, after the clay has been collected, so a tap at any time lets the
        // lesson run to its end first.
        if (m_ClickConfirm) {
            GuideMineMgr::m_ClickConfirm = true;
            AnimationHide();
            co_return;
        }
    }
}

// From six seconds on, a tap anywhere closes the page, and the prompt says so.
Sequence UIPGuideMinePlay::CorPrompt() {
    co_await Seconds{CLOSABLE_AFTER};
    // Opens the second way to close: this flag admits taps on the background, and the handler
    // below takes those on the page.
    m_CanClose = true;
    Clickable(NodeRef(), &UIPGuideMinePlay::OnPointerClick);
    m_TxtNext->SetActive(true);
    const Ref<Node> prompt = m_TxtNext;
    while (true) {
        // One pulse lasts 1.6 s: a pause of 0.8 s, then up to 1.05 and back to 1 in 0.4 s each.
        co_await Seconds{0.8f};
        co_await CorOver(0.4f, [prompt](float t) { prompt->SetLocalScale(1 + 0.05f * t); });
        co_await CorOver(0.4f, [prompt](float t) { prompt->SetLocalScale(1.05f - 0.05f * t); });
    }
}

}  // namespace tamwick
