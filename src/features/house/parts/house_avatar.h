#pragma once

#include <map>

#include "features/house/parts/house_camera.h"

namespace tamwick {

class Animator;
class Furniture;
class NPCUnit;
class ParticleSystem;
class PlayTween;

// The part of the house manager that walks the player's figure through a room, and seats it and the story's cast.
class HouseAvatar {
public:
    static constexpr float PLAYER_SPEED = 1.6f;
    static constexpr int kAnySeat = -1;

    Ref<Node> pPlayer() const { return m_Player; }
    // The joystick's direction, no longer than 1.
    Vec2 pMovingDrag{0};
    // False for the 0.3 s in which a figure is being seated. No other can be meanwhile.
    bool pCanControlPlayer() const { return m_CanControlPlayer; }
    // The piece that was sat on last, by anybody.
    Ref<Furniture> pCurrSitFurniture() const { return m_CurrSitFurniture; }

    // Seats the avatar, if the piece has a seat, and bounces the piece.
    void DoSit(Ref<Furniture> piece, int sitIdx);
    // Seats a figure of the story; an index beyond the last seat takes the last. False when the piece is missing or
    // has no seat, or while another figure is being seated: `onFinish` then never comes.
    bool NPCToSit(Ref<Furniture> piece, Ref<Node> npc, int posIdx, Ref<Animator> animator, Action onFinish = {});
    void StandUp(bool fromSelectFurniture);
    void StandUp(NPCUnit& npcUnit);
    void StopSitFurnitureEffect();

    // The nearest place that has floor all round it.
    static Vec3 ClampStandUpPos(Vec3 position);
    static bool IsAroundOnFloor(Vec3 position);
    // One frame of following the joystick.
    void Walk();

protected:
    void CreatePlayer();
    void RemovePlayer();
    // Remember and restore the avatar's place, seat and camera in the present room of the player's own house.
    void CachePlayerPos();
    void SetPlayerPos();

    bool m_CanControlPlayer = true;

private:
    struct PlayerPosCacheInfo {
        Vec3 pos;
        Quat quat;
        int furnitureId;  // 0 when standing
        int sitIdx;
        HouseCamera::Orbit orbit;
    };

    // Without an `npc` it is the avatar that sits.
    bool ToSit(Ref<Furniture> piece, Ref<Node> seat, Ref<Node> npc, Ref<Animator> animator, Action onFinish);
    void PlaySitFurnitureEffect(const Furniture& piece);
    void OnSeated(Ref<Furniture> piece, Ref<Node> figure);
    void ChangePlayerNPC(std::string_view newName);
    void ClampMoveDeltaByFurniture(Vec3& delta) const;
    void SetWalking(bool walking);
    // Where one climbs out of the last seat; none for a seat that one just gets up from.
    Ref<Node> SeatExit() const;

    Ref<Node> m_Player;
    Ref<Animator> m_PlayerAnimator;
    bool m_Walking = false;
    bool m_Sitting = false;
    Ref<Furniture> m_CurrSitFurniture;
    int m_CurrSitIdx = kAnySeat;
    Ref<PlayTween> m_ToiletTweenAnimation;
    Ref<ParticleSystem> m_BathePS;
    Vec3 m_InitPlayerLocalScale{0};
    std::map<int, PlayerPosCacheInfo> m_PlayerCachePos;  // by room
};

}  // namespace tamwick
