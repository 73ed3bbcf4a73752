/*
 * Runs two guided tours as coroutines, one for fishing and one for the duck trader, and the
 * looping demonstration page that the fishing tour puts up. Both tours go in through
 * HutGuide::Begin, which clears the selection, holds the town, raises the tour's flag and starts
 * CorBeginPlay, and both open with TapTheHut. After that a step shows a text, often with an arrow,
 * and waits for a bool. Some bools are raised by the arrow's callback; others, such as
 * m_BaitInWater and m_Hooked, are raised by the fishing itself, which keeps the texts in step with
 * it. DoDestroy can cut a tour short at a wait, so what a step puts up must also be taken down
 * there.
 */
#include "guides/features/fishing_guides.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/slider.h"
#include "features/fishing/ducks/duck_produce_mgr.h"
#include "features/fishing/fishing_config.h"
#include "features/fishing/fishing_mgr.h"
#include "features/fishing/fishing_scene.h"
#include "features/fishing/pages/fish_hunter_menu.h"
#include "features/fishing/pages/fish_tool_list.h"
#include "features/hud/dialogs/big_dialog.h"
#include "features/hud/ui_root_mgr.h"
#include "features/hud/uip_main_game_menu.h"
#include "foundation/game_config.h"
#include "guides/guide_mgr.h"
#include "guides/town_guide.h"
#include "items/item_mgr.h"
#include "town/building_mgr.h"
#include "town/map/tilemap_mgr.h"
#include "town/town_helpers.h"
#include "ui/guide_mask.h"
#include "ui/tween/tweens.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

// Granted only to a player who has no normal bait: with 0 in store the guide gives 3, with 1 it
// gives nothing.
constexpr int kStarterBaits = 3;

// Looked up anew at each step and not kept, so callers test the result before they point at
// anything in it.
Ref<UIPFishHunterMainMenu> Menu() { return UIRootMgr::PAGE_FISH_HUNTER_MENU; }

// Without a hut this is the origin, so the camera step still has a target and nothing null is
// followed.
Vec3 HutPosition() {
    return FishingHunterBuilding::instance ? FishingHunterBuilding::instance->NodeRef()->Position() : Vec3(0);
}

// Without a hut this passes null, the same value Begin uses to let go of a fixed place.
void SelectHut() { BuildingMgr::instance().pCantMoveBuildingSelect(FishingHunterBuilding::instance); }

// What the player would tap on the first pond: its tile, its pond and its centre.
TileUnit FirstPondTile(Vec3 centre) {
    TileUnit tile;
    const TilePos pos = TilemapMgr::GetTilePos(centre);
    tile.xIdx = pos.x;
    tile.yIdx = pos.y;
    // The area id comes from the tile under the centre and not from the config, so the id and the
    // tile indices describe the same spot.
    tile.m_FishAreaId = TilemapMgr::GetFishingAreaIdByTilePos(pos);
    tile.pos = centre;
    return tile;
}

// What the fishing and the duck trader's guides share: their start and end, and the way to the hut.
template <class Self, bool& Running>
class HutGuide : public TownGuide<Self, Running> {
public:
    // Nothing selected, the town held, and the guide's own flag up.
    static void Begin() {
        BuildingMgr::instance().ClearSelection();
        // The hut is a fixed place, so it is let go of as well; TapTheHut then selects it afresh
        // at its end.
        BuildingMgr::instance().pCantMoveBuildingSelect(nullptr);
        GuideMgr::HoldTown();
        // Running is a reference to the guide's own flag in its namespace. It goes up before
        // Start, so the script's first step already runs with it set.
        Running = true;
        Self& guide = Self::instance();
        guide.Start(guide.CorBeginPlay());
    }

protected:
    // The camera goes to the hut and a prompt asks for a tap on it, which `tapped` says; that selects the hut.
    Sequence TapTheHut(std::string_view key, GuideScript::Spot spot, Vec3 offset, float zoom, bool* tapped) {
        // The base class depends on the template parameters, so its members need this-> to be
        // found. The mask goes up before the flight, so that taps made on the way do not count.
        this->Mask();
        // The flight and the wait below use the same time, so the prompt comes when the camera has
        // arrived.
        this->CameraTo(HutPosition() + offset, zoom, Self::kCameraTime, 0.5f);
        co_await Seconds{Self::kCameraTime};

        this->ShowGuidePage();
        this->Prompt(key, spot);
        Hud().HideAllBottomBtns();
        co_await Seconds{1};
        if (FishingHunterBuilding::instance) {
            this->pageGuide->ArrowBuilding(FishingHunterBuilding::instance->NodeRef(), this->Confirm(tapped), -80);
        }
        co_await this->Await(tapped);

        this->HideTalk();
        this->HideArrow();
        // The arrow's tap only raises the bool; the selection that the tap stands for is made
        // here.
        SelectHut();
    }
};

}  // namespace

// The demonstration page.

void UIPFishingDragBaitGuidePlay::OnCreateChild() {
    m_Root = Child("Root");
    m_ImgFinger = Child<Image>("Root/ImgFinger");
    m_ImgBaitIcon = Child<Image>("Root/ImgBait");
    // Both rest positions are read once, before a tween has moved the nodes. CorPlay goes back to
    // them on each lap, so reading them later would make the laps drift.
    m_Pos0 = m_Root->Position();
    m_BaitPos0 = m_ImgBaitIcon->NodeRef()->Rect().AnchoredPosition();
}

void UIPFishingDragBaitGuidePlay::OnShow() {
    UIPageCore::OnShow();
    // The bait stays out of sight until the hand has reached the strip and picked it up.
    m_ImgBaitIcon->NodeRef()->SetActive(false);
}

void UIPFishingDragBaitGuidePlay::OnHide() {
    UIPageCore::OnHide();
    // The tweens move nodes of this page, so they are stopped before the page is deleted. Hiding
    // is final: another showing needs a newly created page.
    KillTweens();
    UISystem::DeleteUIPage(this);
}

// Covers the tweens kept in m_KillTween, which are the movements. The alpha fades are not kept,
// and run out by themselves after 0.1 seconds.
void UIPFishingDragBaitGuidePlay::KillTweens() {
    for (const Tween& tween : m_KillTween) tween.Kill();
    m_KillTween.clear();
}

void UIPFishingDragBaitGuidePlay::Play(Vec3 fromUIPos, Vec3 toWorldPos) {
    m_From = fromUIPos;
    // The parent serves as the plane because m_Root itself moves during the demonstration. The
    // town point goes to the screen, then into the plane's local space and back to world units, so
    // both ends of the path lie on the canvas.
    const Ref<Node> plane = m_Root->Parent();
    const Vec2 local = Canvases::ScreenToLocal(plane, GameConfig::WorldToScreenPos(toWorldPos));
    m_To = plane->TransformPoint(Vec3(local, 0));
    m_ImgBaitIcon->NodeRef()->SetActive(false);
    Start(CorPlay());
}

// One lap takes about 5.6 seconds: 1.6 to reach the strip, 0.5 to lift the bait, 2 to carry it to
// the pond and 1.5 to fade and rest. The loop has no exit of its own.
Sequence UIPFishingDragBaitGuidePlay::CorPlay() {
    const Ref<Node> bait = m_ImgBaitIcon->NodeRef();
    const Ref<Node> finger = m_ImgFinger->NodeRef();
    while (true) {
        co_await NextFrame{};
        KillTweens();
        m_Root->SetPosition(m_Pos0);
        UITweenAlpha::Begin(finger, 0.1f, 1);
        m_ImgFinger->SetSprite(GameConfig::GetSprite("finger1"));
        // The move takes 1.5 seconds and the wait 1.6, so the hand stands still before its picture
        // changes. The carry below leaves the same kind of margin, 1.8 against 2.
        m_KillTween.push_back(Tween::Move(m_Root, m_From, 1.5f));
        co_await Seconds{1.6f};

        m_ImgFinger->SetSprite(GameConfig::GetSprite("finger2"));
        bait->SetActive(true);
        // The last lap left the bait 10 units above its rest position, so it is put back before it
        // hops to 20 and settles at 10 again. As a child of Root it then travels with the hand.
        bait->Rect().SetAnchoredPosition(m_BaitPos0);
        UITweenAlpha::Begin(bait, 0.1f, 1);
        m_KillTween.push_back(Tween::Timeline(bait)
                                  .Append(Tween::AnchoredMove(bait, m_BaitPos0 + Vec2(0, 20), 0.1f))
                                  .Append(Tween::AnchoredMove(bait, m_BaitPos0 + Vec2(0, 10), 0.1f)));
        co_await Seconds{0.5f};

        m_KillTween.push_back(Tween::Move(m_Root, m_To, 1.8f));
        co_await Seconds{2};

        m_ImgFinger->SetSprite(GameConfig::GetSprite("finger1"));
        UITweenAlpha::Begin(bait, 0.1f, 0);
        GameConfig::DelayDo(0.1f, {this, [finger] { UITweenAlpha::Begin(finger, 0.1f, 0); }});
        co_await Seconds{1.5f};
    }
}

// The fishing guide.

namespace GuideFishingMgr {
namespace {

class Script final : public HutGuide<Script, pBeginThisGuide> {
public:
    // HutGuide reads this as Self::kCameraTime, so a script built on it must declare one that is
    // public.
    static constexpr float kCameraTime = MOVE_TO_FISHING_BUILDING_TIME;

    Sequence CorBeginPlay() {
        // Stays -1 until the player fights alone, when it becomes 0; the outcome is read from it
        // after that fight.
        m_FishingRes = -1;
        if (ItemMgr::instance().GetItemCnt(ItemId::NormalBait) == 0) {
            // The capacity is ignored so that a full store cannot leave the guide without a bait
            // to drag.
            ItemMgr::instance().AddItem(ItemId::NormalBait, kStarterBaits, /*ignoreCapacity=*/true);
        }
        co_await TapTheHut("GuideFishing.NpcTalk.1", {DIALOG_TYPE::LEFT_BOTTOM, 3}, Vec3(3, 0, 3), 0.5f,
                           &m_ClickConfirm);
        Hud().ShowAllBottomBtns(false);
        co_await Seconds{2};

        const FishingAreaConfigUnit* first = FishingConfigMgr::GetFirstFishingAreaConfigUnit();
        const Vec3 centre = TilemapMgr::GetFishingAreaCenterPos(first ? first->m_Id : FishingConfigMgr::FIRST_AREA_ID);
        Prompt("GuideFishing.NpcTalk.2", {DIALOG_TYPE::RIGHT_TOP, 8});
        co_await Seconds{0.3f};
        pageGuide->Arrow2DWorldArea(centre, 5, 3, Confirm(&m_ClickConfirm), 0);
        co_await Await(&m_ClickConfirm);

        HideTalk();
        HideArrow();
        const TileUnit tile = FirstPondTile(centre);
        // The arrow's tap only raised the flag, so the pond is told of it here. The same tile is
        // used again below to stop the bar.
        FishingMgr::instance().OnClickFishingArea(tile);
        co_await Seconds{0.5f};

        const Ref<UIPFishToolList> strip = UISystem::GetUIPage<UIPFishToolList>();
        m_Demo = UISystem::CreateAndGetUIPage<UIPFishingDragBaitGuidePlay>();
        m_Demo->Show();
        // Without the strip or its first bait the page is shown but the hand does not play, and
        // the guide goes on to the prompt.
        if (strip && strip->pFirstBaitUI()) {
            m_Demo->Play(strip->pFirstBaitUI()->Position(), centre);
            // The strip must take the drag that the hand shows.
            UISystem::SetOnUIMask(strip->NodeRef());
        }
        // Standing at the bottom right, the figure would cover the strip that the bait is dragged from.
        Prompt("GuideFishing.NpcTalk.3", {DIALOG_TYPE::RIGHT_TOP, 1});
        // Cleared just before the wait, so that a value left from earlier cannot end the guide at
        // the test below.
        m_NoBaitConfirm = false;
        // No arrow was given a callback in this step; the flag has to come from the player's drag.
        co_await Await(&m_ClickConfirm);

        if (m_Demo) m_Demo->Hide();
        HideTalk(DIALOG);
        co_await Seconds{0.5f};

        // The guide ends early here, since the steps that follow need a bait on its way to the
        // water.
        if (m_NoBaitConfirm) {
            End();
            co_return;
        }
        Mask();
        if (const Ref<UIPFishHunterMainMenu> menu = Menu()) {
            pageGuide->ArrowButton(ARROW_GUIDE_POS::TOP, menu->pRectFishReadyPanel(), 0, 0.4f);
        }
        Talk("GuideFishing.NpcTalk.4", {DIALOG_TYPE::RIGHT_TOP, 8}, DIALOG);
        co_await Seconds{1.5f};
        co_await TapToGoOn();

        HideTalk();
        HideArrow();
        FishingMgr::instance().OnClickFishingArea(tile);  // the tap that stops the bar
        co_await Await(&m_BaitInWater);

        Prompt("GuideFishing.NpcTalk.10", {DIALOG_TYPE::RIGHT_TOP, 1});
        co_await Await(&m_Hooked);
        HideTalk(DIALOG);
        co_await Seconds{0.4f};

        Talk("GuideFishing.NpcTalk.5", {DIALOG_TYPE::RIGHT_TOP, 1}, DIALOG);
        co_await Seconds{1};
        co_await TapToGoOn();
        HideTalk(DIALOG);
        co_await Seconds{0.5f};

        Talk("GuideFishing.NpcTalk.6", {DIALOG_TYPE::RIGHT_TOP, 1}, DIALOG);
        if (const Ref<UIPFishHunterMainMenu> menu = Menu(); menu && menu->pSliderFish()) {
            pageGuide->ArrowButton(ARROW_GUIDE_POS::TOP, menu->pSliderFish()->NodeRef(), 0, 0);
        }
        co_await Seconds{1.5f};
        co_await TapToGoOn();

        HideTalk();
        HideArrow();
        FishingMgr& fishing = FishingMgr::instance();
        // Both times go back to 0 right before the scripted pull, so that what they held during
        // the explanations does not carry over into it.
        fishing.pFarCurrEscapeTime(0);
        fishing.pTotalCurrEscapeTime(0);
        // A pull and its release 0.1 seconds later stand in for the player's first short press.
        fishing.OnFishingPulling();
        co_await Seconds{0.1f};
        fishing.OnFishingRelease();
        co_await Seconds{0.1f};

        // The player needs the screen free for the fight. The reference is dropped along with the
        // mask, and Mask() below sets it again for the fish book's arrow.
        UISystem::ClearUIGuideMask();
        m_GuideMask = nullptr;
        m_FishingRes = 0;
        co_await Await(&m_ClickConfirm);  // the player fights alone; the outcome sets it

        Mask();
        co_await Seconds{0.6f};
        const char* line = m_FishingRes == 1   ? "GuideFishing.NpcTalk.7"
                           : m_FishingRes == 2 ? "GuideFishing.NpcTalk.8"
                                               : "GuideFishing.NpcTalk.9";
        // The fish book's button is at the bottom right, where the figure would stand over it.
        Prompt(line, {DIALOG_TYPE::RIGHT_TOP, 1});
        if (const Ref<UIPFishHunterMainMenu> menu = Menu()) {
            pageGuide->ArrowButton(ARROW_GUIDE_POS::LEFT, menu->pBtnFishBook(), m_GuideMask, 0, 0);
        }
        // The outcome of the fight raised this same flag, so it is lowered before it can stand for
        // the tap on the fish book.
        m_ClickConfirm = false;
        co_await Seconds{0.5f};
        co_await AwaitArmed(&m_ClickConfirm);
        co_await Leave(After::Pause);
        End();
    }

    // The demonstration is a page of its own, so it is hidden here for a guide that is ended in
    // the middle of the drag.
    void DoDestroy() override {
        if (m_Demo) m_Demo->Hide();
        TownGuide::DoDestroy();
    }

private:
    Ref<UIPFishingDragBaitGuidePlay> m_Demo;
};

}  // namespace

void BeginGuide() { Script::Begin(); }

void DoDestroy() { Script::DestroyExisting(); }

}  // namespace GuideFishingMgr

// The duck trader's guide.

namespace GuideDuckProduceMgr {
namespace {

// Reuses the fishing guide's way to the hut, then goes on to the trader and his dialog. The dialog
// is not hidden at the end, so it outlives the script.
class Script final : public HutGuide<Script, pBeginThisGuide> {
public:
    static constexpr float kCameraTime = MOVE_TO_FISHING_BUILDING_TIME;

    Sequence CorBeginPlay() {
        co_await TapTheHut("GuideDuckProduceMgr.Text.1", {DIALOG_TYPE::LEFT_TOP, 3}, Vec3(2, 0, 4), 0.4f,
                           &m_ClickConfirm);
        co_await Seconds{2};

        const Ref<Node> trader = DuckProduceMgr::instance().pNpc();
        // Aims at where the trader stands at this moment; the flight of 2 seconds is matched by
        // the wait below.
        if (trader) CameraTo(trader->Position() + Vec3(2, 0, 2), 0.5f, 2);
        co_await Seconds{2};
        Prompt("GuideDuckProduceMgr.Text.2", {DIALOG_TYPE::LEFT_TOP, 3});
        co_await Seconds{0.3f};
        if (trader) pageGuide->ArrowBuilding(trader, Confirm(&m_ClickConfirm), 0);
        co_await Await(&m_ClickConfirm);
        co_await Leave(After::Pause);

        // The arrow's tap only raises the flag, so the script opens the trader's dialog itself.
        // The guide page has been left by then and comes back with the next text.
        const auto dialog = UISystem::CreateAndGetUIPage<UIPCommonBigDialog>();
        dialog->SetUI(ECommonBigDialogType::DuckProduce);
        dialog->AnimationShow();
        // From here on the texts go with TapToGoOn, where a tap merely reads on, unlike the
        // prompts above, which wait for the flag of a certain tap.
        Talk("GuideDuckProduceMgr.Text.3", {DIALOG_TYPE::RIGHT_TOP, 1});
        co_await Seconds{0.5f};
        pageGuide->ArrowButton(ARROW_GUIDE_POS::LEFT, dialog->pImgSelectItem_1_DuckProduce(), 0, 0);
        co_await TapToGoOn();
        HideTalk(DIALOG);
        HideArrow();
        co_await Seconds{0.5f};

        Talk("GuideDuckProduceMgr.Text.4", {DIALOG_TYPE::RIGHT_TOP, 1}, DIALOG);
        co_await Seconds{0.5f};
        pageGuide->ArrowButton(ARROW_GUIDE_POS::RIGHT, dialog->pImgSelectItem_2_DuckProduce(), 0, 0);
        co_await TapToGoOn();
        HideTalk(DIALOG);
        HideArrow();
        co_await Seconds{0.5f};

        Talk("GuideDuckProduceMgr.Text.5", {DIALOG_TYPE::RIGHT_TOP, 1}, DIALOG);
        co_await Seconds{0.5f};
        co_await TapToGoOn();
        co_await Leave(After::Pause);
        End();
    }
};

}  // namespace

void BeginGuide() { Script::Begin(); }

void DoDestroy() { Script::DestroyExisting(); }

}  // namespace GuideDuckProduceMgr
}  // namespace tamwick
