#pragma once

#include <array>
#include <map>
#include <optional>

#include "features/expedition/expedition_unit.h"
#include "features/npc/actor/npc_unit.h"
#include "town/building/cant_move_building.h"

namespace tamwick {

struct PlayerDataFromLocal;
class ScheduleLabel;
class UIPExpeditionFinishNow;
class UIPScienceMainMenu;

namespace wire {
struct HelpPatchUnit;
struct G2C_NotifyOtherExpeditionBeHelp;
}  // namespace wire

// The science station: the player's expeditions, and the sea of islands beside the town to which the camera goes
// when the station is tapped. Islands turn up over time on seven spots and leave when their time is over, unless the
// own boat is out on them. The own boat sails to an island, adds its points at the start and brings awards home;
// the help boat, once the moorage is bought, sails to friends' islands.
class ScienceStationBuilding final : public CantMoveBuilding {
public:
    static inline Ref<ScienceStationBuilding> instance;
    static constexpr float CAMERA_MOVE_TIME = 0.3f;
    static constexpr float BOAT_HEIGHT = -1.044f;
    static inline const Vec3 BOAT_LINE_POS_OFFSET{0, 0, 0};
    static inline const Vec3 m_MyBoatInIslandScenePos{123.59f, BOAT_HEIGHT, -43.47f};
    static inline const Vec3 m_MyBoatInIslandSceneLookAt{123.59f, BOAT_HEIGHT, -50};
    static inline const Vec3 m_HelpBoatInIslandScenePos{126.82f, BOAT_HEIGHT, -43.47f};
    static inline const Vec3 m_HelpBoatInIslandSceneLookAt{126.82f, BOAT_HEIGHT, -50};

    // The open finish-now pages of the two boats; the page forgets itself when it hides.
    static inline Ref<UIPExpeditionFinishNow> m_PageExpFinishNow;
    static inline Ref<UIPExpeditionFinishNow> m_PageHelpExpFinishNow;
    static inline bool m_NeedPlayMyBoatTurnAround = false;
    static inline bool m_NeedPlayHelpBoatTurnAround = false;

    static Ref<ScienceStationBuilding> Create();

    Ref<Node> pTransform() const { return m_Transform; }
    // None below the station's level, until the first record is made.
    ExpeditionUnit* pExpeditionData() const { return m_ExpeditionData.get(); }
    int pCurrIslandSerialId() const { return m_CurrIslandSerialId; }
    const IslandPtr& pIslandSelect() const { return m_IslandSelect; }
    void ClearIslandSelect() { m_IslandSelect = {}; }
    Ref<UIPScienceMainMenu> pPage() const { return m_Page; }
    float pBoatHomeTime() const { return m_MySide.homeTime; }
    float pHelpBoatHomeTime() const { return m_HelpSide.homeTime; }
    // The help boat's town figure.
    NPCPtr pHelpBoat() const { return m_HelpSide.town; }
    NPCPtr pMyBoat() const { return m_MySide.town; }
    NPCPtr pMyBoatInIslandScene() const { return m_MySide.island; }
    NPCPtr pHelpBoatInIslandScene() const { return m_HelpSide.island; }
    Ref<Node> pBoatOutFlag() const { return m_MySide.outFlag; }
    Ref<Node> pHelpBoatOutFlag() const { return m_HelpSide.outFlag; }
    Ref<ScheduleLabel> pBoatTimeLabel() const { return m_MySide.timeLabel; }
    Ref<Node> pMoorageTip() const { return m_MoorageTip; }
    Ref<Node> pHelpMeHeadIcon() const { return m_HelpMeHeadIcon; }
    Ref<Node> pHelpMeHeadIconOnIsland() const { return m_HelpMeHeadIconOnIsland; }
    bool pWaitingHuntData() const { return m_WaitingHuntData; }
    void pWaitingHuntData(bool waiting) { m_WaitingHuntData = waiting; }

    // Life
    void InitFromData(const PlayerDataFromLocal& data);
    void WriteTo(PlayerDataFromLocal& data) const;
    void InitData();
    void OnLevelUp();
    void OnLoginClear();
    // A login starts from nothing: the record, its islands, its boats and their timers go.
    void ForgetLogin();
    void StopCorUpdate();

    // The two scenes
    void OnSelect() override;
    void OnClickTipUI() { OnSelect(); }
    void HomeToIslands();
    void IslandsToHome(Action onFinish = {});
    void OnEnterVisitOther() override;
    void OnExitVisitOther() override;
    void HideSomethingOnEnterVisit();
    void ShowSomethingOnExitVisit();

    // Islands
    static Vec3 GetIslandPos(int pos);
    void OnClickIsland(IslandPtr island);
    void OnClickGround(Vec2i tile = {});
    void RefreshIslandNum(std::vector<int> avoidPos, bool test);
    void InitIslandRes(const IslandPtr& island);
    void AddIsland(const IslandPtr& island);
    void RemoveIsland(const IslandPtr& island);
    IslandPtr GetIslandBySerialId(int serialId) const;
    static IslandPtr GetIslandBySerialId(const ExpeditionUnit* data, int serialId);
    bool IsIslandExploring(const Island& island) const;
    std::vector<int> GetCurrIslandIdList() const;
    std::vector<int> GetCurrIslandPosList() const;
    IslandPtr GetOnsIslandTransform() const;
    void RefreshNextIslandTest();
    void RefreshOneIslandDisappear();

    // The own boat
    bool ExpeditionStart(int metalItemId, bool askForHelp);
    bool FinishMyBoat(bool speedUpAnima);
    void OnCollectMyBoatFinish();
    void RefreshMyBoatRes();
    void RefreshMyBoatAwardUITip(bool flag);
    void OnClickMyBoat();
    bool HasAwardCollect() const;
    void DestroyAllBoat();
    void DestroyAllTimeLabel();
    void DestroyAllOutFlag();

    // The help boat and friends' help
    bool FinishHelpBoat(bool speedUpAnima);
    void OnCollectHelpBoatFinish();
    void RefreshHelpBoatRes(bool fromLoad);
    void RefreshHelpBoatAwardUITip(bool flag);
    void OnClickHelpBoat();
    // A friend helped the own boat's voyage.
    void OnHelpPatch(const wire::HelpPatchUnit& patch);
    bool TrySendThankMail();
    void ShowHelpMeHeadIcon();
    void HideHelpMeHeadIcon();
    void ShowHelpFlag();
    void HideHelpFlag();
    void ShowHelpOtherHeadIcon();
    void HideHelpOtherHeadIcon();
    void CreateOtherBoatAndHelpBoat() {}
    void DestroyOtherBoatAndHelpBoat();
    void ShowMoorageBuildTip();
    void HideMoorageBuildTip();
    void OnClickMoorageBuildTipUI() { ShowMoorageBuildLockPage(); }
    void ShowMoorageBuildLockPage();
    // The upload's help word: bit 0x40 while the own boat is out and asks for a helper it has not found.
    uint32_t GetHelpFlags() const;

    // In a friend's town (science_station_visit.cpp)
    // The visited island that asks for help, with what its row says of it; none when nothing asks.
    static IslandPtr GetVisitedHelpIsland();
    // Sends the help boat to the visited friend's island, with a metal bar on board or none (0).
    bool ToHelpExpeditionAtk(int metalItemId);
    // Someone helped a friend's voyage; the friends list follows, and the visited town when it is that friend's.
    void OnRecvOtherExpeditionBeHelp(const wire::G2C_NotifyOtherExpeditionBeHelp& notice);
    // The visited save has been read.
    void OnDecompressPlayerData() { ShowHelpOtherHeadIcon(); }

private:
    // One of the two boats and everything it shows. The help boat differs only in these settings.
    struct BoatSide {
        bool help = false;
        NPCPtr town, island;
        bool reverse = false;
        Ref<Node> outFlag, outLine;
        std::vector<Vec3> linePos;
        std::vector<float> lineDist, lineDistRev;
        Ref<ScheduleLabel> timeLabel;
        SequenceHandle corUpdate, corPlayFinish;
        float homeTime = 0;
    };

    ExpeditionBoat& Record(const BoatSide& side) const;
    BoatSide& Side(bool help) { return help ? m_HelpSide : m_MySide; }

    void InitIslandPos();
    void StartSpawnTimer();
    Sequence CorUpdateIslandRefresh();
    Sequence CorIslandShowUpdate(IslandPtr island);
    void IslandLeave(const IslandPtr& island);
    void SetFlagProgress(const Island& island);
    void LogSkippedIsland(int islandId);

    // The boats' scene objects and voyages, for either boat
    void RefreshBoatRes(BoatSide& side, bool fromLoad);
    void CreateTownBoat(BoatSide& side);
    void CreateIslandBoat(BoatSide& side, Vec3 pos, Vec3 lookAt);
    // From the next frame, once its model stands, a tap on the boat is that side's.
    void MakeTappable(const NPCPtr& boat, bool help);
    void EnsureIslandBoatAtDock(BoatSide& side);
    void DestroyTownBoat(BoatSide& side);
    void DestroyIslandBoat(BoatSide& side);
    void CreateOutFlag(BoatSide& side);
    void DestroyOutFlag(BoatSide& side);
    void CreateBoatLine(BoatSide& side, std::string_view name);
    void DestroyBoatLine(BoatSide& side);
    void CreateTimeLabel(BoatSide& side, const Ref<Node>& follow, bool fromLoad);
    void DestroyTimeLabel(BoatSide& side);
    void RefollowTimeLabel(BoatSide& side, bool inIslands);
    void HideFinishNowPage(bool help);
    void RefreshAwardUITip(BoatSide& side);
    void ClickBoat(bool help);
    std::string HelpedName() const;
    Vec3 GetBoatOutPos(const BoatSide& side, float t, int& segment, Vec3& lookAt) const;
    Sequence CorUpdateBoat(bool help, bool finishNow, Ref<Node> extraLine);
    bool FinishBoat(bool help, bool speedUpAnima);
    void CollectFinish(bool help);
    Ref<Node> MakeHeadIcon(const Ref<Node>& parent, Vec3 localPos, int headIcon, Action onClick);
    // Takes a voyage's price; false, with a notice for coins and diamonds, when the player has too little.
    static bool PayVoyage(const ItemIDAndNumUnit& need, int metalItemId);

    Ref<Node> m_Transform;
    std::unique_ptr<ExpeditionUnit> m_ExpeditionData;
    IslandPtr m_IslandSelect;
    float m_CameraScaleFactorBeforeSelectIsland = 0.5f;
    float m_CameraZoonFactorHome = 0.5f;
    Vec3 m_CameraPosHome{0};
    Ref<UIPScienceMainMenu> m_Page;
    SequenceHandle m_CorUpdateIslandRefresh;
    float m_LastRefreshIslandTime = 0;
    int m_IslandRefreshIdleTime = 0;
    int m_CurrIslandSerialId = 0;
    bool m_WaitingHuntData = false;
    std::map<int, Vec3> m_IslandPosMap;
    bool m_LoggedNoBasicRow = false;

    BoatSide m_MySide, m_HelpSide{.help = true};
    Ref<Node> m_OtherHelpTip;
    Ref<Node> m_HelpMeHeadIcon, m_HelpMeHeadIconOnIsland, m_HelpOtherHeadIcon;
    Ref<Node> m_MoorageTip;
    static inline const Vec3 m_OtherHelpTipOffset{0.32f, 3.26f, 0};
    static inline const Vec3 m_MoorageTipOffset{-1.24f, 2.4f, -2.23f};
};

// The camp in the sea of islands, which takes the player back to the town.
class ScienceStationHomeBuilding final : public CantMoveBuilding {
public:
    static inline Ref<ScienceStationHomeBuilding> instance;
    static Ref<ScienceStationHomeBuilding> Create();

    Ref<Node> pTransform() const { return m_Transform; }
    void OnSelect() override;
    void OnClickTipUI() { OnSelect(); }

private:
    Ref<Node> m_Transform;
};

}  // namespace tamwick
