/*
 * Keeps the list of ponds, the fish book and the ducks, moves them to and from the save, and turns
 * a tap on the water into the action that the pond's state calls for. Loading rebuilds the ponds,
 * so callbacks that run later hold a pond's id and look it up again through GetFishingAreaUnit.
 * OnClickFishingArea is where taps enter, and OnRecvFishing is where a fishing result is written
 * into its pond. Changes of a pond's state raise AreasChanged once the fields and markers have
 * been updated.
 */
#include "features/fishing/fishing_mgr.h"

#include <fmt/format.h>

#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/base/random.h"
#include "engine/base/time.h"
#include "engine/scene/templates.h"
#include "engine/world/renderer.h"
#include "features/fishing/ducks/duck_product_duck.h"
#include "features/fishing/fishing_config.h"
#include "features/fishing/fishing_scene.h"
#include "features/fishing/pages/fish_hunter_menu.h"
#include "features/fishing/pages/fish_tool_list.h"
#include "features/fishing/pages/fishing_res.h"
#include "features/hud/dialogs/items_in_chest.h"
#include "features/hud/uip_main_game_menu.h"
#include "foundation/game_config.h"
#include "foundation/ids.h"
#include "fx/audio/game_sounds.h"
#include "fx/audio/sound_names.h"
#include "fx/effects/particle_play.h"
#include "guide_state/feature_guides.h"
#include "guide_state/guide_mgr.h"
#include "items/barn/barn_mgr.h"
#include "items/item_mgr.h"
#include "net/net_code_mgr.h"
#include "player/local_storge_const.h"
#include "player/player_mgr.h"
#include "save/player_data.h"
#include "town/areas/area_unlock_page.h"
#include "town/camera/camera_ctrl.h"
#include "town/map/tilemap_mgr.h"
#include "town/town_helpers.h"
#include "ui/events/listeners.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

constexpr uint64_t kFishingLastTimeWritten = 999;
constexpr float kUnlockCelebrationDelay = 0.3f, kUnlockCelebrationLife = 5;
constexpr int kUnlockCelebrationOrder = 30000;
constexpr float kDuckHeight = -0.96f;
constexpr int kFewestDucks = 1, kMostDucks = 20;

Vec3 CentreOf(int areaId) { return TilemapMgr::GetFishingAreaCenterPos(areaId); }

// A level equal to the need is enough.
bool LevelReached(const FishingAreaConfigUnit& config) {
    return static_cast<int>(PlayerMgr::instance().pLvl()) >= config.m_LevelNeed;
}

// Null when the template is missing, so callers must test the result. The name matters, as
// RefreshCanUnlockArea tells the two kinds of marker apart by it. Off the island the marker is
// made hidden.
Ref<Node> MakeMarker(std::string_view templateName, std::string_view name, Vec3 at) {
    if (!Templates::Exists(templateName)) return nullptr;
    const Ref<Node> marker = Templates::Instantiate(templateName, at);
    marker->SetName(std::string(name));
    marker->SetActive(GameConfig::m_IsOnFishHunter);
    return marker;
}

}  // namespace

// True from the moment a tool is chosen until the score is gone. The manager's existence is asked
// first, before instance() is called.
bool GameConfig::IsFishing() {
    if (!GameConfig::m_IsOnFishHunter || !FishingMgr::isInstanceExist()) return false;
    const FishingMgr& mgr = FishingMgr::instance();
    return mgr.pIsShowingScore() || mgr.pCurrToolId() >= 1;
}

// The scene takes the ponds' objects down with everything else.
void FishingMgr::OnDestroy() { m_FishingAreaList.clear(); }

// Each pond takes down its nodes and stops its delayed wobble before it is dropped; clearing the
// list alone would not call DoDestroy.
void FishingMgr::ClearAreas() {
    for (const FishingAreaPtr& area : m_FishingAreaList) area->DoDestroy();
    m_FishingAreaList.clear();
}

// The order of the tests matters: a finished net is also a net, and must be named "ready" before
// the last line can call it "net".
std::string FishingMgr::AreaStateName(const FishingArea& area) {
    if (area.m_Lock) return "locked";
    if (area.m_FishingToolId <= 0) return "free";
    if (area.IsReady()) return "ready";
    return area.IsNetTool() ? "net" : "rod";
}

// Replaces whatever marker stands there. Only the marker of a pond whose level is reached goes on
// to rock.
void FishingMgr::MakeLockMarker(FishingArea& area, bool levelReached) {
    area.DestroyLockMarker();
    area.m_LockGO =
        MakeMarker(levelReached ? "fish-lock-ok" : "fish-lock", levelReached ? "ok" : "lock", CentreOf(area.m_Id));
    if (!levelReached || !area.m_LockGO) return;
    // The markers of several ponds do not rock in step.
    FishingArea* raw = &area;
    const int id = area.m_Id;
    // By the time this runs, a loading may have put a new object under the same id. The raw
    // pointer is therefore only compared, and used only if the list still holds that very pond.
    area.m_LockWobbleDelayId = GameConfig::DelayDo(
        Random::Range(0.1f, 2.0f), {Forever, [raw, id] {
                                        const FishingAreaPtr found = FishingMgr::instance().GetFishingAreaUnit(id);
                                        if (found.get() != raw) return;
                                        // The delay has fired, so its id is cleared before
                                        // StartLockWobble, which would otherwise try to stop it.
                                        raw->m_LockWobbleDelayId = 0;
                                        raw->StartLockWobble();
                                    }});
}

// Rebuilds the ponds from the save. Sequences are stopped before the old ponds go, so none of them
// runs on against the new list. Ponds that the save does not name are not made here;
// GetFishingAreaUnit adds them, locked, when they are first asked for.
void FishingMgr::InitFishingAreaFromData(const PlayerDataFromLocal& data) {
    StopAllSequences();
    DestroyGameObjects();
    ClearAreas();
    m_Fishing = false;
    m_CurrToolId = 0;
    m_IsShowingScore = false;
    for (const FishingAreaUnit& saved : data.fishingAreaList) {
        const FishingAreaConfigUnit* config = FishingConfigMgr::GetFishingAreaConfigUnit(saved.m_Id);
        if (!config) {
            Log::Warning("the save has fishing area {}, which has no row", saved.m_Id);
            continue;
        }
        auto area = std::make_shared<FishingArea>(config);
        // Assigns the saved part alone, so m_Config and the scene handles keep what the
        // constructor gave them.
        static_cast<FishingAreaUnit&>(*area) = saved;
        m_FishingAreaList.push_back(area);
        if (area->m_Lock) {
            // Asks for the level only: the marker turns to "ok" even while the items for unlocking
            // are still lacking.
            MakeLockMarker(*area, CanUnlockArea(area->m_Id, true));
            continue;
        }
        const FishingHarvestConfigUnit* tool = FishingConfigMgr::GetFishingHarvestConfigUnit(area->m_FishingToolId);
        if (area->m_FishingToolId > 0 && !tool) {
            Log::Warning("fishing area {} holds tool {}, which has no row", area->m_Id, area->m_FishingToolId);
            // Without a row nobody could tell a bait from a net, and the pond would stay taken, so
            // it is freed.
            area->ClearCatch();
        } else if (tool && !tool->IsBait()) {
            bool holdsCatch = false;
            for (const FishingNetItemUnit& catchUnit : area->m_FishingNetItemList) {
                holdsCatch = holdsCatch || catchUnit.m_FishId > 0 || catchUnit.m_ItemId > 0;
            }
            // A net whose record holds no catch at all has nothing to wait for, so the pond starts
            // out free.
            if (!holdsCatch) {
                area->ClearCatch();
                continue;
            }
            // A begin time of 0 means that the net is done, so it is not a moment to convert.
            if (area->m_FishingBeginTime != 0) {
                area->m_FishingBeginTimeClient = NetCodeMgr::instance().GetClientTimeByServer(area->m_FishingBeginTime);
            }
            area->m_FishingTime = static_cast<float>(tool->m_HarvestTime);
            ShowNetMarker(*area, false);
            StartNetTimer(area);
        } else if (tool) {
            if (area->m_FishId > 0 || area->m_FishItemId > 0) {
                if (area->m_FishId > 0 && area->m_FishItemId < 1) {
                    Log::Warning("no fish fresh item!areaid:{} fishid:{}", area->m_Id, area->m_FishId);
                    // Every fish is the same item, as in FishingConfigMgr::GetOneFish, so the
                    // missing id can be filled in.
                    area->m_FishItemId = ItemId::Fish;
                }
                area->ShowFishingUnCollect();
            } else {
                // A rod game that the end of the last run cut off.
                area->ClearCatch();
            }
        }
    }
    // Told once, after the loop, so that the tip and the listeners see the whole list.
    RefreshFishingBuildingReadyTip();
    AreasChanged.Raise();
}

// Does nothing while the building is not there.
void FishingMgr::RefreshFishingBuildingReadyTip() {
    if (!FishingHunterBuilding::instance) return;
    FishingHunterBuilding::instance->SetGetFishItemTip(CanGetFishItem());
    FishingHunterBuilding::instance->RefreshCanFishingTip();
}

void FishingMgr::InitFishBookListFromData(const PlayerDataFromLocal& data) { m_FishBookList = data.fishBookList; }

void FishingMgr::WriteTo(PlayerDataFromLocal& data) const {
    data.fishingLastTime = kFishingLastTimeWritten;
    data.fishingContDays = m_FishingContDays;
    // Both lists are replaced and not added to, so the same data object can be written again
    // without doubling its ponds.
    data.fishingAreaList.clear();
    for (const FishingAreaPtr& area : m_FishingAreaList) {
        // Copies only the saved base part of the pond; nodes, tweens and the client-side times
        // stay behind.
        FishingAreaUnit saved = *area;
        // A rod game under way has nothing to keep yet; the next loading frees its pond.
        data.fishingAreaList.push_back(saved);
    }
    data.fishBookList = m_FishBookList;
}

// Removes the present ducks and draws new homes for a full set, where RefreshDuckList alone would
// only add the ones lacking.
void FishingMgr::InitDuckList() {
    for (const Ref<DuckProductDuck>& duck : m_DuckList) {
        if (duck) duck->DoDestroy();
    }
    m_DuckList.clear();
    RefreshDuckList();
}

void FishingMgr::ShowDucks(bool shown) {
    for (const Ref<DuckProductDuck>& duck : m_DuckList) {
        if (duck) duck->node().SetActive(shown);
    }
}

// Ducks grow with the number of open ponds: 1 pond gives 1 duck, 4 give 1 + 19 / 3, rounded up to
// 8, and 10 give 20. The list is only topped up here, so a smaller count takes no duck away.
void FishingMgr::RefreshDuckList() {
    const float t = Math::InverseLerp(1, 10, static_cast<float>(GetFishingUnlockAreaNum()));
    const int wanted = Math::CeilToInt(Math::Lerp(static_cast<float>(kFewestDucks), static_cast<float>(kMostDucks), t));
    while (std::ssize(m_DuckList) < wanted) {
        Vec3 home;
        // About one duck in three gets a home in the long narrow strip, the others in the squarer
        // patch beside it.
        if (Random::Value() < 0.33f) {
            home = {Random::Range(10.5f, 28.0f), kDuckHeight, Random::Range(-50.6f, -49.5f)};
        } else {
            home = {Random::Range(16.1f, 21.4f), kDuckHeight, Random::Range(-49.0f, -44.4f)};
        }
        const Ref<DuckProductDuck> duck = DuckProductDuck::Create(home);
        // With the model missing the list would never reach the wanted length, so the loop has to
        // end here.
        if (!duck) break;
        m_DuckList.push_back(duck);
    }
}

// Not a pure lookup: a pond that has a row but is not yet in the list is added, locked and with
// its marker. Null therefore means that the id has no row. As the call can make the list grow, it
// must not be used inside a loop over m_FishingAreaList.
FishingAreaPtr FishingMgr::GetFishingAreaUnit(int areaId) {
    for (const FishingAreaPtr& area : m_FishingAreaList) {
        if (area->m_Id == areaId) return area;
    }
    const FishingAreaConfigUnit* config = FishingConfigMgr::GetFishingAreaConfigUnit(areaId);
    if (!config) return nullptr;
    auto area = std::make_shared<FishingArea>(config);
    area->m_Id = areaId;
    area->m_Lock = true;
    area->m_LockGO = MakeMarker("fish-lock", "lock", CentreOf(areaId));
    m_FishingAreaList.push_back(area);
    return area;
}

// The pointer leads into the vector and goes stale when NewFishBookUnit makes it grow, so it
// should not be kept. Null means that the fish is not in the book.
FishBookUnit* FishingMgr::GetFishBookUnit(int fishId) {
    for (FishBookUnit& entry : m_FishBookList) {
        if (entry.m_Id == fishId) return &entry;
    }
    return nullptr;
}

// Does not look for an entry with the same id; ask GetFishBookUnit first, or the fish is counted
// twice in the totals. The reference holds until the next entry is added.
FishBookUnit& FishingMgr::NewFishBookUnit(int fishId) {
    return m_FishBookList.emplace_back(FishBookUnit{fishId, 0, 0});
}

// Counts the entries that local storage does not yet mark as scanned.
int FishingMgr::GetFishBookUnscanNum() const {
    int count = 0;
    for (const FishBookUnit& entry : m_FishBookList) count += LocalStorgeConst::GetFishBookItemScan(entry.m_Id) ? 0 : 1;
    return count;
}

float FishingMgr::GetTotalFishWeight() const {
    float total = 0;
    for (const FishBookUnit& entry : m_FishBookList) total += entry.m_AllWeight;
    return total;
}

int FishingMgr::GetFishingUnlockAreaNum() const {
    int count = 0;
    for (const FishingAreaPtr& area : m_FishingAreaList) count += area->m_Lock ? 0 : 1;
    return count;
}

// False for an unknown pond. A level too low also refuses whatever the player owns; the items are
// asked about only after it.
bool FishingMgr::CanUnlockArea(int areaId, bool onlyCheckLevel) const {
    const FishingAreaConfigUnit* config = FishingConfigMgr::GetFishingAreaConfigUnit(areaId);
    if (!config || !LevelReached(*config)) return false;
    return onlyCheckLevel || ItemMgr::instance().CanConsume(config->m_ItemNeedList);
}

bool FishingMgr::CanGetFishItem() const {
    for (const FishingAreaPtr& area : m_FishingAreaList) {
        if (area->m_Lock || area->m_FishingToolId <= 0) continue;
        // A net counts only when it is done and holds at least one item, so an empty one raises no
        // tip.
        if (area->IsBaitTool() || (area->m_FishingBeginTime == 0 && !area->IsAllNetItemClear())) return true;
    }
    return false;
}

bool FishingMgr::CanFishing() const {
    for (const FishingAreaPtr& area : m_FishingAreaList) {
        if (area->m_Lock || area->m_FishingToolId > 0) continue;
        const ItemMgr& items = ItemMgr::instance();
        // Whether the player owns any bait or gear does not depend on the pond, so the first free
        // pond settles the answer.
        return items.HaveItemsByItemType(EItemType::Bait) || items.HaveItemsByItemType(EItemType::FishingGear);
    }
    return false;
}

// Brings the markers of locked ponds into line with the player's level. It walks the table and not
// the pond list, so ponds still missing from the list are created on the way.
void FishingMgr::RefreshCanUnlockArea() {
    for (const FishingAreaConfigUnit* config : FishingConfigMgr::GetAllFishingAreaConfig()) {
        const FishingAreaPtr area = GetFishingAreaUnit(config->m_Id);
        if (!area || !area->m_Lock) continue;
        // Read before the old marker is destroyed, so its successor stands on the same spot.
        const Vec3 at = area->m_LockGO ? area->m_LockGO->Position() : CentreOf(area->m_Id);
        if (!LevelReached(*config)) {
            area->StopLockWobble();
            // An "ok" marker no longer fits when the level is too low, so it gives way to a plain
            // lock.
            if (area->m_LockGO && area->m_LockGO->Name() != "lock") area->DestroyLockMarker();
            if (!area->m_LockGO) area->m_LockGO = MakeMarker("fish-lock", "lock", at);
            if (area->m_LockGO) area->m_LockGO->SetPosition(at);
        } else if (!area->m_LockWobble.Active() && !area->m_LockWobbleDelayId && area->m_LockGO) {
            // A running wobble or a pending delay means that the "ok" marker already stands.
            // Without those two tests each call would replace it and start its rocking again.
            area->DestroyLockMarker();
            area->m_LockGO = MakeMarker("fish-lock-ok", "ok", at);
            area->StartLockWobble();
        }
    }
}

// The first pond opens by itself, with no payment, once its level is reached; the others only
// change their marker. The opening comes first, so the duck count below already includes that
// pond.
void FishingMgr::OnLevelUp() {
    const FishingAreaConfigUnit* first = FishingConfigMgr::GetFirstFishingAreaConfigUnit();
    if (first && LevelReached(*first)) {
        const FishingAreaPtr area = GetFishingAreaUnit(first->m_Id);
        if (area && area->m_Lock) {
            area->m_Lock = false;
            area->m_FishingToolId = 0;
            area->m_FishId = 0;
            area->DestroyLockMarker();
            AreasChanged.Raise();
        }
    }
    RefreshDuckList();
    RefreshCanUnlockArea();
}

void FishingMgr::UnlockFishingArea(const FishingAreaPtr& area) {
    // A second call for the same pond ends here, so neither the record count nor the applause is
    // doubled.
    if (!area || !area->m_Lock) return;
    area->m_Lock = false;
    area->DestroyLockMarker();
    const Vec3 centre = CentreOf(area->m_Id);
    // Takes only the position along, so the celebration does not need the pond object to be there
    // still.
    GameConfig::DelayDo(kUnlockCelebrationDelay, {Forever, [centre] {
                                                      ParticlePlay::Add(centre, "balloon", SortingLayer::Building,
                                                                        kUnlockCelebrationOrder)
                                                          ->PlayAndDestroy(kUnlockCelebrationLife);
                                                      GameConfig::PlayGameSound("china_Applause");
                                                  }});
    RefreshDuckList();
    PlayerMgr::instance().AddRecordsCnt(ERecordsType::UnlockFishPondCount, 1);
    AreasChanged.Raise();
}

// Needs a pond with its config, as both are read without a test. The unlocking itself happens in
// the callback, which looks the pond up again by id and then reports it to the server along with
// how it was paid for.
void FishingMgr::OpenUnlockPage(const FishingAreaPtr& area) {
    const int id = area->m_Id;
    UIPAreaUnlock::ShowWithData(area->m_Config->m_LevelNeed, area->m_Config->m_ItemNeedList,
                                Callback<bool>(Forever, [id](bool usedDiamonds) {
                                    FishingMgr& mgr = FishingMgr::instance();
                                    mgr.UnlockFishingArea(mgr.GetFishingAreaUnit(id));
                                    NetCodeMgr::instance().BeginUploadUnlockFishingArea(id, usedDiamonds);
                                }));
}

void FishingMgr::OnClickFishingArea(const TileUnit& tile) {
    if (TilemapMgr::instance().pIsMarkShow() || m_IsShowingScore) return;
    // While this sequence runs, a tap is only noted in m_Clicked and opens nothing.
    if (m_IsPlayingFishReady.Running()) {
        m_Clicked = true;
        return;
    }
    if (m_Fishing) return;
    // Tiles without a pond, including those with a negative id, become 0 and are treated as open
    // water below.
    const int id = std::max(0, tile.m_FishAreaId);
    // At most one speed-up button is meant to stand, so those of other ponds go. The tapped pond
    // keeps its own.
    for (const FishingAreaPtr& other : m_FishingAreaList) {
        if (other->m_Id != id && other->m_SpeedUpUI) {
            other->m_SpeedUpUI->Destroy();
            other->m_SpeedUpUI = nullptr;
        }
    }
    const FishingAreaPtr area = id > 0 ? GetFishingAreaUnit(id) : nullptr;
    // A tap beside the ponds closes the tool list and clears both the selection and the arrow.
    if (!area) {
        if (const Ref<UIPFishToolList> list = UISystem::GetUIPage<UIPFishToolList>()) list->AnimationHide();
        HideFishingAreaSelectGO();
        HideFishingAreaTipGO();
        return;
    }
    m_CurrFishAreaId = id;
    if (area->m_Lock) {
        OpenUnlockPage(area);
    } else if (area->m_FishingToolId < 1) {
        GameConfig::PlayGameSound(GameConfig::GetClickFishingAreaSound());
        ShowFishingAreaSelectGO();
        const Ref<UIPFishToolList> list = UISystem::CreateAndGetUIPage<UIPFishToolList>();
        if (!list->pVisible()) list->AnimationShow();
        HideFishingAreaTipGO();
        // Leaves early because the hiding at the end of the method would remove the selection just
        // shown.
        return;
    } else if (area->IsNetTool()) {
        if (area->m_FishingBeginTime == 0 && area->IsAllNetItemClear()) {
            // A net that brought nothing up: there is nothing to show, and the pond is free again.
            area->DestroyNetObjects();
            area->ClearCatch();
            ShowFloatingTip("fish.netempty");
            RefreshFishingBuildingReadyTip();
            AreasChanged.Raise();
        } else if (area->m_FishingBeginTime == 0) {
            // The net is done and holds something, so its page opens. The pond is not cleared
            // here.
            UIPFishingNetRes::AnimationShowWithData(area);
        } else if (!area->m_SpeedUpUI && UIRootMgr::PAGE_MAIN_GAME_MENU) {
            const Vec3 at = area->m_FishingNetItemFlagGO ? area->m_FishingNetItemFlagGO->Position() : CentreOf(id);
            area->m_SpeedUpUI = Hud().CreateSpeedUpUI(at, 3);
            if (const Ref<Node> button = area->m_SpeedUpUI ? area->m_SpeedUpUI->Child("BtnSpeedUp") : nullptr) {
                EventClickListener::Get(button)->onPointerClick =
                    VoidPointerDelegate(Forever, [id](PointerEvent&, Ref<Node>) {
                        if (const FishingAreaPtr found = FishingMgr::instance().GetFishingAreaUnit(id)) {
                            found->OnClickSpeedUp();
                        }
                    });
            }
            if (const Ref<UIPFishToolList> list = UISystem::GetUIPage<UIPFishToolList>()) list->AnimationHide();
        }
    } else if (area->m_FishId < 1) {
        // Starts the item's flight at the model on the buoy, or at the middle of the pond when no
        // model stands there.
        const Vec3 from = area->m_FishOrNotFishGO ? area->m_FishOrNotFishGO->Position() : CentreOf(id);
        OpenNotFishChest(area, from);
    } else {
        UIPFishingRes::AnimationShowWithData(area, false);
    }
    HideFishingAreaSelectGO();
    HideFishingAreaTipGO();
}

void FishingMgr::OpenNotFishChest(const FishingAreaPtr& area, Vec3 from) {
    const int id = area->m_Id;
    UIPItemsInChest::ShowWithDataFromWorldPos(
        from, area->m_FishItemId, 1, GameConfig::GetString("fish.notfish"),
        UIPItemsInChest::OnClaim(Forever, [id](const UIPItemsInChest::Items&, const std::vector<Ref<Node>>& cells) {
            FishingMgr& mgr = FishingMgr::instance();
            // The first cell of the dialog is where the item flies from; without a cell it starts
            // at zero.
            const Vec3 at = !cells.empty() && cells[0] ? cells[0]->Position() : Vec3(0);
            mgr.CollectNotFish(mgr.GetFishingAreaUnit(id), Vec2(at));
        }));
}

// Hands over a rod catch that is not a fish. The guide's two flags are set before the test, so
// they are set even when the pond is gone or has no item left.
void FishingMgr::CollectNotFish(const FishingAreaPtr& area, Vec2 fromUIPos) {
    GuideFishingMgr::m_ClickConfirm = true;
    GuideFishingMgr::m_FishingRes = 3;
    if (!area || area->m_FishItemId <= 0) return;
    const int itemId = area->m_FishItemId;
    if (ItemMgr::instance().IsBarnCapacityEnough(itemId, 1)) {
        // Room for the one item was tested just above, so the capacity is not asked about again.
        ItemMgr::instance().AddItemAndPlayUIEffect(itemId, 1,
                                                   {.from = FlyFrom::Icon(Vec3(fromUIPos, 0)), .ignoreCapacity = true});
        area->HideFishingUnCollect();
        // Only now does the pond forget its catch. In the branch without room it keeps everything,
        // and a later tap can try again.
        area->ClearCatch();
        NetCodeMgr::instance().BeginUploadCollectFishingItem(area->m_Id, 0);
        RefreshFishingBuildingReadyTip();
        AreasChanged.Raise();
    } else {
        if (GuideMgr::pWasBeginGuide) {
            ShowFloatingTip("Common.T35");
        } else {
            BarnMgr::instance().ShowBarnFull();
            // The catch stays in the pond, so its boat and buoy must be there to be tapped.
            if (!area->m_FishingItemFlagGO) area->ShowFishingUnCollect();
        }
        GameConfig::PlayGameSound("NeedMoreSpace");
    }
}

void FishingMgr::ShowFishingAreaSelectGO() {
    if (m_CurrFishAreaId < 1) return;
    // One selection node serves all ponds: it is built and set rocking on first use, between -6
    // and 6 degrees, and afterwards only moved.
    if (!m_FishingAreaSelectGO && Templates::Exists("fishing_area_select")) {
        m_FishingAreaSelectGO = Templates::Instantiate("fishing_area_select", Vec3(0));
        m_FishingAreaSelectGO->SetLocalEuler({0, 0, -6});
        m_SelectTween = Tween::LocalRotate(m_FishingAreaSelectGO, {0, 0, 6}, 2.5f).SetLoops(-1, Loop::BackAndForth);
    }
    if (m_FishingAreaSelectGO) m_FishingAreaSelectGO->SetPosition(CentreOf(m_CurrFishAreaId) + Vec3(0, -0.1f, 0));
}

void FishingMgr::HideFishingAreaSelectGO() {
    // The loop has no end of its own, so it is killed before its node goes.
    m_SelectTween.Kill();
    if (m_FishingAreaSelectGO) m_FishingAreaSelectGO->Destroy();
    m_FishingAreaSelectGO = nullptr;
}

// Points an arrow at the first open pond, but only while no open pond holds a tool. The request
// flag is cleared only when the method runs to its end, so after an early return a later call can
// still show the arrow.
void FishingMgr::ShowFishingAreaTipGO() {
    if (!m_ToShowFishingAreaTipGO || GuideFishingMgr::pBeginThisGuide) return;
    FishingAreaPtr target;
    for (const FishingAreaPtr& area : m_FishingAreaList) {
        if (area->m_Lock) continue;
        // Ends the whole method, even when a free pond was found before this one.
        if (area->m_FishingToolId > 0) return;
        if (!target) target = area;
    }
    if (!target || !Templates::Exists("fishing_area_tip")) return;
    if (!m_FishingAreaArrowTipGO) {
        m_FishingAreaArrowTipGO =
            Templates::Instantiate("fishing_area_tip", CentreOf(target->m_Id) + Vec3(0, 0.45f, 0));
        if (m_FishingAreaArrowTipGO->ChildCount() > 0) {
            m_ArrowTween = Tween::LocalMove(m_FishingAreaArrowTipGO->Child(0), Axis::Y, 0.66f, 0.6f)
                               .SetEase(Ease::OutCubic)
                               .SetLoops(-1, Loop::BackAndForth);
        }
    }
    m_ToShowFishingAreaTipGO = false;
}

void FishingMgr::HideFishingAreaTipGO() {
    m_ArrowTween.Kill();
    if (m_FishingAreaArrowTipGO) m_FishingAreaArrowTipGO->Destroy();
    m_FishingAreaArrowTipGO = nullptr;
}

// Writes a fishing result into its pond. For a bait these are the ids and the weight of the catch.
// A net gets its start time, its list of catches and its timer.
void FishingMgr::OnRecvFishing(const G2C_NotifyFishing& record) {
    m_NotifyFishing = record;
    const FishingAreaPtr area = GetFishingAreaUnit(record.m_FishingAreaId);
    if (!area) return;
    if (record.m_IsBait) {
        area->m_FishId = record.m_FishId;
        area->m_FishItemId = record.m_FishItemId;
        area->m_FishWeight = record.m_FishWeight;
    } else {
        area->m_FishingBeginTime = record.m_FishingBeginTime;
        area->m_FishingBeginTimeClient = NetCodeMgr::instance().GetClientTimeByServer(record.m_FishingBeginTime);
        // The record holds the full list, so old entries go first; otherwise a repeated record
        // would double the catches.
        area->m_FishingNetItemList.clear();
        for (const wire::FishingNetItemUnit& catchUnit : record.m_FishingNetItemList) {
            area->m_FishingNetItemList.push_back({catchUnit.m_FishId, catchUnit.m_ItemId});
        }
        // The tool is not taken from the record, so m_FishingToolId must be set before this runs.
        // Without a matching row the time needed is 0.
        const FishingHarvestConfigUnit* tool = FishingConfigMgr::GetFishingHarvestConfigUnit(area->m_FishingToolId);
        area->m_FishingTime = tool ? static_cast<float>(tool->m_HarvestTime) : 0;
        ShowNetMarker(*area, GameConfig::m_IsOnFishHunter);
        StartNetTimer(area);
    }
    AreasChanged.Raise();
}

void FishingMgr::OnPageFishingMenuShow() {
    m_CurrFishAreaId = 0;
    m_IsPlayingFishReady = {};
}

// Returns the island to rest: buttons, game objects and the current choice go. The ponds keep
// their tools and catches, and their nets go on.
void FishingMgr::OnPageFishingMenuHide() {
    for (const FishingAreaPtr& area : m_FishingAreaList) {
        if (area->m_SpeedUpUI) area->m_SpeedUpUI->Destroy();
        area->m_SpeedUpUI = nullptr;
    }
    DestroyGameObjects();
    m_CurrFishAreaId = 0;
    m_CurrToolId = 0;
    m_Fishing = false;
    m_IsShowingScore = false;
    // Stopped before the handle is emptied, as an empty handle could no longer stop the sequence.
    m_IsPlayingFishReady.Stop();
    m_IsPlayingFishReady = {};
    m_CorUpdateFishSliderPos.Stop();
    m_CorUpdateFishSliderPos = {};
}

// Drops all that belongs to the running session. The pond list itself is left alone;
// InitFishingAreaFromData replaces it when the next save is loaded.
void FishingMgr::OnLoginClear() {
    StopAllSequences();
    m_IsPlayingFishReady = {};
    m_CorPlayFishingRod = m_CorPlayBuoyInWater = m_CorUpdateFishSliderPos = m_CorDrawFishLine = {};
    if (GameConfig::m_IsOnFishHunter) FishingHunterBuilding::LeaveIslandAtOnce();
    DestroyGameObjects();
    HideFishingAreaSelectGO();
    HideFishingAreaTipGO();
    // A catch cut off here keeps its bait, and its pond is freed at the next loading.
    m_Fishing = false;
    m_IsShowingScore = false;
    m_IsHandlingFishingDown = false;
    m_FishSuccess = m_FishEscape = m_FishLineBroken = false;
    m_CurrFishAreaId = 0;
    m_CurrToolId = 0;
}

}  // namespace tamwick
