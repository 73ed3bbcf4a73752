// Nets: put in with their catches already drawn, timed by the server's clock, so they go on while the game is closed.
#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/base/time.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/scene/templates.h"
#include "engine/world/sprite_renderer.h"
#include "features/fishing/fishing_config.h"
#include "features/fishing/fishing_mgr.h"
#include "features/fishing/fishing_scene.h"
#include "features/fishing/pages/fish_tool_list.h"
#include "features/hud/dialogs/confirm_dialog.h"
#include "features/hud/ui_root_mgr.h"
#include "features/hud/uip_main_game_menu.h"
#include "foundation/game_config.h"
#include "foundation/game_constants.h"
#include "foundation/ids.h"
#include "foundation/speedup_config.h"
#include "foundation/time_helper.h"
#include "fx/audio/game_sounds.h"
#include "fx/audio/sound_names.h"
#include "fx/effects/fade_game_object.h"
#include "items/item_mgr.h"
#include "net/net_code_mgr.h"
#include "player/player_mgr.h"
#include "town/camera/camera_ctrl.h"
#include "town/map/tilemap_mgr.h"
#include "town/town_helpers.h"
#include "ui/events/listeners.h"
#include "ui/sprites.h"
#include "ui/ui_system.h"
#include "ui/widgets/labels.h"

namespace tamwick {
namespace {

// Both heights are added to the net's own position: the time label stands 2 above it, the speed-up
// panel 1.
constexpr float kLabelHeight = 2, kButtonHeight = 1;
constexpr int kNetBlockTag = 17;  // the net going in

// The time over a net reads as the net's own, though it stands over other water: a tap on it is a tap on the net.
void TapOnTheNetAt(const Ref<ScheduleLabel>& label, int areaId) {
    // Images must be raycast targets to receive a tap, and inactive ones are included so that
    // parts shown later respond as well.
    for (const Ref<Image>& image : label->NodeRef()->GetAllInChildren<Image>(Search::WithInactive)) {
        image->SetRaycastTarget(true);
    }
    EventClickListener::Get(label->NodeRef())->onPointerClick =
        VoidPointerDelegate(Forever, [areaId](PointerEvent&, Ref<Node>) {
            // The tile is built from the pond's centre and id, not from where the finger landed,
            // so OnClickFishingArea gets this pond even when the label hangs over another one.
            // Only the id is captured, so the listener keeps neither label nor pond alive.
            TileUnit tile;
            tile.pos = TilemapMgr::GetFishingAreaCenterPos(areaId);
            const TilePos at = TilemapMgr::GetTilePos(tile.pos);
            tile.xIdx = at.x;
            tile.yIdx = at.y;
            tile.m_FishAreaId = areaId;
            FishingMgr::instance().OnClickFishingArea(tile);
        });
}

}  // namespace

void ShowFloatingTip(std::string_view key) {
    // Without the main menu page there is no HUD to carry the tip, so UISystem shows it and gets
    // the key itself instead of the looked-up string.
    if (UIRootMgr::PAGE_MAIN_GAME_MENU) {
        Hud().CreateTipsTextUI(GameConfig::GetString(key));
    } else {
        UISystem::pFloatTips().Show_GT(key);
    }
}

std::string FishingMgr::GetNetSprite(int netItemId) {
    // An id without a case, 0 included, falls to yuwang1, so the caller has a name to look up
    // whatever the tool.
    switch (netItemId) {
        case ItemId::ShrimpNet: return "yuwang2";
        case ItemId::LobsterPot: return "yuwang3";
        case ItemId::PearlNet: return "yuwang4";
        default: return "yuwang1";
    }
}

void FishingMgr::OnFishingNet(int toolId, const TileUnit& tile) {
    // The pond comes from m_CurrFishAreaId, not from the tile, so that id must be set beforehand.
    // Without a pond the call ends before a net is taken from the player's goods.
    const FishingAreaPtr area = CurrentArea();
    if (!area) return;
    m_CurrToolId = toolId;
    m_FishTile = tile;
    area->ClearCatch();
    // Set after ClearCatch, so that clearing the old catch cannot undo it. A tool id above zero is
    // also what keeps CorFishingNetUpdate running.
    area->m_FishingToolId = toolId;
    ItemMgr::instance().RemoveGoods(toolId, 1);

    G2C_NotifyFishing record;
    record.m_FishingAreaId = area->m_Id;
    record.m_IsBait = 0;
    // Time since startup begins anew with each launch, so it is converted to server time before it
    // goes into the record.
    record.m_FishingBeginTime = NetCodeMgr::instance().GetServerTimeByClient(Time::SinceStartup());
    // The table's count is capped: with a count of 6 and a cap of 4, four draws are made. A failed
    // draw is skipped and not repeated, so the record may hold fewer catches, or none.
    const int draws = std::min(FishingConfigMgr::GetFishingNetGetItemCnt(toolId), FishingConfigMgr::MAX_NET_CATCHES);
    for (int k = 0; k < draws; ++k) {
        FishDraw draw;
        if (!FishingConfigMgr::GetOneFish(toolId, area->m_Id, FishingConfigMgr::GetBifFishAdd(0), draw)) continue;
        Log::Warning("{},{}", draw.fishId, draw.itemId);
        record.m_FishingNetItemList.push_back({draw.fishId, draw.itemId});
    }
    OnRecvFishing(record);
    HideFishingAreaSelectGO();
    HideFishingAreaTipGO();
    Start(CorFishingNet());
}

Sequence FishingMgr::CorFishingNet() {
    // This flag is static and stays set until the wait below is over; an early exit added in
    // between must clear it too.
    CameraCtrl::NOT_ALLOW_PLAYER_CONTROL_CAMERA = true;
    UISystem::pUIBlockOP().Begin(0.3f, {}, kNetBlockTag);
    GameConfig::PlayGameSound(GameConfig::GetFishingNetUseSound());
    // This clears only the manager's current tool. The pond keeps its own m_FishingToolId, which
    // the marker and timer read.
    m_CurrToolId = 0;
    if (const Ref<UIPFishToolList> list = UISystem::GetUIPage<UIPFishToolList>(); list && list->pVisible()) {
        list->AnimationHide();
    }
    co_await Seconds{0.3f};
    CameraCtrl::NOT_ALLOW_PLAYER_CONTROL_CAMERA = false;
}

void FishingMgr::ShowNetMarker(FishingArea& area, bool fadeIn) {
    // The old marker goes first, so a repeated call replaces it instead of stacking a second one,
    // and a missing template leaves a null reference.
    if (area.m_FishingNetItemFlagGO) area.m_FishingNetItemFlagGO->Destroy();
    area.m_FishingNetItemFlagGO = nullptr;
    if (!Templates::Exists("fishingnet")) return;
    const Ref<Node> marker = Templates::Instantiate("fishingnet", TilemapMgr::GetFishingAreaCenterPos(area.m_Id));
    if (const Ref<SpriteRenderer> sprite = marker->GetInChildren<SpriteRenderer>()) {
        if (const Sprite* net = GameConfig::GetSprite(GetNetSprite(area.m_FishingToolId))) sprite->SetSprite(net);
    }
    // The first child is the ready flag. A begin time of 0 means the net is done, so a finished
    // net gets its flag at once; CorFishingNetUpdate switches the same child later.
    if (marker->ChildCount() > 0) marker->Child(0)->SetActive(area.m_FishingBeginTime == 0);
    area.m_FishingNetItemFlagGO = marker;
    marker->SetActive(GameConfig::m_IsOnFishHunter);
    if (fadeIn) FadeGameObject::FadeInSprite(marker, 1);
}

void FishingMgr::StartNetTimer(const FishingAreaPtr& area) { Start(CorFishingNetUpdate(area)); }

// The pond is taken by value so that the coroutine shares ownership across its suspensions; a
// reference could dangle after the first one. It runs until the pond's tool id drops to zero.
Sequence FishingMgr::CorFishingNetUpdate(FishingAreaPtr area) {
    const Ref<Node> marker = area->m_FishingNetItemFlagGO;
    const Vec3 at = marker ? marker->Position() : TilemapMgr::GetFishingAreaCenterPos(area->m_Id);
    // The marker is looked up through the pond each time, because ShowNetMarker may replace it
    // while this loop runs.
    auto readyFlag = [&area]() -> Ref<Node> {
        const Ref<Node> net = area->m_FishingNetItemFlagGO;
        return net && net->ChildCount() > 0 ? net->Child(0) : nullptr;
    };
    while (area->m_FishingToolId > 0) {
        if (area->m_FishingBeginTime != 0) {
            const float now = Time::SinceStartup();
            // Counted on the client's clock: a begin of 100 and a duration of 60 give an end of
            // 160. At 130 there are 30 seconds left and progress is 0.5; at exactly 160 the net is
            // done.
            const float end = area->m_FishingBeginTimeClient + area->m_FishingTime;
            if (now < end) {
                if (const Ref<Node> flag = readyFlag(); flag && flag->ActiveSelf()) flag->SetActive(false);
                const float remaining = end - now;
                // Rounded up, so 0.2 seconds left still counts as 1 and the price below is never
                // asked for zero time.
                area->m_FishingNetTimeRemain = Math::CeilToInt(remaining);
                // Checked every frame, since the HUD may not exist yet when the timer starts.
                if (!area->m_TimeLabel && UIRootMgr::PAGE_MAIN_GAME_MENU) {
                    area->m_TimeLabel = Hud().CreateTimeLabelUI(at + Vec3(0, kLabelHeight, 0),
                                                                GameConfig::TIME_LABEL_UI_SCALE_RANGE, false);
                    if (area->m_TimeLabel) {
                        TapOnTheNetAt(area->m_TimeLabel, area->m_Id);
                        area->m_TimeLabel->HideTile2();
                        area->m_TimeLabel->node().SetActive(GameConfig::m_IsOnFishHunter);
                    }
                }
                const std::string text = TimeHelper::GetMatchTimeStringEx(remaining, PlayerMgr::instance().pLanguage());
                if (area->m_TimeLabel) {
                    area->m_TimeLabel->SetTitle1(text);
                    area->m_TimeLabel->SetProgress(area->m_FishingTime > 0 ? 1 - remaining / area->m_FishingTime : 1);
                }
                if (area->m_SpeedUpUI) {
                    // Label and speed-up panel take turns: the label hides while the panel exists
                    // and returns once it is gone, provided m_IsOnFishHunter is set.
                    if (area->m_TimeLabel) area->m_TimeLabel->node().SetActive(false);
                    if (const Ref<Node> time = area->m_SpeedUpUI->Find("TxtTime")) {
                        if (const Ref<Text> label = time->Get<Text>()) label->SetText(text);
                    }
                    if (const Ref<Node> price = area->m_SpeedUpUI->Find("BtnSpeedUp/TxtDiamond")) {
                        if (const Ref<Text> label = price->Get<Text>()) {
                            label->SetText(
                                std::to_string(SpeedupConfigMgr::GetDiamondNumByTime(area->m_FishingNetTimeRemain)));
                        }
                    }
                    // Placed anew each frame to follow the camera; holding it on screen has to
                    // come after, or the placement would override it.
                    GameConfig::PlaceOverWorldPos(area->m_SpeedUpUI, at + Vec3(0, kButtonHeight, 0));
                    HudOverlays::HoldSpeedUpOnScreen(area->m_SpeedUpUI);
                } else if (area->m_TimeLabel && !area->m_TimeLabel->node().ActiveSelf() &&
                           GameConfig::m_IsOnFishHunter) {
                    area->m_TimeLabel->node().SetActive(true);
                }
            } else {
                // Zeroing the begin time makes this branch run once per net. The label, panel and
                // dialog references are dropped before AreasChanged is raised, so listeners find
                // the pond already in its ready state.
                area->m_FishingBeginTime = 0;
                if (area->m_TimeLabel) area->m_TimeLabel->node().Destroy();
                area->m_TimeLabel = nullptr;
                if (area->m_SpeedUpUI) area->m_SpeedUpUI->Destroy();
                area->m_SpeedUpUI = nullptr;
                if (area->m_ConfirmPageNetSpeedUp) area->m_ConfirmPageNetSpeedUp->AnimationHide();
                area->m_ConfirmPageNetSpeedUp = nullptr;
                AreasChanged.Raise();
            }
        }
        // A separate test, not an else, so it runs in the same frame the time ends and also for a
        // net that was already done when the loop began.
        if (area->m_FishingBeginTime == 0) {
            // The inactive flag doubles as a latch: once switched on, later frames skip this block
            // and the hut is told only once.
            if (const Ref<Node> flag = readyFlag(); flag && !flag->ActiveSelf()) {
                flag->SetActive(true);
                // A net that drew nothing has nothing to collect: the hut does not call the player for it.
                if (FishingHunterBuilding::instance && !area->IsAllNetItemClear()) {
                    FishingHunterBuilding::instance->ShowGetFishItemTip();
                }
            }
        }
        co_await NextFrame{};
    }
}

}  // namespace tamwick
