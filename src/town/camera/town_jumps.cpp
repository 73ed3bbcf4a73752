/*
 * Takes the player from a page to the place in the town that a request is about. The public
 * functions find a building or fixed place and hand it to a coroutine run by BuildingMgr, which
 * hides the page, moves the camera and then runs an arrival callback, usually to select the place.
 * A building that is not in the town leads to the store instead. A true result means that the jump
 * was begun, not that it has arrived. GetCamPosForEnterGame stands apart and only works out a
 * starting position and zoom.
 */
#include "town/camera/town_jumps.h"

#include "features/expedition/science_station_building.h"
#include "features/fishing/fishing_mgr.h"
#include "features/fishing/fishing_scene.h"
#include "features/guild/cooperative_building.h"
#include "features/guild/tasks/cooperative_task_building.h"
#include "features/house/house_mgr.h"
#include "features/hud/dialogs/lock_page.h"
#include "features/npc/guests/guest_visitor_mgr.h"
#include "features/orders/train/train_mgr.h"
#include "features/orders/train/train_station_building.h"
#include "features/progression/profile/town_hall.h"
#include "features/social/mail/thank_mail_mgr.h"
#include "features/social/tree/giving_tree_mgr.h"
#include "foundation/basic_config.h"
#include "foundation/game_constants.h"
#include "foundation/game_helpers.h"
#include "foundation/game_text.h"
#include "items/item_config.h"
#include "player/player_mgr.h"
#include "town/building/cant_move_building.h"
#include "town/building_mgr.h"
#include "town/camera/camera_ctrl.h"
#include "town/camera/clear_view.h"
#include "town/store/store_config.h"
#include "ui/page/block_op.h"
#include "ui/page/page_core.h"
#include "ui/tips/float_tips.h"
#include "ui/ui_system.h"

namespace tamwick {

namespace {

constexpr float kBlockTime = 9999;
constexpr Vec3 kBuildingOffset{6, 0, 6};

// Holds the input block for as long as a jump lasts, however that ends.
class Jump {
public:
    Jump() : m_BlockId(UISystem::pUIBlockOP().Begin(kBlockTime)) { TownJumps::JUMPING_TO = true; }
    // A copy would end the same input block a second time.
    Jump(const Jump&) = delete;
    ~Jump() {
        UISystem::pUIBlockOP().End(m_BlockId);
        TownJumps::JUMPING_TO = false;
    }

private:
    uint32_t m_BlockId;
};

struct Destination {
    Ref<Node> place;  // none: the camera stays
    Vec3 offset{0};
    float camMoveTime = 0;
    // Called directly when there is no place; otherwise handed to the camera move, which may drop
    // it.
    Action onArrival;
};

// The parameters are taken by value because the coroutine goes on after the function that started
// it has returned; references to the caller's variables would dangle.
Sequence CorJump(Ref<UIPageCore> page, Destination destination) {
    // Lives in the coroutine's frame, so the block covers the hiding of the page and the camera
    // move, and is lifted on either way out.
    const Jump jump;
    if (page) page->AnimationHide();
    // No page, a page that does not animate its hiding and a page already out of sight all pass at
    // once.
    co_await Until{[page] { return !page || !page->pIsAnimationHide() || !page->Atom_IsVisible(); }};
    if (!destination.place) {
        destination.onArrival();
        co_return;
    }
    // The place is left where the HUD lies over none of it, its signs included.
    const Vec3 wanted = destination.place->Position() + destination.offset;
    // Worked out only after the page has gone, so it uses the place's position and the camera as
    // they are when the move starts.
    const ClearView::Framing view = ClearView::Frame(destination.place, wanted, CameraCtrl::kKeepZoom);
    // The wait also ends when another move takes this one's place, and drops its callback.
    co_await CameraCtrl::instance().MoveTo(view.target, ECamMoveMethod::Linear, CameraCtrl::kKeepZoom,
                                           destination.camMoveTime, 0, destination.onArrival);
}

// The result is true in every case, which lets callers return it as their own answer once they
// have found a destination.
bool BeginJump(Ref<UIPageCore> page, Destination destination) {
    BuildingMgr::instance().Start(CorJump(page, std::move(destination)));
    return true;
}

// Without the building, to the store's row for it.
bool BeginBuildingJump(Ref<UIPageCore> page, Ref<Building> building, int configId, Vec3 offset, bool select,
                       float time) {
    if (!building) {
        // The offset, the selection and the time have no use here, as the camera stays where it
        // is. The store is asked for once the page is hidden.
        return BeginJump(page, {.onArrival = {Forever, [configId] { TownJumps::StoreWantedAt.Raise(configId); }}});
    }
    const auto arrive = [building, select] {
        // Without selecting, the callback leaves both selections as they were.
        if (!select) return;
        BuildingMgr::instance().pBuildingSelect(building);
        // Buildings and fixed places are selected separately, so choosing one kind clears the
        // other; JumpToFixedPlace does the reverse.
        BuildingMgr::instance().pCantMoveBuildingSelect(nullptr);
    };
    return BeginJump(page, {building->pTransform(), offset, time, {building, arrive}});
}

// For farmland, the field already growing the crop comes first, then an empty one, then whatever
// building GetBuildingByConfigId gives for the row. The result may be null, which
// BeginBuildingJump turns into a visit to the store.
Ref<Building> FindMaker(const BuildingConfigUnit& row, int itemId) {
    const BuildingMgr& town = BuildingMgr::instance();
    if (row.IsFarmLandBuilding()) {
        if (const Ref<Building> growing = town.GetBuildingFarmLandByCrops(itemId)) return growing;
        if (const Ref<Building> empty = town.GetBuildingFarmLandByCrops(ItemId::None)) return empty;
    }
    return town.GetBuildingByConfigId(row.m_Id);
}

// Shows at most one message: the lock page below the unlock level, or the tip when no guest is
// about. It does not affect the jump, which its caller makes in either case.
void ExplainMissingGuest() {
    const int unlockLevel = BasicConfigMgr::GUEST_VISIT_UNLOCK_LEVEL;
    // Compares by value even if the two levels differ in signedness, where a plain comparison
    // could convert a negative number to a large one.
    if (std::cmp_less(PlayerMgr::instance().pLvl(), unlockLevel)) {
        UIPLockPage::ShowWithData(0, GameConfig::GetString("guest.name"), unlockLevel);
        return;
    }
    // A guest who is walking up or waiting is there to be seen.
    const VisitorState state = GuestVisitorMgr::instance().pVisitorState();
    if (state != VisitorState::None && state != VisitorState::ReadyGoInto && state != VisitorState::Leave) return;
    UISystem::pFloatTips().Show_GT("guest.tip1");
}

// Goes through House instead of CorJump, so neither the page nor the move time of the request
// plays a part. A locked house shows the lock page and returns false.
bool JumpToHouse() {
    if (!HouseMgr::IsHouseUnlock()) {
        UIPLockPage::ShowWithData(0, GameConfig::GetString("myhouse.name"), HouseMgr::UNLOCK_LEVEL);
        return false;
    }
    House().HomeToHouse(/*dontFade=*/false, /*animaCam=*/true);
    return true;
}

}  // namespace

bool TownJumps::JumpToBuildingWhereItemFrom(int itemId, Ref<UIPageCore> page, float camMoveTime) {
    // A building that makes the item takes precedence; the item's type is looked at only when no
    // recipe row is found.
    if (const BuildingConfigUnit* row = BuildingConfigMgr::GetBuilidngByRecipeId(itemId)) {
        return BeginBuildingJump(page, FindMaker(*row, itemId), row->m_Id, Vec3(0), true, camMoveTime);
    }
    const ItemConfigUnit* item = ItemConfigMgr::GetItemConfigUnit(itemId);
    if (!item) return false;
    if (item->m_Type == EItemType::WaterProduct || item->m_Type == EItemType::SpecialWaterProduct) {
        return JumpToFixedPlace(CantMoveBuilding::FINSHING_HUNTER, page, camMoveTime);
    }
    // An item that is not from hunting ends here with false, and no jump is begun.
    return item->IsFromHunting() && JumpToFixedPlace(CantMoveBuilding::SCIENCE_STATION, page, camMoveTime);
}

bool TownJumps::JumpToBuildingWhereStroyTaskFrom(EStoryTaskGoal goal, int firstNeedId, Ref<UIPageCore> page,
                                                 float camMoveTime) {
    // These two capture by reference, which is sound because they are called only within this
    // function; what outlives it is copied into the coroutine.
    const auto toPlace = [&](int type) { return JumpToFixedPlace(type, page, camMoveTime); };
    const auto toSelect = [&](int configId) { return JumpToBuilding(configId, page, true, camMoveTime); };
    switch (goal) {
        case EStoryTaskGoal::Item: return JumpToBuildingWhereItemFrom(firstNeedId, page, camMoveTime);
        case EStoryTaskGoal::Decoration: return JumpToStore(StoreLabel::Decoration, page);
        case EStoryTaskGoal::Furniture: return JumpToHouse();
        // Here firstNeedId is a building's config id, while for Item it is an item id; the other
        // goals ignore it.
        case EStoryTaskGoal::Building: return JumpToBuilding(firstNeedId, page, false, camMoveTime);
        case EStoryTaskGoal::Collection: return toSelect(BuildingId::Exhibitionhall);
        case EStoryTaskGoal::Order: return toPlace(CantMoveBuilding::ORDER_CENTER);
        case EStoryTaskGoal::Boat: return toPlace(CantMoveBuilding::BOAT_ORDER);
        case EStoryTaskGoal::Train: return toPlace(CantMoveBuilding::TRAIN_STATION);
        case EStoryTaskGoal::Fishing: return toPlace(CantMoveBuilding::FINSHING_HUNTER);
        case EStoryTaskGoal::MineLayer: return toPlace(CantMoveBuilding::MINE);
        case EStoryTaskGoal::Market: return toSelect(BuildingId::Market);
        case EStoryTaskGoal::Technology: return toSelect(BuildingId::Technology);
        case EStoryTaskGoal::GivingTree: return toSelect(BuildingId::GivingTree);
        case EStoryTaskGoal::GuestAward:
            // The explanation comes first and the camera goes to the main building regardless, so
            // a locked guest feature still gives a jump.
            ExplainMissingGuest();
            return JumpToBuilding(BuildingId::Main, page, false, camMoveTime);
        case EStoryTaskGoal::Other: break;
    }
    return false;
}

bool TownJumps::JumpToStore(int label, Ref<UIPageCore> page) {
    // Has no place, so the camera stays and the store's label is raised as soon as the page is
    // hidden.
    return BeginJump(page, {.onArrival = {Forever, [label] { StoreWantedOnLabel.Raise(label); }}});
}

bool TownJumps::JumpToBuilding(int buildingConfigId, Ref<UIPageCore> page, bool selectBuilding, float camMoveTime) {
    // Turns away an id that has no config row before anything starts. A known id whose building is
    // not in the town passes, and ends at the store's row for it.
    if (!BuildingConfigMgr::GetBuildingConfigUnit(buildingConfigId, 1)) return false;
    const Ref<Building> building = BuildingMgr::instance().GetBuildingByConfigId(buildingConfigId);
    return BeginBuildingJump(page, building, buildingConfigId, kBuildingOffset, selectBuilding, camMoveTime);
}

bool TownJumps::JumpToFixedPlace(int placeType, Ref<UIPageCore> page, float camMoveTime) {
    const Ref<CantMoveBuilding> place = CantMoveBuilding::Find(placeType);
    // Unlike a building, a fixed place has no store row to fall back on, so the page stays open
    // and the caller gets false.
    if (!place) return false;
    const auto arrive = [place] {
        BuildingMgr::instance().pBuildingSelect(nullptr);
        BuildingMgr::instance().pCantMoveBuildingSelect(place);
    };
    return BeginJump(page, {place->NodeRef(), Vec3(0), camMoveTime, {place, arrive}});
}

// Gathers candidates and leaves the choice to GetPosByWeight. The two lists must grow together,
// since a weight belongs to the position at the same index; with no candidates, defaultPos comes
// back.
Vec3 TownJumps::GetCamPosForEnterGame(Vec3 defaultPos, float& zoomInTo) {
    // Written before any check, so whatever the caller passed in is replaced even when the default
    // position is returned.
    zoomInTo = GameConfig::CAMERA_DEFAULT_ZOOM_TO;
    std::vector<Vec3> positions;
    std::vector<int> weights;
    // Each place that needs attention adds its position with an offset, and a weight. The last zoom set holds.
    if (GivingTreeMgr::isInstanceExist() && GivingTreeMgr::instance().HavernelRipe()) {
        if (const Ref<Building> tree = BuildingMgr::instance().GetBuildingByConfigId(BuildingId::GivingTree)) {
            positions.push_back(tree->NodeRef()->Position() + Vec3(6, 0, 6));
            weights.push_back(10);
            zoomInTo = GameConfig::CAMERA_GIVINGTREE_ZOOM_TO;
        }
    }
    if (CooperativeBuilding::instance && !CooperativeBuilding::LOCK && CooperativeBuilding::instance->HasUnreadMail()) {
        positions.push_back(CooperativeBuilding::instance->NodeRef()->Position() + Vec3(2, 0, 2));
        weights.push_back(10);
    }
    if (!ThankMailMgr::instance().pThankMailList().empty()) {
        // The hall is looked up before either list is touched, so a missing hall adds neither a
        // position nor a weight.
        if (const Ref<TownHall> hall = TownHall::Find()) {
            positions.push_back(hall->NodeRef()->Position() + Vec3(2.5f, 0, 1.5f));
            weights.push_back(20);
        }
    }
    if (CooperativeTaskBuilding::instance && CooperativeTaskBuilding::instance->pTaskTipShowing()) {
        positions.push_back(CooperativeTaskBuilding::instance->NodeRef()->Position() + Vec3(2, 0, 2));
        weights.push_back(30);
    }
    if (ScienceStationBuilding::instance && ScienceStationBuilding::instance->HasAwardCollect()) {
        positions.push_back(ScienceStationBuilding::instance->NodeRef()->Position() + Vec3(1, 0, 1));
        weights.push_back(10);
    }
    if (TrainMgr::instance().GetAllTrainState().homeCount > 0 && TrainStationBuilding::instance) {
        positions.push_back(TrainStationBuilding::instance->NodeRef()->Position() + Vec3(0, -1, 0));
        weights.push_back(10);
        // Replaces the zoom set for the giving tree when both apply, because this check comes
        // later.
        zoomInTo = GameConfig::CAMERA_TRAIN_AWARD_ZOOM_TO;
    }
    if (const Ref<FishingHunterBuilding> hut = FishingHunterBuilding::instance) {
        const FishingMgr& fishing = FishingMgr::instance();
        // Fish ready to be taken always count, but merely being able to fish counts only when
        // nothing else was found. This check must therefore stay last: with a train at home,
        // positions is not empty and CanFishing is not asked.
        if (fishing.CanGetFishItem() || (positions.empty() && fishing.CanFishing())) {
            positions.push_back(hut->NodeRef()->Position() + Vec3(1, 0, 1));
            weights.push_back(20);
        }
    }
    return positions.empty() ? defaultPos : GameConfig::GetPosByWeight(positions, weights);
}

}  // namespace tamwick
