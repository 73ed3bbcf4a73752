#pragma once

#include <memory>
#include <vector>

#include "engine/base/math.h"
#include "engine/core/signal.h"
#include "engine/scene/scene_singleton.h"
#include "engine/scene/sequence.h"
#include "features/social/visit/visit_data.h"
#include "town/camera/camera_ctrl.h"
#include "town/node_pool.h"
#include "town/roads/road_unit.h"

namespace tamwick {

class UIPageCore;
struct BoatVisitData;
class Tween;

namespace wire {
struct PacketHead;
}

// Looking at another player's town: the request and its time-out, the answer, hiding the own town and building the
// visited one from that player's save, and the way home. The own town stays loaded, parked out of sight.
class VisitMgr final : public SceneSingleton<VisitMgr> {
public:
    static constexpr float kAnswerTimeout = 10;
    static constexpr float kBlinkTime = 0.5f, kBlinkClosedTime = 0.1f;
    // The first visit holds the player's fingers while the town is built; never longer than this.
    static constexpr float kFirstVisitBlockLimit = 15;

    static void Init() { instance(); }

    void VisitOther(uint32_t playerId, Ref<UIPageCore> visitOtherFromPage);
    // Every 5511, whatever its result; the system friend's answer is made here.
    void OnRecvVisitOther(const wire::PacketHead& head, const wire::G2C_VisitOther& answer);
    // The visit menu's home button.
    void BeginGoHome();
    // Back to the login while visiting: the same steps without the blink, the camera and the house.
    void LeaveForLogin();

    bool pWaitingAnswer() const { return m_WaitingVisitOtherData > 0; }
    const std::shared_ptr<VisitOtherData>& pOtherPlayerData() const { return m_OtherPlayerData; }
    bool pHideAllBuildingWhenVisitOther() const { return m_HideAllBuildingWhenVisitOther; }
    // Still being built.
    bool pBuilding() const { return m_CorInitVisitPlayerBuildingAsyn.Running(); }
    const std::vector<VisitOtherBuildingDataAndGO>& pVisitBuildingList() const { return m_VisitBuildingList; }
    // The visited town's name board, with the town's name on it, once it is built; else none.
    Ref<Node> pNameBoard() const;
    // Where the camera's target goes instead of `target`, at the zoom it has or at `zoomFactor` (as the camera takes
    // it), so that the name board lies clear of the visit's card and buttons, while `shown`, what the view is put on,
    // stays in the open view if it would be there; `target` itself when nothing lies on the board (its own file).
    Vec3 FramedClearOfTheMenu(Vec3 target, const Ref<Node>& shown, float zoomFactor = CameraCtrl::kKeepZoom) const;

    // The visited town's helper of a tree, or none.
    std::optional<TreeHelpInfo> GetVisitFromHelpTreeGrow(uint32_t treeBuildingId) const;
    const VisitOtherBuildingDataAndGO* GetVisitBuildingData(uint32_t buildingId) const;
    void OnClickVisitPlayerTree(uint32_t buildingId);
    // Switches the visited buildings and roads on where the camera sees them and off elsewhere.
    void HideVisitBuildingsOutCamera();
    // A hedge of the visited town stands on that tile.
    bool HasOtherHedgeByPos(int x, int y) const;
    // The visited player still asks for some help: their boat, their trains or their voyage.
    bool IsOtherRequestHelp() const;
    // The player has loaded a visited seat or box: the visit's record follows, and the friend row and menu with it.
    void OnVisitedHelpGiven();
    // The visited boat as its page shows it, for the whole visit.
    const std::shared_ptr<BoatVisitData>& pVisitedBoat() const { return m_VisitedBoat; }

    // A visit has begun (its menu stands) or ended; features that show visited things follow.
    Signal<> Entered, Decoded, Left;
    // A first visit found a friend's growing tree to show: its place and its root.
    static inline Signal<Vec3, Ref<Node>> SpeedHeartGuideWanted;

private:
    void OnVisitFadeOutFinish(std::shared_ptr<VisitOtherData> answer);
    void HideAllBuildingWhenVisitOther();
    void ShowAllBuildingWhenFinishVisitOther();
    void EnterHooks() const;
    void ExitHooks() const;
    Sequence CorGoHome();
    void EndFirstVisitBlock();

    // The visited town (its own file).
    Sequence CorInitVisitPlayerBuildingAsyn(Bytes gameData);
    void OnInitVisitPlayerBuildingFinish();
    bool DecodeInto(VisitOtherData& visit, const Bytes& decompressed);
    void CompleteVisitedRecords(VisitOtherData& visit) const;
    void ShowVisitedFeatures();
    std::optional<VisitOtherBuildingData> RecordOf(const BuildingUnitData& saved) const;
    const VisitOtherBuildingDataAndGO* InitVisitPlayerBuildingGO(const VisitOtherBuildingData& data,
                                                                 const std::string& villageName);
    void InitVisitPlayerRoadGO(RoadUnit& road);
    void ShowTreeMarker(VisitOtherBuildingDataAndGO& built);
    static void CullOne(const VisitOtherBuildingDataAndGO& built);
    static void CullOne(RoadUnit& road);
    void ClearAllVisitPlayerBuilding();
    // A model back to the cache, without what a visit put on it.
    void ReturnToCache(const Ref<Node>& model);
    void Skip(const std::string& what) const;

    std::shared_ptr<VisitOtherData> m_OtherPlayerData;
    std::shared_ptr<BoatVisitData> m_VisitedBoat;
    float m_WaitingVisitOtherData = -1;
    int m_WaitingVisitOtherDataDelay = 0;
    Ref<UIPageCore> m_VisitOtherFrom;
    bool m_IsVisitNewPlayerWhenVisiting = false;
    float m_CameraZoonFactorHome = 0;
    Vec3 m_CameraPosHome{0};
    bool m_HideAllBuildingWhenVisitOther = false;
    SequenceHandle m_CorInitVisitPlayerBuildingAsyn, m_CorGoHome;
    uint32_t m_FirstVisitBlock = 0;
    bool m_Decompressing = false;
    int m_DecompressJob = 0;
    std::optional<Bytes> m_Decompressed;

    std::vector<VisitOtherBuildingDataAndGO> m_VisitBuildingList;
    tsl::ordered_map<int64_t, std::shared_ptr<RoadUnit>> m_VisitRoadDic;
    NodePool m_VisitBuildingGOCache{"VisitBuildingGOCachePool"};
    mutable bool m_SkipLogged = false;
};

}  // namespace tamwick
