/*
 * Takes a scene's cast and camera into a sample house, between its rooms and back to the town.
 * Steps that depend on the house hand it a callback that sets a shared flag, then wait for that
 * flag or a time limit, so a missing answer delays the scene without stopping it. Walking and
 * seating are bounded the same way.
 */
#include "story/script/indoor_chapter.h"

#include "engine/base/log.h"
#include "engine/base/time.h"
#include "features/house/house_mgr.h"
#include "features/npc/townsfolk/npc_mgr.h"
#include "foundation/game_config.h"

namespace tamwick {
namespace {

// However long the house takes, a scene waits no longer than this for it before it goes on.
constexpr float kHousePatience = 6;

// Until the condition holds, or for `seconds` at most.
Until AtMost(float seconds, std::function<bool()> condition) {
    // The deadline is fixed when this is called, not when the wait begins, so the result should be
    // awaited at once.
    return {[deadline = Time::Now() + seconds, condition = std::move(condition)] {
        return condition() || Time::Now() >= deadline;
    }};
}

}  // namespace

Sequence IndoorChapter::EnterHouse(int sample, int room) {
    if (GameConfig::m_IsInHouse) {
        Log::Error("{} must begin in the town", Description());
    } else {
        House().ReadNPCHouse(sample);
        GameConfig::m_IsPlayingInDoorPlot = true;
        // The callback shares ownership of the flag's bool, so an answer after the time limit
        // still writes to live memory.
        const Flag toHouse;
        House().HomeToHouse(/*dontFade=*/false, /*animaCam=*/false, toHouse.Setter());
        co_await AtMost(kHousePatience, toHouse.IsSet().condition);
        if (!GameConfig::m_IsInHouse) Log::Error("{}: the sample house did not open", Description());
    }
    co_await EnterRoom(room);
}

Sequence IndoorChapter::EnterRoom(int room) {
    const Ref<RoomFloor> floor = House().GetRoomFloor(room);
    if (!floor) {
        Log::Error("The sample house has no room {}", room);
        co_return;
    }
    const Flag inRoom;
    House().InRoom(floor, inRoom.Setter());
    co_await AtMost(kHousePatience, inRoom.IsSet().condition);
}

void IndoorChapter::LeaveHouse() {
    for (const NPCPtr& unit : m_NpcList) {
        if (unit->m_NPC) Actor(Role{}, unit).Detach();
    }
    House().HouseToHome(/*dontFade=*/false);
}

Sequence IndoorChapter::LeaveHouseInBlack() {
    BlackIn();
    co_await Seconds{1};
    LeaveHouse();
    co_await Seconds{1};
}

Sequence IndoorChapter::IndoorFinish() {
    LeaveHouse();
    co_await Seconds{1};
    NPCMgr::PlotHideAllNPC(m_NpcList);
    // Closing destroys the chapter, but its script runs on to the next wait. So the cast list is
    // used before this, and no co_await may come between here and the offer.
    Close();
    OfferNextTask();
}

NPCPathAsset IndoorChapter::Path(std::string_view name) {
    return NPCPathAsset::Load(fmt::format("NPCPath/housePath_{}", name));
}

Vec3 IndoorChapter::StartOf(const NPCPathAsset& path) {
    return path.points.empty() ? Vec3(0) : path.points.front().pos;
}

Vec3 IndoorChapter::EndOf(const NPCPathAsset& path) { return path.points.empty() ? Vec3(0) : path.points.back().pos; }

// Without the piece it falls back to the player's position, and without a player to the origin.
Vec3 IndoorChapter::FurniturePos(int id) {
    if (const Ref<Furniture> piece = House().GetFurniture(id)) return piece->node().Position();
    Log::Error("The sample house has no furniture {}", id);
    return House().pPlayer() ? House().pPlayer()->Position() : Vec3(0);
}

void IndoorChapter::PutInRoom(const Actor& actor, int room) {
    // The world pose is kept, so the figure doesn't jump as it changes parents. A missing room
    // leaves its parent as it was.
    if (const auto floor = House().GetRoomFloor(room)) actor->m_NPC->SetParent(floor->node().Parent(), Keep::WorldPose);
}

void IndoorChapter::PutInRoom(const Actor& actor, int room, Vec3 local) {
    PutInRoom(actor, room);
    actor->m_NPC->SetLocalPosition(local);
}

Sequence IndoorChapter::Walk(Actor actor, NPCPathAsset path, WalkOptions options) {
    if (path.points.empty()) co_return;  // loading it has logged that
    actor.Do("walk")->MovePath(path, options.turn, {}, {}, options.speed);
    // A path of 8 s at speed 2 should take 4 s, so the wait ends after 10 s at the latest. The
    // floor of 0.1 keeps a speed of 0 from dividing by zero.
    const float walk = path.duration / std::max(options.speed, 0.1f);
    co_await AtMost(walk + kHousePatience, [&actor] { return !actor.HasFigure() || !actor->pMoving(); });
    if (!options.then.empty()) actor.Do(options.then);
}

Actor IndoorChapter::StageGuest(std::string_view figure, int room, Vec3 local, float scale) {
    const Actor guest = StageExtra(figure, local);
    PutInRoom(guest, room, local);
    guest->m_NPC->SetLocalScale(guest->m_NPC->LocalScale() * scale);
    return guest;
}

Sequence IndoorChapter::SeatInTurn(std::vector<Seating> seats) {
    for (const Seating& seat : seats) co_await Sit(seat.actor, seat.furniture, seat.side);
}

Sequence IndoorChapter::Sit(Actor actor, int furnitureId, int seat) {
    // Control of the player is the sign that no other figure is being seated, so this is the turn
    // to wait for. The figure may have gone meanwhile, hence the check after it.
    co_await AtMost(kHousePatience, [] { return House().pCanControlPlayer(); });
    if (!actor.HasFigure()) co_return;
    if (!House().pCanControlPlayer()) {
        Log::Error("The house never finished seating the figure before {}, who stays standing", actor.GetRole().who);
        co_return;
    }
    const Flag seated;
    // Without a seat this gives false, and the wait for the callback is skipped.
    if (House().NPCToSit(House().GetFurniture(furnitureId), actor->m_NPC, seat, actor->m_Animator, seated.Setter())) {
        co_await AtMost(kHousePatience, seated.IsSet().condition);
    } else {
        Log::Error("The sample house has no seat on furniture {}", furnitureId);
    }
}

void IndoorChapter::StandUp(const Actor& actor) { House().StandUp(*actor.operator->()); }

SequenceHandle IndoorChapter::HouseCamera(Vec3 place, View view) {
    const auto move = view.freeY ? &HouseMgr::MoveToNoLimitY : &HouseMgr::MoveTo;
    return (House().*move)(place, view.angle, view.added, view.height, view.method, view.zoom, view.seconds, view.delay,
                           {});
}

void IndoorChapter::HouseCameraFollows(const Actor& actor, float seconds) { House().MoveFollow(actor->m_NPC, seconds); }

}  // namespace tamwick
