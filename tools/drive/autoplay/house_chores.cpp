// Furnishing the house, as far as the story's task asks for pieces bought for it.
#include "drive/autoplay/chores.h"
#include "drive/autoplay/hands.h"
#include "drive/autoplay/town_survey.h"
#include "engine/canvas/recycling_list.h"
#include "features/house/house_mgr.h"
#include "features/house/page/house_list_panel.h"
#include "features/house/page/uip_my_house.h"
#include "features/progression/tasks/story_task_mgr.h"

namespace tamwick::Autoplay {
namespace {

constexpr Vec2 kUp{0, 1};
constexpr int kRooms = 4;
// The piece is bought only out of plenty.
constexpr int kPriceShare = 4;

bool TaskWantsFurniture() {
    const StoryTaskUnit& task = *StoryTaskMgr::instance().pData();
    return task.m_State == StoryTaskUnit::InProgress && task.m_Config->Kind() == EQuestKind::BuyInDoor;
}

bool IsAffordable(const FurnitureConfigUnit& row) {
    return row.m_PriceType == ItemId::Coin && row.m_PriceNum > 0 && row.m_LevelNeed <= Level() &&
           kPriceShare * row.m_PriceNum <= Coins() && CoinsWanted() == 0;
}

// The cheapest piece that the list offers for coins, by its place in the list; none when there is none.
std::optional<int> CheapestPiece(const HouseListPanel& list, int count) {
    std::optional<int> cheapest;
    for (int index = 0; index < count; ++index) {
        const FurnitureConfigUnit& row = list.FurnitureAt(index);
        if (!IsAffordable(row)) continue;
        if (!cheapest || row.m_PriceNum < list.FurnitureAt(*cheapest).m_PriceNum) cheapest = index;
    }
    return cheapest;
}

}  // namespace

bool FurnishHouse(Hands& hands) {
    if (!TaskWantsFurniture() || !HouseMgr::IsHouseUnlock()) return false;
    const bool anyAffordable = std::ranges::any_of(HouseConfigMgr::GetAllFurnitureConfigUnit(),
                                                   [](const FurnitureConfigUnit* row) { return IsAffordable(*row); });
    if (!anyAffordable) return false;
    HouseMgr& house = House();
    hands.Tap(OnHud("BtnHouse"));
    hands.Wait(2);
    // A new piece stands where the room's camera looks: each try goes to the next room, where that spot is free.
    static int tries = 0;
    const Ref<RoomFloor> room = house.GetRoomFloor(kRooms - tries++ % kRooms);
    if (!room) throw DriveFailure("the house has no room to furnish");
    hands.Tap(room->NodeRef());
    hands.Wait(2);
    const Ref<UIPMyHouse> page = house.pPage();
    if (!page || house.pState() != EHouseState::SINGLE_ROOM) throw DriveFailure("the room did not open");
    hands.Tap(page->pBtnEditorEntry());
    hands.Wait(1);
    const Ref<HouseListPanel> list = page->pImgEditorSelectObjTip()->Get<HouseListPanel>();
    const Ref<RecyclingList> cells = page->pScrollRect();
    const std::optional<int> piece = CheapestPiece(*list, cells->TotalCount());
    if (!piece) return true;
    hands.TapCell(cells, *piece, kUp);
    hands.Wait(1);
    hands.Tap(page->pBtnEditorOk());
    hands.Wait(1);
    return true;
}

}  // namespace tamwick::Autoplay
