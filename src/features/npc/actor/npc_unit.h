#pragma once

#include <array>
#include <memory>

#include "engine/anim/animator.h"
#include "features/npc/actor/npc_figure.h"
#include "features/npc/actor/npc_path_asset.h"
#include "features/npc/actor/talk_bubble.h"
#include "ui/tween/kill_delegate.h"

namespace tamwick {

class NPCUnit;
class TileUnit;
struct RoadUnit;

using NPCPtr = std::shared_ptr<NPCUnit>;

// On the grid: x - 1, x + 1, y + 1, y - 1.
enum class ENPCTurn { Left, Right, Up, Down };

// The actor behind every moving figure: people, animals and boats.
//     NPCPtr leo = NPCUnit::Create();
//     leo->CreatePlotLeoGameObject();
//     leo->Show(gate).MoveTo(door, 2, {this, &Scene::Knock});
// Its figure keeps it alive, so it may be let go of while it fades out; a holder may go on asking a destroyed one.
class NPCUnit final : public Object, public NPCFigure, public std::enable_shared_from_this<NPCUnit> {
public:
    static NPCPtr Create() { return NPCPtr(new NPCUnit); }

    // Also while fading out for good.
    bool m_Destroyed = false;
    // Has a figure, and is not on its way out.
    bool IsPresent() const { return m_NPC && !m_Destroyed; }

    NPCUnit& Show(Vec3 pos, float fadeInTime = 0.3f);
    // Leaves the speech bubble alone.
    void Hide(float fadeOutTime = 0.5f, bool autoDestroy = true);
    void HideYoyo(float fadeOutTime, float fadeInTime, float middleTime);
    void DoDestroy();

    NPCUnit& LookAt(Vec3 target, float duration = 0);
    // A move given to a moving actor is dropped, and so is its callback.
    NPCUnit& MoveTo(Vec3 pos, float t, Action onFinish = {}, float turnDuration = 0.3f);
    // `onKeyFrame` gets 1 at the start, then 2, 3... at the key points.
    NPCUnit& MovePath(const NPCPathAsset& path, float turnDuration = 0.3f, Action onFinish = {},
                      Callback<int> onKeyFrame = {}, float scaleSpeed = 1);
    // Without a callback. `immediate` also ends a turn.
    void StopMove(bool immediate = false);
    bool pMoving() const { return m_Moving; }

    void PlayAnimatorByTrigger(std::string_view name, float delay = 0) const;

    // The offsets are world units from the figure's feet; the colour is "pink" or, for any other word, brown.
    void ShowTalk(std::string_view talk, DIALOG_TYPE dialogType = DIALOG_TYPE::RIGHT_TOP, float offsetX = 0,
                  float offsetY = 0, std::string_view strColor = "normal");
    void HideTalk(bool destroy = false);
    void UpdateTalkDialogPos() { m_Talk.UpdateTalkDialogPos(); }

    // Where townsfolk stand and walk.
    std::shared_ptr<RoadUnit> m_CurrRoadUnit;
    std::shared_ptr<RoadUnit> m_NextRoadUnit;
    std::array<TileUnit*, 4> m_Tiles{};
    ENPCTurn m_CurrDir = ENPCTurn::Left;
    // Whatever the owner likes to note.
    int m_Data = 0;
    // Chooses m_CurrDir and m_NextRoadUnit; false when no road leads on.
    bool GetNextRoadUnit();

private:
    NPCUnit() = default;

    void OnFigureCreated() override;
    void StartMove(Tween move, Action onFinish);
    void FollowPath(float progress, float turnDuration, const Callback<int>& onKeyFrame);
    void LeaveGround();

    TweenDelegateMgr::KillDelegate m_KillTween;
    Tween m_Move;
    bool m_Moving = false;
    std::vector<PathPoint> m_NPCTrace;
    size_t m_TraceIndex = 0;
    int m_KeyFrame = 0;
    TalkBubble m_Talk;
};

}  // namespace tamwick
