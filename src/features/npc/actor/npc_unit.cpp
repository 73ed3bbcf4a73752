/*
 * Shows, moves, turns and fades a figure by means of tweens, and passes its speech on to the
 * bubble. MoveTo and MovePath both hand their tween to StartMove, which keeps the single running
 * move and the m_Moving flag; while that flag is set, further moves are turned away. Turns run
 * beside the move under m_KillTween, so one may outlast it. The figure has to exist before Show, a
 * turn or a move, since these act on m_NPC directly.
 */
#include "features/npc/actor/npc_unit.h"

#include "features/npc/townsfolk/npc_mgr.h"
#include "foundation/game_config.h"
#include "fx/effects/fade_game_object.h"

namespace tamwick {
namespace {

// Seconds that pass for "at once" where a tween still has to run.
constexpr float kInstant = 0.01f;

// Keeps an actor alive for as long as its figure.
class ActorOfFigure final : public Component {
public:
    explicit ActorOfFigure(NPCPtr actor) : m_Actor(std::move(actor)) {}

private:
    // The bubble hangs under the HUD, not under the figure, so it has to be destroyed separately.
    void OnDestroy() override { m_Actor->HideTalk(true); }

    NPCPtr m_Actor;
};

float FadeTime(float seconds) { return seconds > 0 ? seconds : kInstant; }

void Face(Node& figure, Vec3 direction) { figure.LookAt(figure.Position() + direction); }

}  // namespace

// shared_from_this needs an actor already owned by a shared_ptr, which Create provides.
void NPCUnit::OnFigureCreated() { m_NPC->Add<ActorOfFigure>(shared_from_this()); }

NPCUnit& NPCUnit::Show(Vec3 pos, float fadeInTime) {
    m_NPC->SetPosition(pos);
    FadeGameObject::FadeIn(m_NPC, fadeInTime);
    return *this;
}

void NPCUnit::Hide(float fadeOutTime, bool autoDestroy) {
    // Set before the fade starts, so IsPresent is false throughout it and not just after
    // DoDestroy.
    if (autoDestroy) m_Destroyed = true;
    FadeGameObject::FadeOut(m_NPC, FadeTime(fadeOutTime), 0, RenderQueue::Transparent, false,
                            autoDestroy ? Action(this, &NPCUnit::DoDestroy) : Action());
}

void NPCUnit::HideYoyo(float fadeOutTime, float fadeInTime, float middleTime) {
    FadeGameObject::FadeOut(m_NPC, FadeTime(fadeOutTime), middleTime, RenderQueue::Transparent, true,
                            {this, [this, fadeInTime] { FadeGameObject::FadeIn(m_NPC, fadeInTime); }});
}

void NPCUnit::DoDestroy() {
    m_Destroyed = true;
    LeaveGround();
    StopMove(true);
    m_Talk.Destroy();
    if (m_NPC) Tween::KillAll(*m_NPC);
    DestroyAndForget(m_NPC);
}

// Clears a tile's or road's link only if it still names this actor; another may have taken the
// place since.
void NPCUnit::LeaveGround() {
    for (TileUnit*& tile : m_Tiles) {
        if (tile && tile->npc == this) tile->npc = nullptr;
        tile = nullptr;
    }
    for (const RoadPtr& road : {m_CurrRoadUnit, m_NextRoadUnit}) {
        if (road && road->m_NPC == this) road->m_NPC = nullptr;
    }
}

NPCUnit& NPCUnit::LookAt(Vec3 target, float duration) {
    const Vec3 direction = target - m_NPC->Position();
    if (duration <= 0) {
        Face(*m_NPC, direction);
    } else {
        // The direction is fixed at the call and added to the figure's current position each time,
        // so walking meanwhile does not bend the turn.
        m_KillTween += Tween::Value(m_NPC, m_NPC->Forward(), direction, duration,
                                    [figure = m_NPC](Vec3 forward) { Face(*figure, forward); });
    }
    return *this;
}

NPCUnit& NPCUnit::MoveTo(Vec3 pos, float t, Action onFinish, float turnDuration) {
    if (m_Moving) return *this;
    LookAt(pos, turnDuration);
    StartMove(Tween::Move(m_NPC, pos, t).SetEase(Ease::Linear), std::move(onFinish));
    return *this;
}

NPCUnit& NPCUnit::MovePath(const NPCPathAsset& path, float turnDuration, Action onFinish, Callback<int> onKeyFrame,
                           float scaleSpeed) {
    if (m_Moving) return *this;
    float length = 0;
    m_NPCTrace = path.GetAllPoints(length);
    m_TraceIndex = 0;
    m_KeyFrame = 1;
    // A speed of zero or less counts as 1; otherwise a path of 8 seconds at speed 2 takes 4.
    if (scaleSpeed <= 0 || Math::Approximately(scaleSpeed, 0)) scaleSpeed = 1;

    m_NPC->SetPosition(m_NPCTrace.at(0).pos);
    if (m_NPCTrace.size() > 1) LookAt(m_NPCTrace[1].pos, kInstant);
    const auto follow = [=, this](float progress) { FollowPath(progress, turnDuration, onKeyFrame); };
    StartMove(Tween::Custom(m_NPC, path.duration / scaleSpeed, follow).SetEase(path.ease), std::move(onFinish));
    // Raised after StartMove, so a callback that calls StopMove has a move to stop.
    onKeyFrame(m_KeyFrame);
    return *this;
}

// Passes at most one point a frame.
void NPCUnit::FollowPath(float progress, float turnDuration, const Callback<int>& onKeyFrame) {
    if (m_TraceIndex + 1 >= m_NPCTrace.size()) return;
    const PathPoint from = m_NPCTrace[m_TraceIndex];
    const PathPoint to = m_NPCTrace[m_TraceIndex + 1];
    const float span = to.normalize - from.normalize;
    // On a straight path through (0,0,0), (3,0,0) and (3,0,5) the middle point lies at 3/8 =
    // 0.375. Progress 0.6 on the second segment gives 0.225 / 0.625 = 0.36, hence z = 1.8.
    // Coinciding points have no span and would divide by zero.
    const float share = progress == 1 || span == 0 ? 1 : (progress - from.normalize) / span;
    m_NPC->SetPosition(Math::Lerp(from.pos, to.pos, share));
    if (progress < to.normalize) return;

    ++m_TraceIndex;
    if (m_TraceIndex + 1 < m_NPCTrace.size()) LookAt(m_NPCTrace[m_TraceIndex + 1].pos, turnDuration);
    // Numbers count key points, not path points: if only point 2 is a key, reaching it reports 2.
    if (to.isKey) onKeyFrame(++m_KeyFrame);
}

void NPCUnit::StartMove(Tween move, Action onFinish) {
    m_Moving = true;
    m_Move = move.OnComplete({this, [this, onFinish] {
                                  // Cleared before onFinish, so the callback can start the next
                                  // move without being turned away.
                                  m_Moving = false;
                                  if (m_NPC) onFinish();
                              }});
}

// The move itself is ended, so one begun in the same frame cannot bring it back.
void NPCUnit::StopMove(bool immediate) {
    if (immediate) m_KillTween(false);
    m_Move.Kill();
    m_Moving = false;
}

void NPCUnit::PlayAnimatorByTrigger(std::string_view name, float delay) const {
    if (!m_Animator) return;
    if (delay <= 0) return m_Animator->SetTrigger(name);
    // The name is copied because the view may no longer be valid when the delay ends.
    const auto fire = [animator = m_Animator, trigger = std::string(name)] { animator->SetTrigger(trigger); };
    GameConfig::DelayDo(delay, {m_Animator, fire});
}

void NPCUnit::ShowTalk(std::string_view talk, DIALOG_TYPE dialogType, float offsetX, float offsetY,
                       std::string_view strColor) {
    m_Talk.Show(m_NPC, talk, dialogType, {offsetX, offsetY, 0}, strColor);
}

void NPCUnit::HideTalk(bool destroy) { destroy ? m_Talk.Destroy() : m_Talk.Hide(); }

bool NPCUnit::GetNextRoadUnit() {
    // Needs m_CurrRoadUnit to be set; the old heading goes in and the new one replaces it.
    m_CurrDir = NPCMgr::GetDir(m_CurrDir, *m_CurrRoadUnit, m_NextRoadUnit);
    return m_NextRoadUnit != nullptr;
}

}  // namespace tamwick
