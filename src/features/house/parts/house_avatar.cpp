/*
 * Walks the player's avatar by the joystick, seats it or a story figure on a piece of furniture,
 * gets them up again and keeps the avatar's pose for each room. DoSit and NPCToSit both pick a
 * seat and go through ToSit, whose tweens end in OnSeated; the gate m_CanControlPlayer stays shut
 * in between, so one seating runs at a time. StandUp undoes what ToSit and OnSeated did, and
 * relies on m_CurrSitFurniture still naming the piece. The camera's frame loop calls Walk, and a
 * change of figure restarts that loop, because it follows one particular node.
 */
#include "features/house/parts/house_avatar.h"

#include "engine/anim/animator.h"
#include "engine/base/random.h"
#include "engine/base/time.h"
#include "engine/scene/templates.h"
#include "engine/tween/tween.h"
#include "engine/world/collider.h"
#include "engine/world/particle_system.h"
#include "features/house/house_mgr.h"
#include "features/npc/actor/npc_unit.h"
#include "foundation/layer_idx.h"
#include "fx/effects/sprite_motion.h"
#include "ui/tween/play_tween.h"

namespace tamwick {
namespace {

// The avatar's two figures, by the name of its node.
constexpr std::string_view kDressed = "p";
constexpr std::string_view kBathing = "p1";

// Seat points are looked up as sit1 to sit3; a point with a higher number is never found.
constexpr int kMostSeats = 3;
constexpr float kTurnSpeed = 720;
constexpr float kStepTime = 0.1f;    // onto a seat, or down from it
constexpr float kClimbTime = 0.15f;  // out of one
constexpr float kSitTurnTime = 0.3f;
constexpr float kLevel = 0.001f;  // heights closer than this are the same
constexpr Vec3 kUp{0, 1, 0};

// An empty `point` means that the piece can't be sat on. `index` is the seat really taken, which
// the room's memory stores so that the same one can be chosen again.
struct Seat {
    Ref<Node> point;
    int index = 0;
};

// The index counts the points that were found, not the number in their names: on a piece with only
// sit1 and sit3, index 1 gives sit3, and index 5 is cut to 1 as well. A negative index picks one
// at random. A bathroom has its one point and hands the index back unchanged.
Seat ChooseSeat(const Furniture& piece, int index) {
    const FurnitureConfigUnit& kind = piece.pConfig();
    if (kind.IsBathroom()) return {piece.pModel()->Find("bathe"), index};
    if (!kind.IsChair() && !kind.IsToilet() && !kind.IsBathtub() && !kind.IsDiaoyi() && !kind.IsTaiKongQi()) return {};

    std::vector<Ref<Node>> points;
    for (int number = 1; number <= kMostSeats; ++number) {
        if (const Ref<Node> point = piece.pModel()->Find(fmt::format("sit{}", number))) points.push_back(point);
    }
    if (points.empty()) return {};
    const int count = static_cast<int>(points.size());
    index = index < 0 ? Random::Range(0, count) : std::min(index, count - 1);
    return {points[index], index};
}

// The moving node that carries the sitter, if the piece has one.
Ref<Node> Carrier(const Furniture& piece) {
    if (piece.pConfig().IsTaiKongQi()) return piece.pModel()->Find("taikongmoniqi-1/default/set");
    return piece.pConfig().IsDiaoyi() && piece.SwingingPart() ? piece.SwingingPart()->Find("set") : nullptr;
}

// The name of the animator trigger for the pose, so each of the three must exist in the animators
// of the figures that sit there.
std::string_view PoseOn(const FurnitureConfigUnit& kind) {
    if (kind.IsBathroom()) return "bathe";
    return kind.IsBathtub() ? "soak" : "sit";
}

// The opposite trigger is cleared first, so that one still pending from a quick change of mind
// can't pull the figure back into the other gait.
void SetGait(Animator& animator, bool walking) {
    animator.ResetTrigger(walking ? "idle" : "walk");
    animator.SetTrigger(walking ? "walk" : "idle");
    animator.SetSpeed(walking ? 2 : 1);
}

// Drops the vertical part of the facing, which takes away any lean that the seat gave while the
// heading stays.
void StandUpright(Node& figure) { figure.SetRotation(Math::LookRotation(figure.Forward() * Vec3(1, 0, 1))); }

float GroundHeight() { return House().pRoomFloor()->node().Position().y; }
Vec3 OnGround(Vec3 position) { return {position.x, GroundHeight(), position.z}; }
bool IsOnGround(const Node& figure) { return std::abs(figure.Position().y - GroundHeight()) <= kLevel; }

// The node is renamed to the name asked for, not left with its template's, because ChangePlayerNPC
// compares that name to see which figure is in place.
Ref<Node> CreateFigure(std::string_view name) {
    const Ref<Node> figure = Templates::Instantiate(name == kBathing ? "leo2" : "Leo", House().pHouseGO());
    figure->SetName(std::string(name));
    return figure;
}

}  // namespace

// The figure

void HouseAvatar::CreatePlayer() {
    m_Player = CreateFigure(kDressed);
    m_PlayerAnimator = m_Player->GetInChildren<Animator>();
    m_Walking = false;
    SetGait(*m_PlayerAnimator, false);
}

// The scripted move is stopped first, since it uses the avatar on each of its frames. The effects
// must stop before m_CurrSitFurniture is cleared, as that is how the swinging piece is found.
// Control is given back here directly, without waiting for OnSeated, so a removal in the middle of
// a seating doesn't leave the gate shut for the next avatar.
void HouseAvatar::RemovePlayer() {
    House().StopMove();
    StopSitFurnitureEffect();
    if (m_Player) Tween::KillAll(*m_Player);
    DestroyAndForget(m_Player);
    m_CurrSitFurniture = {};
    m_Sitting = false;
    m_CanControlPlayer = true;
    pMovingDrag = Vec2(0);
}

// Swaps the whole node and carries the pose over. Both callers first put the old figure under the
// house node, where the new one is created too, so the local scale means the same for both.
// References to the old node end here; the camera is therefore told to orbit the new one.
void HouseAvatar::ChangePlayerNPC(std::string_view newName) {
    if (m_Player->Name() == newName) return;
    const Ref<Node> old = std::exchange(m_Player, CreateFigure(newName));
    m_Player->SetPosition(old->Position());
    m_Player->SetRotation(old->Rotation());
    m_Player->SetLocalScale(old->LocalScale());
    m_PlayerAnimator = m_Player->GetInChildren<Animator>();
    old->Destroy();
    House().OrbitAvatar();
}

// Walking

void HouseAvatar::Walk() {
    if (pMovingDrag.x == 0 || pMovingDrag.y == 0) return SetWalking(false);
    if (m_Sitting) StandUp(false);

    // Pushing the stick up walks away from the camera.
    const float wanted = std::atan2(pMovingDrag.x, pMovingDrag.y) * Math::RadToDeg + House().pOrbit().a + 180;
    const float heading = m_Player->Euler().y;
    // Turns the short way round, at most 720 degrees a second: at 60 frames a second that is 12
    // degrees a frame, so a half turn takes a quarter of a second. From 350 to 10 the difference
    // is +20, not -340.
    const float turn = Math::MoveTowards(0, Math::DeltaAngle(heading, wanted), kTurnSpeed * Time::Delta());
    m_Player->SetEuler({0, heading + turn, 0});

    // The step follows the way the figure faces, not the stick, so it walks a curve until the turn
    // is done. How far the stick is pushed makes no difference to the speed.
    Vec3 delta = m_Player->Forward() * Time::Delta() * PLAYER_SPEED;
    ClampMoveDeltaByFurniture(delta);
    m_Player->SetPosition(m_Player->Position() + delta);
    SetWalking(true);
}

// Triggers are fired only when the state changes; Walk calls this on every frame and would
// otherwise restart the gait each time.
void HouseAvatar::SetWalking(bool walking) {
    if (std::exchange(m_Walking, walking) != walking) SetGait(*m_PlayerAnimator, walking);
}

// Tests world x and z separately with a short ray from knee height. A blocked axis is taken out of
// the step and the rest is set to half speed, so the figure slides along the obstacle: a diagonal
// step into a wall across x becomes a pure z step at 0.8 a second.
void HouseAvatar::ClampMoveDeltaByFurniture(Vec3& delta) const {
    constexpr float kReach = 0.2f;
    constexpr float kSlideSpeed = PLAYER_SPEED / 2;
    // LAYER_INVISIBLE belongs here because the camera moves walls that would block the view to
    // that layer. Without it the avatar could walk through whichever wall is hidden at the moment.
    constexpr uint32_t kObstacles =
        LayerMask::Of(LayerIdx::LAYER_HOUSE_FURNITURE, LayerIdx::LAYER_HOUSE_WALL, LayerIdx::LAYER_INVISIBLE);
    const Vec3 knee = m_Player->Position() + kUp * kReach;
    for (const Vec3& axis : {Vec3(1, 0, 0), Vec3(0, 0, 1)}) {
        const Vec3 along = delta * axis;
        // An axis without movement gives the ray no direction, so it is skipped. For the other,
        // the sign of `along` is a unit vector, as its remaining components are 0.
        if (along == Vec3(0) || !Physics::Raycast({knee, glm::sign(along)}, kReach, kObstacles)) continue;
        delta = Math::Normalized(delta - along) * Time::Delta() * kSlideSpeed;
    }
}

// Sitting down

void HouseAvatar::DoSit(Ref<Furniture> piece, int sitIdx) {
    // The index kept is the one ChooseSeat settled on, so a random choice is restored as the same
    // seat later. A piece without a seat still bounces.
    if (const Seat seat = ChooseSeat(*piece, sitIdx); seat.point) {
        m_CurrSitIdx = seat.index;
        ToSit(piece, seat.point, {}, {}, {});
    }
    SpriteJellyAnimate::Get(piece->pModel())->PlayJelly();
}

bool HouseAvatar::NPCToSit(Ref<Furniture> piece, Ref<Node> npc, int posIdx, Ref<Animator> animator, Action onFinish) {
    if (!piece || !npc) return false;
    const Seat seat = ChooseSeat(*piece, posIdx);
    return seat.point && ToSit(piece, seat.point, npc, animator, std::move(onFinish));
}

// Starts the seating and returns at once; true means only that it has begun. The avatar needs more
// preparation than a story figure: its running tweens are killed, it leaves any moving carrier,
// and it may change into the bathing figure, which is why `figure` is read only after that.
bool HouseAvatar::ToSit(Ref<Furniture> piece, Ref<Node> seat, Ref<Node> npc, Ref<Animator> animator, Action onFinish) {
    if (!m_CanControlPlayer) return false;
    const FurnitureConfigUnit& kind = piece->pConfig();
    if (!npc) {
        Tween::KillAll(*m_Player);
        m_Player->SetParent(House().pHouseGO(), Keep::WorldPose);
        ChangePlayerNPC(kind.IsBathroom() || kind.IsBathtub() ? kBathing : kDressed);
        // Makes the first step after sitting count as a change, so that SetWalking fires the walk
        // trigger and ends the sitting pose.
        m_Walking = false;
        animator = m_PlayerAnimator;
    }
    const Ref<Node> figure = npc ? npc : m_Player;
    // Must run before m_CurrSitFurniture takes the new piece, or the previous piece would go on
    // swinging.
    StopSitFurnitureEffect();
    m_CanControlPlayer = false;
    m_CurrSitFurniture = piece;
    m_InitPlayerLocalScale = figure->LocalScale();
    PlaySitFurnitureEffect(*piece);
    if (animator) {
        animator->SetTrigger(PoseOn(kind));
        animator->SetSpeed(1);
    }

    if (const Ref<Node> carrier = Carrier(*piece)) seat = carrier;
    // In a tub the position comes from its `set` node, while the rotation below still comes from
    // the seat point.
    const Ref<Node> inTub = kind.IsBathtub() ? piece->pModel()->Find("set") : nullptr;
    Tween::Move(figure, (inTub ? inTub : seat)->Position(), kStepTime);
    // The end hangs on the rotation because it is the longer tween, 0.3 s against 0.1 s for the
    // move, so the figure is in place by then.
    Tween::Rotate(figure, seat->Euler(), kSitTurnTime).OnComplete({&House(), [=, this] {
                                                                       OnSeated(piece, figure);
                                                                       onFinish();
                                                                   }});
    return true;
}

// Opens the gate before anything else, so it opens for pieces without a carrier too; those leave
// the figure where the tweens put it. On a carrier the figure becomes its child and swings along.
void HouseAvatar::OnSeated(Ref<Furniture> piece, Ref<Node> figure) {
    m_CanControlPlayer = true;
    m_Sitting = true;
    const Ref<Node> carrier = piece ? Carrier(*piece) : nullptr;
    if (!carrier) return;
    // The piece may still be bouncing, which must not leave the figure squashed or off its seat.
    figure->SetParent(carrier);
    figure->SetLocalPosition(Vec3(0));
    figure->SetLocalEuler(Vec3(0));
    piece->PlayDiaoyiAnimation();
}

// Expects both effect members to be empty, which StopSitFurnitureEffect sees to just before. A
// leftover from another piece would be played again here.
void HouseAvatar::PlaySitFurnitureEffect(const Furniture& piece) {
    if (piece.pConfig().IsToilet()) m_ToiletTweenAnimation = piece.pModel()->GetInChildren<PlayTween>();
    if (piece.pConfig().IsBathroom()) m_BathePS = piece.pModel()->GetInChildren<ParticleSystem>();
    if (m_ToiletTweenAnimation) m_ToiletTweenAnimation->Play(true);
    if (m_BathePS) m_BathePS->Play();
}

// Emptying the members as they are read keeps a second call from closing the lid or stopping the
// water twice. m_CurrSitFurniture is left for the callers to deal with.
void HouseAvatar::StopSitFurnitureEffect() {
    if (m_CurrSitFurniture) m_CurrSitFurniture->StopDiaoyiAnimation();
    if (const Ref<PlayTween> lid = std::exchange(m_ToiletTweenAnimation, {})) lid->Play(false);
    if (const Ref<ParticleSystem> water = std::exchange(m_BathePS, {})) water->Stop();
}

// Standing up

Ref<Node> HouseAvatar::SeatExit() const {
    if (!m_CurrSitFurniture) return {};
    const FurnitureConfigUnit& kind = m_CurrSitFurniture->pConfig();
    const bool climbedInto = kind.IsBathtub() || kind.IsDiaoyi() || kind.IsTaiKongQi();
    return climbedInto ? m_CurrSitFurniture->pModel()->Find("sit1") : nullptr;
}

// The figure leaves the carrier before it may be swapped, and the place to stand is worked out
// while the seat is still known. Walk passes false, since it sets the walking gait itself in the
// same frame; true leaves the avatar idle and upright.
void HouseAvatar::StandUp(bool fromSelectFurniture) {
    m_Sitting = false;
    m_Player->SetParent(House().pHouseGO(), Keep::WorldPose);
    ChangePlayerNPC(kDressed);
    if (const Ref<Node> exit = SeatExit()) {
        Tween::Move(m_Player, ClampStandUpPos(OnGround(exit->Position())), kClimbTime);
        if (m_InitPlayerLocalScale != Vec3(0)) m_Player->SetLocalScale(m_InitPlayerLocalScale);
    } else if (const Vec3 place = ClampStandUpPos(OnGround(m_Player->Position())); IsOnGround(*m_Player)) {
        // Already at floor height, so there is no step down to show.
        m_Player->SetPosition(place);
    } else {
        Tween::Move(m_Player, place, kStepTime);
    }
    StopSitFurnitureEffect();
    if (fromSelectFurniture) {
        m_Walking = false;
        SetGait(*m_PlayerAnimator, false);
        StandUpright(*m_Player);
    }
    // Cleared last: SeatExit and StopSitFurnitureEffect above both read it.
    m_CurrSitFurniture = {};
}

// A story figure lands at the seat's exit, or straight below where it sat, without the search for
// free floor that the avatar gets.
void HouseAvatar::StandUp(NPCUnit& npcUnit) {
    const Ref<Node> figure = npcUnit.m_NPC;
    m_Sitting = false;
    figure->SetParent(House().pHouseGO(), Keep::WorldPose);
    if (const Ref<Node> exit = SeatExit()) {
        Tween::Move(figure, OnGround(exit->Position()), kClimbTime);
    } else if (IsOnGround(*figure)) {
        figure->SetPosition(OnGround(figure->Position()));
    } else {
        Tween::Move(figure, Axis::Y, GroundHeight(), kStepTime);
    }
    StopSitFurnitureEffect();
    SetGait(*npcUnit.m_Animator, false);
    StandUpright(*figure);
}

// Tries eight directions on rings one tile apart and takes the first fit, so a nearer ring wins
// over a farther one. After 20 rings, or 160 points, it gives up and returns the position
// unchanged; a caller can't tell that from success.
Vec3 HouseAvatar::ClampStandUpPos(Vec3 position) {
    constexpr int kRings = 20;
    if (IsAroundOnFloor(position)) return position;
    for (int ring = 1; ring <= kRings; ++ring) {
        for (float degrees = 0; degrees < 360; degrees += 45) {
            const Vec3 point = position + Math::Euler(0, -degrees, 0) * Vec3(ring * HouseMgr::TILE_WIDTH, 0, 0);
            if (IsAroundOnFloor(point)) return point;
        }
    }
    return position;
}

// Rays start 2 above the position and reach 2.1 down, so floor counts only if it lies no more than
// 0.1 below. The centre and the four points half a tile away must all hit, which keeps the figure
// off the floor's edge.
bool HouseAvatar::IsAroundOnFloor(Vec3 position) {
    constexpr float kHalf = HouseMgr::TILE_WIDTH / 2;
    constexpr std::array<Vec3, 5> kProbes{{{0, 2, 0}, {-kHalf, 2, 0}, {kHalf, 2, 0}, {0, 2, kHalf}, {0, 2, -kHalf}}};
    return std::ranges::all_of(kProbes, [=](Vec3 probe) {
        return Physics::Raycast({position + probe, -kUp}, 2.1f, LayerMask::Of(LayerIdx::LAYER_HOUSE_FLOOR)).has_value();
    });
}

// Each room's memory

void HouseAvatar::CachePlayerPos() {
    // Has to be called while the avatar and its seat still exist, so before RemovePlayer. Another
    // player's house is never recorded.
    const Ref<RoomFloor> floor = House().pRoomFloor();
    if (House().pState() != EHouseState::SINGLE_ROOM || !floor || !m_Player || !HouseMgr::ShowsOwnHouse()) return;
    m_PlayerCachePos[floor->m_RoomId] = {.pos = m_Player->Position(),
                                         .quat = m_Player->Rotation(),
                                         .furnitureId = m_CurrSitFurniture ? m_CurrSitFurniture->pId() : 0,
                                         .sitIdx = m_CurrSitIdx,
                                         .orbit = House().pOrbit()};
}

// On a first visit the avatar stands at the room's own spot with heading 180. The orbit angle of
// 180 puts the camera on the side it faces, so it looks towards the viewer.
void HouseAvatar::SetPlayerPos() {
    const Ref<RoomFloor> floor = House().pRoomFloor();
    const auto cached = m_PlayerCachePos.find(floor->m_RoomId);
    if (cached == m_PlayerCachePos.end() || !HouseMgr::ShowsOwnHouse()) {
        m_Player->SetPosition(OnGround(floor->m_PlayerPos->Position()));
        m_Player->SetEuler({0, 180, 0});
        return House().pOrbit({.a = 180, .zoomScale = HouseMgr::MAX_ZOOM, .hScale = HouseMgr::MAX_HSCALE});
    }
    const PlayerPosCacheInfo& last = cached->second;
    m_Player->SetPosition(last.pos);
    m_Player->SetRotation(last.quat);
    // Sitting down again may swap the figure and restart the camera loop. If the piece isn't
    // found, the avatar keeps the stored pose.
    if (const Ref<Furniture> seat = House().GetFurniture(last.furnitureId)) DoSit(seat, last.sitIdx);
    House().pOrbit(last.orbit);
}

}  // namespace tamwick
