/*
 * Stages the town that the measures play in, and drives the camera and scene changes between its
 * sights. Populate works on save data alone, while the functions below it act on the running game
 * through its managers and the driver. The pages' visits lean on exact values set here, such as
 * the order of the ponds, the market's stalls and the bottle's cell, so a change on one side needs
 * its match on the other. What cannot be staged ends in a DriveFailure rather than in figures from
 * a half-empty town.
 */
#include "bench/stage.h"

#include "drive/driver.h"
#include "drive/game_view.h"
#include "drive/save_builder.h"
#include "engine/base/time.h"
#include "features/fishing/fishing_scene.h"
#include "features/mine/mine_tiles.h"
#include "features/npc/beasts/beast.h"
#include "features/npc/beasts/beast_mgr.h"
#include "features/npc/guests/guest_visitor_mgr.h"
#include "features/npc/townsfolk/npc_mgr.h"
#include "features/orders/boat/boat_order_building.h"
#include "features/orders/boat/boat_order_mgr.h"
#include "features/orders/train/train_mgr.h"
#include "features/orders/train/train_models.h"
#include "features/social/mail/thank_mail_mgr.h"
#include "foundation/ids.h"
#include "ui/ui_system.h"

namespace tamwick::bench {
namespace {

// Populate deals three states out in turn, so nine ponds give three of each.
constexpr int kPonds = 9;
constexpr int kFish = 5004;
constexpr int kGuest = 8;
constexpr int kPlank = 1009, kNail = 1010, kSaw = 1015, kBarnKit = 1105;
constexpr uint64_t kDay = 24 * 3600;

// Erases every stack of the item before adding one, so duplicates collapse into a single stack and
// a count of 0 leaves none.
void SetStack(PlayerDataFromLocal& data, int itemId, uint32_t count) {
    std::erase_if(data.itemList, [itemId](const GoodsUnitData& stack) { return stack.m_Id == itemId; });
    if (count > 0) data.itemList.push_back({static_cast<uint16_t>(itemId), count});
}

// Back from the first island, which stays at sea, with three awards and the one for bringing it down.
void BoatIsBack(PlayerDataFromLocal& data) {
    ExpeditionBoatUnit& boat = data.myBoat.emplace();
    boat.m_State = EXPEDITION_BOAT_STATE::AWARD;
    boat.m_SerialId = 4;
    boat.m_IslandId = 1;
    // The same serial, 9, stands in currIslandSerialId and in the island's own entry below; the
    // three change together.
    boat.m_IslandSerialId = 9;
    // Three awards for three cells: the visit to the award page sweeps B1, B2 and B3.
    boat.m_AwardNormal = {{ItemId::Coin, 120}, {kNail, 2}, {ItemId::Coin, 40}};
    boat.m_AwardBig = {{ItemId::GemTopaz, 1}, {kSaw, 3}};
    data.helpBoat.emplace();
    data.currIslandSerialId = 9;
    data.islands = {
        {.m_Id = 1, .m_SerialId = 9, .m_Pos = 2, .m_BeginShowTime = data.loginLastTime, .m_CurrExpPoint = 10}};
    SetStack(data, ItemId::Copper, 3);
}

// Mud down to layer 20, with a bottle in the top layer.
void DigMine(PlayerDataFromLocal& data) {
    MudMine(data, 4);
    // Layers and cells count from 1, hence the - 1 on both indexes. This comes after MudMine so
    // that the bottle replaces whatever lies in that cell. The pages' visits look for it through
    // the same kBottle.
    data.mineLayers[kBottle.layer - 1].m_TileList[kBottle.pos - 1] = {
        .m_TileId = MineTileId::Bottle, .m_ItemId = ItemId::Coin, .m_ItemNum = 30};
    SetStack(data, ItemId::Explosive, 0);
}

bool IsShown(const Ref<Node>& node) { return node && node->ActiveInHierarchy(); }

Target Hut() {
    return {"the fishing hut",
            [] { return FishingHunterBuilding::instance ? FishingHunterBuilding::instance->NodeRef() : nullptr; }};
}

// The menu being up is not enough: the wait also lasts until the UI's block is lifted, as a tap
// may follow at once.
bool IsOnIsland() { return IsShown(FindNode("UIPFishHunterMainMenu")) && !UISystem::pUIBlockOP().IsBlock(); }

}  // namespace

void Populate(PlayerDataFromLocal& data) {
    const auto now = static_cast<uint64_t>(Time::Unix());
    // Not the first guest ever, whom a guide would meet.
    data.guestVistorSerialId = 2;
    data.guestVistorLoopCnt = 1;
    data.guestVistorBeginTime = now;
    data.guestVistorNPCId = kGuest;
    data.guestVistorRequestItemId = ItemId::Wheat;
    data.guestVistorRequestItemNum = 2;
    data.guestVistorRequestTotalPrice = 20;
    data.cding = 1;

    data.fishingAreaList.clear();
    for (int pond = 0; pond < kPonds; ++pond) {
        // The pages' visits open ponds 0, 1 and 2 by this numbering and expect a net, a fish on
        // the line and a free pond, in that order.
        FishingAreaUnit& area = data.fishingAreaList.emplace_back(FishingAreaUnit{.m_Id = FishingAreaId::First + pond});
        switch (pond % 3) {
            case 0:  // a net out since a moment ago, the first since yesterday
                // Ponds 0, 3 and 6 get FishNet + 0, + 1 and + 2, which relies on the net ids being
                // consecutive.
                area.m_FishingToolId = ItemId::FishNet + pond / 3;
                area.m_FishingBeginTime = pond == 0 ? now - kDay : now;
                area.m_FishingNetItemList = {{kFish, ItemId::Fish}, {0, ItemId::Shrimp}, {0, ItemId::Crab}};
                break;
            case 1:  // a fish on the line, waiting to be landed
                area.m_FishingToolId = ItemId::NormalBait;
                area.m_FishId = kFish;
                area.m_FishItemId = ItemId::Fish;
                area.m_FishWeight = 1.3f;
                break;
            default: break;  // free to fish
        }
    }
    data.fishBookList = {{kFish, 1.3f, 2.6f}};
    data.duckProduceState = EDuckMarketState::Idle;  // the duck trader waits with his baskets
    BoatIsBack(data);
    DigMine(data);
    // A market whose next restock is far off, with a bargain box and a kit among its stalls.
    data.marketSerialId = 5;
    // Read as Unix seconds this falls in 2096. It fits an unsigned 32-bit number but not a signed
    // one, whose limit is 2,147,483,647.
    data.marketLastRefreshTi = 4'000'000'000;
    // Position matters: the kit is at index 3, the stall that the market's visit taps as
    // Content/#3. The empty entries hold their places.
    data.marketSlotInfoArray = {{ItemId::Wheat, 2, 20}, {}, {kPlank, 2, 3}, {kBarnKit, 1, 9}, {}};
    // The built-in friend's thanks for a help, waiting at the town hall.
    data.thankMailList = {{.m_SerialId = 1, .m_MailType = ThankMailMgr::kSysFriendMailType, .m_HeartNum = 1}};
    data.currThankMailSerialId = 1;
}

void CheckTheTownIsLived(Driver& game, bool hasRoomForBeasts) {
    const BoatOrderUnit* boat = BoatOrderMgr::instance().pData();
    // Taken before the wait for the guest but reported after it, so it tells how the quay stood on
    // entry.
    const bool boatIsIn =
        boat && !boat->m_IsSetOut && BoatOrderBuilding::instance && BoatOrderBuilding::instance->pBoat();
    game.WaitUntil("the guest to reach the town hall",
                   [] { return GuestVisitorMgr::instance().pVisitorState() == VisitorState::Waiting; });
    const auto& beasts = BeastMgr::instance().pBeastList();
    // An entry may be null or carry no m_Beast; neither counts as a beast.
    const bool hasBeast = std::ranges::any_of(beasts, [](const BeastPtr& beast) { return beast && beast->m_Beast; });
    if (!boatIsIn) throw DriveFailure("the cargo boat is not at the quay");
    if (!hasBeast && hasRoomForBeasts) throw DriveFailure("no beast stands in the town");
    if (NPCMgr::instance().Walkers().empty()) throw DriveFailure("nobody walks the streets");
    for (int line = 1; line <= TrainMgr::LINE_COUNT; ++line) {
        if (!TrainMgr::instance().GetTrain(line)) throw DriveFailure(fmt::format("train line {} is shut", line));
    }
}

// Runs once in every lap, so each line draws a new order instead of relying on the last one. The
// seats are marked between the refresh and StartOut, on the order that is about to leave. A
// failure throws at once, with the lines before it already under way.
void SendTrainsOff() {
    TrainMgr& trains = TrainMgr::instance();
    for (int line = 1; line <= TrainMgr::LINE_COUNT; ++line) {
        const TrainPtr train = trains.NewTrainOrder(line);
        if (!train) throw DriveFailure(fmt::format("train line {} draws no order", line));
        trains.RefreshTrainByData(train);
        for (TrainSeatUnit& seat : train->m_SeatList) seat.m_NeedState = 1;
        if (!trains.StartOut(line)) throw DriveFailure(fmt::format("the train of line {} does not leave", line));
    }
}

Target Station() { return Target::At(TrainModels::GetTrainLoadPos(2)); }

// The names become the picture files' names, and the order is the camera's route. A target is
// looked up when it is used, and a null result makes the lap skip that sight.
std::vector<std::pair<std::string, Target>> Sights() {
    return {
        {"cargo_boat",
         Target("the cargo boat",
                [] { return BoatOrderBuilding::instance ? BoatOrderBuilding::instance->pBoat() : nullptr; })},
        {"guest", Target("the guest", [] { return GuestVisitorMgr::instance().pVistor(); })},
        {"beast", Target("a beast",
                         [] {
                             for (const BeastPtr& beast : BeastMgr::instance().pBeastList()) {
                                 if (beast && beast->m_Beast) return beast->m_Beast->NodeRef();
                             }
                             return Ref<Node>();
                         })},
    };
}

// The view moves first so that the hut is on screen for the tap. Returns with the island's menu
// open, which ComeHome needs for its button.
void GoToIsland(Driver& game) {
    GameView::PanTo(game, Hut());
    game.Tap(Hut());
    game.WaitUntil("the island", IsOnIsland, Driver::Patience);
    game.Wait(1);  // the blink clears
}

void ComeHome(Driver& game) {
    game.Tap("UIPFishHunterMainMenu/BtnHome");
    game.WaitUntil("the way home", [] { return !IsShown(FindNode("UIPFishHunterMainMenu")); }, Driver::Patience);
    game.Wait(1);
}

}  // namespace tamwick::bench
