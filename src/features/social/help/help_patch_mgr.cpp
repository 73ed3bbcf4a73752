/*
 * Brings friends' help from the server into the town's trains, boat, fruit trees and science
 * station. A notice waits in a cache until the save is restored; then its new patches join the
 * pending list, and HelpPatch empties that list into the features once the buildings are ready.
 * The serial counter tells new patches from repeats, so it must be restored from the save before
 * held notices are replayed. A patch whose target no longer fits is dropped, not tried again.
 */
#include "features/social/help/help_patch_mgr.h"

#include "engine/base/log.h"
#include "features/expedition/science_station_building.h"
#include "features/orders/boat/boat_order_mgr.h"
#include "features/orders/train/train_mgr.h"
#include "features/production/plants/fruit_tree.h"
#include "features/social/help/help_tree_grow_mgr.h"
#include "net/net_code_mgr.h"
#include "save/player_data.h"
#include "town/building_mgr.h"

namespace tamwick {
namespace {

using wire::HelpType;

// The save keeps the targets of train and boat help only; tree and voyage help come back with none.
HelpPatchUnit Saved(const wire::HelpPatchUnit& patch) {
    HelpPatchUnit saved{.m_SerialId = patch.m_SerialId,
                        .m_FromPlayerId = patch.m_FromPlayerId,
                        .m_FromHeadResIcon = patch.m_FromHeadResIcon,
                        .m_FromVillageName = patch.m_FromVillageName,
                        .m_HelpType = static_cast<EHelpType>(patch.m_HelpType)};
    if (patch.m_HelpType == HelpType::Train) {
        saved.m_TrainSerialId = patch.m_TrainSerialId;
        saved.m_TrainIdx = patch.m_TrainIdx;
    } else if (patch.m_HelpType == HelpType::Boat) {
        saved.m_BoatSerialId = patch.m_BoatSerialId;
        saved.m_BoatGroup = patch.m_BoatGroup;
    }
    return saved;
}

// The casts narrow the saved numbers to the wire fields' widths. Values that Saved took from a
// wire patch fit again; a larger one would wrap, as 300 in a uint8_t becomes 44.
wire::HelpPatchUnit Restored(const HelpPatchUnit& saved) {
    return {.m_SerialId = saved.m_SerialId,
            .m_FromPlayerId = saved.m_FromPlayerId,
            .m_FromHeadResIcon = static_cast<int16_t>(saved.m_FromHeadResIcon),
            .m_FromVillageName = saved.m_FromVillageName,
            .m_HelpType = static_cast<HelpType>(saved.m_HelpType),
            .m_TrainSerialId = saved.m_TrainSerialId,
            .m_TrainIdx = static_cast<uint8_t>(saved.m_TrainIdx),
            .m_BoatSerialId = saved.m_BoatSerialId,
            .m_BoatGroup = static_cast<uint8_t>(saved.m_BoatGroup)};
}

}  // namespace

// Lowering the flag sends later notices to the cache again until the next InitHelpPatchFromData.
// The counter must go too, or another account's lower serials would pass for repeats.
void HelpPatchMgr::OnLoginClear() {
    m_IsInitHelpPatchFromData = false;
    m_CurrHelpPatchSerialId = 0;
    m_HelpPatchList.clear();
    m_RecvHelpPatchDataCache.clear();
}

void HelpPatchMgr::OnRecvNotifyHelpPatch(const wire::G2C_NotifyHelpPatch& notice) {
    Log::Warning("OnRecvNotifyHelpPatch");
    if (!m_IsInitHelpPatchFromData) {
        // Held whole and not yet acknowledged: which patches are new cannot be told until the
        // save's counter is known.
        m_RecvHelpPatchDataCache.push_back(notice);
        return;
    }
    // Patches are compared with the counter as it stood before the notice, so their order inside
    // it does not matter. With 7 before and serials 9, 8 arriving, both are kept and the counter
    // ends at 9; against a running maximum, 8 would be lost.
    const int before = m_CurrHelpPatchSerialId;
    int highest = before;
    for (const wire::HelpPatchUnit& patch : notice.m_HelpPatchList) {
        if (patch.m_SerialId > before) {
            m_HelpPatchList.push_back(patch);
            highest = std::max(highest, patch.m_SerialId);
        }
        // Every patch is acknowledged, a repeated one too.
        NetCodeMgr::instance().BeginUploadCollectHelp(patch.m_SerialId, patch.m_FromPlayerId);
    }
    m_CurrHelpPatchSerialId = highest;
    HelpPatch();
}

void HelpPatchMgr::InitHelpPatchFromData(const PlayerDataFromLocal& data) {
    m_HelpPatchList.clear();
    // Flag and counter are both set before the replay below. Without the flag the held notices
    // would go straight back into the cache; without the counter, patches that the save already
    // counts would be applied twice.
    m_IsInitHelpPatchFromData = true;
    m_CurrHelpPatchSerialId = data.currHelpPatchSearialId;
    for (const HelpPatchUnit& saved : data.helpPatchList) m_HelpPatchList.push_back(Restored(saved));
    for (const wire::G2C_NotifyHelpPatch& held : std::exchange(m_RecvHelpPatchDataCache, {})) {
        OnRecvNotifyHelpPatch(held);
    }
}

// Until the buildings are ready this returns with the list untouched, so restored patches wait for
// a later call. After that the list is emptied before the patches are applied, and a WriteTo that
// follows no longer saves them.
void HelpPatchMgr::HelpPatch() {
    if (!BuildingMgr::instance().pAllBuildingInitFinish()) return;
    for (const wire::HelpPatchUnit& patch : std::exchange(m_HelpPatchList, {})) {
        switch (patch.m_HelpType) {
            case HelpType::Train: ApplyToTrain(patch); break;
            case HelpType::Boat: ApplyToBoat(patch); break;
            case HelpType::Tree: ApplyToTree(patch); break;
            case HelpType::Expedition:
                // The station checks the serial against the boat out on an island.
                if (const Ref<ScienceStationBuilding> station = ScienceStationBuilding::instance) {
                    station->OnHelpPatch(patch);
                }
                break;
        }
    }
    // One request covers the whole batch. It is made even when the list was empty, as after a
    // notice that held only repeats.
    NetCodeMgr::instance().BeginUploadGameData();
}

void HelpPatchMgr::ApplyToTrain(const wire::HelpPatchUnit& patch) {
    TrainMgr& trains = TrainMgr::instance();
    const int line = patch.m_TrainIdx;
    if (line < 1 || line > TrainMgr::LINE_COUNT) return;
    const TrainPtr& train = trains.pTrainList()[line - 1];
    // A line not opened, another order, or a train that has left: the help came too late.
    if (!train || train->m_SerialId != patch.m_TrainSerialId || train->m_SeatList.empty() || train->m_State != 0)
        return;
    // One patch fills one seat, the first that is unlocked, still in state 0 and has asked for
    // help. Moving it to state 2 makes the next patch for the same train pass over it and take the
    // next such seat.
    for (TrainSeatUnit& seat : train->m_SeatList) {
        if (seat.m_IsLock || seat.m_NeedState != 0 || !seat.m_IsSendHelp) continue;
        seat.m_ItemHelperPlayerId = patch.m_FromPlayerId;
        seat.m_ItemHelperHeadIcon = patch.m_FromHeadResIcon;
        seat.m_IsThankItemHelper = false;
        seat.m_NeedState = 2;
        trains.RefreshTrainByData(train);
        return;
    }
}

void HelpPatchMgr::ApplyToBoat(const wire::HelpPatchUnit& patch) {
    BoatOrderMgr& boats = BoatOrderMgr::instance();
    BoatOrderUnit* boat = boats.pData();
    const int group = patch.m_BoatGroup;
    if (!boat || boat->m_IsSetOut || boat->m_SerialId != patch.m_BoatSerialId) return;
    // Groups count from 1 as well, so with three groups 1 to 3 pass and 0 or 4 is dropped.
    if (group < 1 || group > static_cast<int>(boat->m_GroupData.size())) return;
    // Takes the first valid box that asked for help and is not loaded; a second patch for the
    // group finds that box loaded and moves on.
    for (BoatBoxUnit& box : boat->m_GroupData[group - 1].m_BoxUnit) {
        if (!box.m_Valid || !box.m_IsHelp || box.m_IsLoaded) continue;
        box.m_IsLoaded = true;
        box.m_IsThankItemHelper = false;
        box.m_HelpPlayerId = patch.m_FromPlayerId;
        box.m_HelpHeadRes = patch.m_FromHeadResIcon;
        boats.Refreshed.Raise();
        return;
    }
}

void HelpPatchMgr::ApplyToTree(const wire::HelpPatchUnit& patch) {
    const Ref<Building> building = BuildingMgr::instance().GetBuildingById(patch.m_TreeBuildingId);
    const Ref<FruitTree> tree = building ? building->node().Get<FruitTree>() : Ref<FruitTree>();
    // Checked before a record is made, so that no help record is left for a building without a
    // tree.
    if (!tree) return;
    HelpTreeGrowMgr& trees = HelpTreeGrowMgr::instance();
    std::shared_ptr<TreeHelpInfo> info = trees.GetTreeHelpInfo(patch.m_TreeBuildingId);
    // A tree has one record: newer help overwrites the helper in the existing one. The fields are
    // filled before OnFromHelp hands the record to the tree.
    if (!info) info = trees.NewTreeHelpInfo(patch.m_TreeBuildingId);
    info->m_FromPlayerId = patch.m_FromPlayerId;
    info->m_HeadIcon = patch.m_FromHeadResIcon;
    info->m_VillageName = patch.m_FromVillageName;
    info->m_Collect = 0;
    tree->OnFromHelp(info);
}

// Counter and pending list are saved together. The counter marks these patches as received, so the
// server's repeats of them would be ignored and the list is what still carries them.
void HelpPatchMgr::WriteTo(PlayerDataFromLocal& data) const {
    data.currHelpPatchSearialId = m_CurrHelpPatchSerialId;
    data.helpPatchList.clear();
    for (const wire::HelpPatchUnit& patch : m_HelpPatchList) data.helpPatchList.push_back(Saved(patch));
}

}  // namespace tamwick
