/*
 * Keeps the house as plain lists of records: furniture, rooms, owned styles and stored pieces,
 * along with a sample house. InitFromData fills the player's lists from a save and WriteTo copies
 * them back. ShownFurniture and ShownRooms choose between sample, visited and own house by two
 * GameConfig flags. Adding a new style asks for an upload itself, while changes to furniture and
 * storage leave SaveSoon to the caller.
 */
#include "features/house/parts/house_records.h"

#include <algorithm>

#include "features/house/scene/furniture.h"
#include "foundation/config_assets.h"
#include "foundation/game_config.h"
#include "net/net_code_mgr.h"
#include "player/player_mgr.h"
#include "save/payload.h"
#include "save/player_data.h"
#include "save/secrets.h"
#include "save/signature.h"

namespace tamwick {
namespace {

constexpr float kUploadDelay = 1;

bool Has(const std::vector<int>& ids, int id) { return std::ranges::find(ids, id) != ids.end(); }

// False when it was there already.
bool AddOnce(std::vector<int>& ids, int id) {
    if (Has(ids, id)) return false;
    ids.push_back(id);
    return true;
}

// Zeros are dropped, as InitFromData takes an id below 1 for no style.
std::vector<int> OwnedStyles(const auto& saved) {
    std::vector<int> ids(saved.begin(), saved.end());
    std::erase(ids, 0);
    return ids;
}

// `field` is a pointer to a member, used as the projection, so one search serves different record
// types. The result points into the list, and is const when the list is.
auto* FindBy(auto& list, auto field, int value) {
    const auto found = std::ranges::find(list, value, field);
    return found != list.end() ? &*found : nullptr;
}

}  // namespace

bool HouseRecords::IsHouseUnlock() { return PlayerMgr::instance().pLvl() >= UNLOCK_LEVEL; }

void HouseRecords::SaveSoon() { NetCodeMgr::instance().BeginUploadGameDataDelay(kUploadDelay); }

void HouseRecords::InitFromData(const PlayerDataFromLocal& data) {
    m_DataList = data.furnitureList;
    // A piece that cannot be shown keeps its record, so no new piece may take its id.
    for (const FurnitureUnit& piece : m_DataList) Furniture::ID_SEED = std::max(Furniture::ID_SEED, piece.m_Id);

    m_RecycleList.clear();
    // Adding one by one also tidies the save: repeated rows merge, and rows without a positive id
    // and count fall out. (5, 2), (5, 1) and (7, 0) become the single stack (5, 3).
    for (const FurnitureRecycleUnit& stack : data.furnitureRecycleList)
        AddFurnitureRecycle(stack.m_ConfigId, stack.m_Num);

    m_RoomDataList = data.roomList;
    // Rooms 1 to kRoomCount get a record whatever the save holds. A missing style becomes the
    // room's own number, so a new room 3 has floor 3 and wall 3.
    for (int roomId = 1; roomId <= kRoomCount; ++roomId) {
        RoomUnit& room = GetOrAddRoomUnit(roomId);
        if (room.m_FloorResId < 1) room.m_FloorResId = roomId;
        if (room.m_WallResId < 1) room.m_WallResId = roomId;
    }

    m_FloorIdList = OwnedStyles(data.floorList);
    m_WallIdList = OwnedStyles(data.wallList);
    // A style in use counts as owned, even if the save does not list it. This runs after the
    // defaults are filled in, so those are owned too. The tests above zero matter for rooms
    // numbered outside 1 to kRoomCount, which got no defaults.
    for (const RoomUnit& room : m_RoomDataList) {
        if (room.m_FloorResId > 0) AddOnce(m_FloorIdList, room.m_FloorResId);
        if (room.m_WallResId > 0) AddOnce(m_WallIdList, room.m_WallResId);
    }
}

void HouseRecords::WriteTo(PlayerDataFromLocal& data) const {
    // Worked out from the level at each write; InitFromData does not read it back.
    data.houseUnlocked = IsHouseUnlock();
    data.furnitureList = m_DataList;
    data.furnitureRecycleList = m_RecycleList;
    data.roomList = m_RoomDataList;
    data.floorList.assign(m_FloorIdList.begin(), m_FloorIdList.end());
    data.wallList.assign(m_WallIdList.begin(), m_WallIdList.end());
}

void HouseRecords::ReadNPCHouse(int n) {
    const std::optional<Bytes> file = ConfigAssets::Load(fmt::format("npc{}house", n));
    const std::optional<ByteView> payload = file ? Signature::Open(*file, Secrets::HOUSE_SALT) : std::nullopt;
    if (!payload) return;
    PlayerDataFromLocal sample;
    SaveStream stream(*payload);
    Payload::House(stream, sample);
    // Each list is replaced only by one with something in it, so a sample without rooms keeps the
    // rooms read before.
    if (!sample.furnitureList.empty()) m_NPCDataList = std::move(sample.furnitureList);
    if (!sample.roomList.empty()) m_NPCRoomDataList = std::move(sample.roomList);
}

bool HouseRecords::ShowsOwnHouse() { return !GameConfig::m_IsPlayingInDoorPlot && !GameConfig::m_IsVisitingOther; }

std::vector<FurnitureUnit> HouseRecords::ShownFurniture() const {
    // The plot flag wins when both flags are set. The result is a copy, so changing it leaves the
    // records alone.
    if (GameConfig::m_IsPlayingInDoorPlot) return m_NPCDataList;
    if (!GameConfig::m_IsVisitingOther) return m_DataList;
    // A visit without a save shows an empty house, not the player's own.
    return pVisitedSave ? pVisitedSave->furnitureList : std::vector<FurnitureUnit>();
}

std::vector<RoomUnit> HouseRecords::ShownRooms() const {
    if (GameConfig::m_IsPlayingInDoorPlot) return m_NPCRoomDataList;
    if (!GameConfig::m_IsVisitingOther) return m_RoomDataList;
    return pVisitedSave ? pVisitedSave->roomList : std::vector<RoomUnit>();
}

FurnitureUnit* HouseRecords::GetFurnitureUnit(int id) { return FindBy(m_DataList, &FurnitureUnit::m_Id, id); }

void HouseRecords::DeleteFurnitureUnit(int id) {
    const auto found = std::ranges::find(m_DataList, id, &FurnitureUnit::m_Id);
    if (found != m_DataList.end()) m_DataList.erase(found);
}

RoomUnit* HouseRecords::GetRoomUnit(int roomId) { return FindBy(m_RoomDataList, &RoomUnit::m_RoomId, roomId); }

RoomUnit& HouseRecords::GetOrAddRoomUnit(int roomId) {
    RoomUnit* room = GetRoomUnit(roomId);
    // Adding can move the whole list in memory, so RoomUnit pointers and references taken earlier
    // must not be used after this.
    return room ? *room : m_RoomDataList.emplace_back(RoomUnit{.m_RoomId = roomId});
}

bool HouseRecords::HasFloorId(int id) const { return Has(m_FloorIdList, id); }
bool HouseRecords::HasWallId(int id) const { return Has(m_WallIdList, id); }

void HouseRecords::AddFloorId(int id) {
    // An id that is owned already costs no upload.
    if (AddOnce(m_FloorIdList, id)) SaveSoon();
}

void HouseRecords::AddWallId(int id) {
    if (AddOnce(m_WallIdList, id)) SaveSoon();
}

void HouseRecords::AddFurnitureRecycle(int configId, int num) {
    // Does not ask for a save, as it also runs while one is being loaded.
    if (configId <= 0 || num <= 0) return;
    if (FurnitureRecycleUnit* stack = FindBy(m_RecycleList, &FurnitureRecycleUnit::m_ConfigId, configId)) {
        stack->m_Num += num;
    } else {
        m_RecycleList.push_back({configId, num});
    }
}

bool HouseRecords::PopFurnitureRecycle(int configId) {
    const auto stack = std::ranges::find(m_RecycleList, configId, &FurnitureRecycleUnit::m_ConfigId);
    if (stack == m_RecycleList.end() || stack->m_Num <= 0) return false;
    // The last piece takes its stack along, so an empty stack does not linger: a count of 1
    // becomes 0 and the row is erased.
    if (--stack->m_Num == 0) m_RecycleList.erase(stack);
    return true;
}

const FurnitureRecycleUnit* HouseRecords::GetFurnitureRecycle(int configId) const {
    const FurnitureRecycleUnit* stack = FindBy(m_RecycleList, &FurnitureRecycleUnit::m_ConfigId, configId);
    // pRecycleList hands out the list for changing, so the count is tested here too.
    return stack && stack->m_Num > 0 ? stack : nullptr;
}

int HouseRecords::GetFurnitureRecycleTotalNum() const {
    int total = 0;
    for (const FurnitureRecycleUnit& stack : m_RecycleList) total += stack.m_Num;
    return total;
}

}  // namespace tamwick
