#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/core/signal.h"
#include "features/guild/tasks/coop_task_data.h"
#include "features/hud/parts/hud_guild_panel.h"
#include "protocol/records/guild.h"
#include "town/building/cant_move_building.h"

namespace tamwick {

struct FriendUnitData;
class UIPageCore;

namespace wire {
struct PacketHead;
struct G2C_NotifyPlayerBaseChange;
}  // namespace wire

// How players may join a guild.
namespace COOPERATIVE_TYPE {
inline constexpr int OPEN = 0;
inline constexpr int CLOSE = 1;
inline constexpr int NEED_APPLY = 2;
}  // namespace COOPERATIVE_TYPE

// What a member may do, from the president down.
namespace COOPERATIVE_MEMBER_RIGHT {
inline constexpr int CHAIRMAN = 0;
inline constexpr int VICE_CHAIRMAN = 1;
inline constexpr int SENIOR = 2;
inline constexpr int NORMAL = 3;
}  // namespace COOPERATIVE_MEMBER_RIGHT

// The kinds of guild mail. A right change and a bar from the match are only ever read.
namespace COOPERATIVE_MAIL {
inline constexpr int16_t APPLY = 1;
inline constexpr int16_t KICK = 2;
inline constexpr int16_t RIGHT_CHANGE = 3;
inline constexpr int16_t INVITE = 4;
inline constexpr int16_t FORBIT_JOIN = 5;
}  // namespace COOPERATIVE_MAIL

using wire::COOPERATIVE_MSG;
using CooperativeMember = wire::CooperativeMember;
using CooperativeMail = wire::CooperativeMail;
using CooperativeMessage = wire::CooperativeMessage;

// One guild: the player's own, a search result, the one looked at, or the values of the founding and editing form.
// The player's own also carries its chat and, in the block below, its tasks and match.
struct CooperativeUnit : wire::CooperativeUnit {
    std::vector<CooperativeMessage> m_Messages;  // newest first

    CooperativeUnit() = default;
    explicit CooperativeUnit(const wire::CooperativeUnit& guild) : wire::CooperativeUnit(guild) {}

    // Tasks, packets and the week match (tasks/)
    // Empty in a new record: the own-guild message starts a guild's tasks afresh.
    CooperativeTaskData m_TaskData;
    // End of the tasks block.
};
using CooperativeRow = std::shared_ptr<CooperativeUnit>;

// The guild hall on the map, and the one holder of everything the client knows of the player's guild. Nothing of it
// is saved but the time of the last quit (in the save) and the read marks of chat and mail (preferences): each login
// fills it again from the server.
class CooperativeBuilding final : public CantMoveBuilding {
public:
    static inline Ref<CooperativeBuilding> instance;
    // The guild is hidden in this release: the hall only says so, and no other page offers a way in.
    static inline bool LOCK = true;
    // Set while the item-request cool-down is shortened by a wonder; reading pItemRequestCD() decides it.
    static inline bool IS_REDUCE_REQUEST_CD_TIME = false;
    // Server seconds of the player's own last quit; 0 for never. Kept in the save.
    static inline uint64_t LAST_QUIT_COOP_TIME = 0;
    // The shade added to a badge's colour for its symbol, and for its background.
    static inline float BADGE_COLOR_ADD1 = 0.47f;
    static inline float BADGE_COLOR_ADD2 = 0.196f;

    static Ref<CooperativeBuilding> Create();

    // --- the state -------------------------------------------------------------------------------------------------
    Ref<Node> pTransform() const { return m_Transform; }
    int pCreateCooNeedCoinNum() const { return m_CreateCooNeedCoinNum; }
    int pOpenNeedLevel() const { return m_OpenNeedLevel; }
    uint32_t pCooCoin() const { return m_CooCoin; }
    void pCooCoin(uint32_t coins) { m_CooCoin = coins; }
    uint64_t pItemRequestLastTime() const { return m_ItemRequestLastTime; }
    void pItemRequestLastTime(uint64_t time) { m_ItemRequestLastTime = time; }
    const CooperativeRow& pMyCooperativeUnit() const { return m_MyCooperativeUnit; }
    const std::vector<CooperativeMail>& pMyCooperativeMail() const { return m_MyCooperativeMail; }
    const std::vector<CooperativeRow>& pFindCooperativeList() const { return m_FindCooperativeList; }
    const CooperativeRow& pGetCooperativeUnit() const { return m_GetCooperativeUnit; }

    bool IsInCooperative() const { return m_MyCooperativeUnit && m_MyCooperativeUnit->m_Id != 0; }
    int GetMyCooRank() const;
    CooperativeMember* GetMyCooMember(uint32_t playerId);
    CooperativeMember* GetMyCooChairmanMember();
    int GetMyCooMemberNumWithMemberRight(int right) const;
    bool DelMyCooMember(uint32_t playerId);
    static int GetCoopMemberMaxNumByRight(int right);

    // --- rights ----------------------------------------------------------------------------------------------------
    static bool CanReplyApplyCoo(int right) { return right == 0; }
    static bool CanEditCooBase(int right) { return right == 0; }
    static bool CanKickoutCoo(int right) { return right == 0 || right == 1; }
    static bool CanForbitOtherJoinMatch(int right) { return right == 0 || right == 1; }
    static bool CanChangeCooMemberRight(int right) { return right == 0 || right == 1; }
    static bool CanDelCooTask(int right) { return right == 0 || right == 1; }
    static bool CanInviteCoo(int right) { return right >= 0 && right <= 2; }
    static bool CanBookCooTask(int right) { return right >= 0 && right <= 2; }

    // --- texts, sprites and colours --------------------------------------------------------------------------------
    static std::string GetCoopTypeString(int type);
    static std::string GetShowMathDataYesOrNoString(bool show);
    static std::string GetCoopLanguageString(int language);
    static std::string GetCoopRightString(int right);
    static std::string GetCoopMailTypeString(int mailType);
    static std::string GetCoopRankCupIcon(int place);
    static std::string GetCoopBadgeSymbolSprite(int symbol);
    static std::string GetCoopBadgeImageSprite(int image);
    static std::string GetCoopBadgeFrameSprite(int frame);
    // Not clamped: a channel may go above 1.
    static Color GetCoopBadgeColor(int colorIndex, float shade);

    // --- guild coins -----------------------------------------------------------------------------------------------
    // False when nothing changed: a grant at the cap, or a payment larger than the balance.
    bool AddCoopCoin(int64_t count);

    // --- membership ------------------------------------------------------------------------------------------------
    // Founding takes its coins only when the server agrees; a refusal or a banned word leaves them and says why.
    void CreateCooperativeUnit(const CooperativeUnit& guild);
    void EditCooperativeUnit(const CooperativeUnit& guild);
    bool CanJoinOrCreateCoopByLastQuit();
    void QuitCooperative();
    void FindCooperative(const std::string& keyword);
    void GetCooperativeInfo(uint32_t guildId);
    bool ApplyCooperativeMail(uint32_t guildId, const std::string& text);
    bool InviteCooperative(uint32_t playerId, const std::string& text);
    // The answers, kicks and right changes say so and do nothing while offline.
    void ReplyApplyCooperativeMail(int mailId, bool agree);
    void ReplyInviteCooperativeMail(int mailId, bool agree);
    bool KickoutCooperativeMail(uint32_t playerId, const std::string& text);
    bool ForbitJoinCooperativeMatchMail(uint32_t playerId);
    bool ChangeCooMemberRightMail(uint32_t playerId, int right, const std::string& text);

    void OnRecvMyCooperative(const wire::G2C_NotifyMyCooperative& notice);
    void OnRecvCreateCooperative(const wire::PacketHead& head, const wire::G2C_CreateCooperative& answer);
    void OnRecvFindCooperative(const wire::G2C_FindCooperative& answer);
    void OnRecvGetCooperativeInfo(const wire::G2C_GetCooperativeInfo& answer);
    void OnRecvNotifyCooMemberChange(const wire::G2C_NotifyCooMemberChange& notice);
    void OnRecvNotifyCooBaseChange(const wire::G2C_NotifyCooBaseChange& notice);
    void OnRecvNotifyPlayerBaseChange(const wire::G2C_NotifyPlayerBaseChange& notice);
    // A sent text held a banned word. Always false, so that the player record shows its tip for every such text.
    bool OnRecvNotifyContainKeyword(int fromMsgId);

    // --- chat and mail ---------------------------------------------------------------------------------------------
    bool CooperativeGetAllMsg();
    CooperativeMessage* GetMyCooMessage(int msgId);
    CooperativeMessage* GetMyCooHelpMsg(uint32_t playerId);
    bool DelMyCooMsg(int msgId);
    int DelMyCooMsg(uint32_t playerId, COOPERATIVE_MSG type);
    bool DelMyCooItemRequestMsg(uint32_t playerId);
    bool DelMyCooHelpMsg(uint32_t playerId);
    int GetUnreadMsgNum() const;
    bool IsNewMsg(const CooperativeMessage& message) const { return message.m_Time > m_ReadCooMsgLastTime; }
    void SetReadMsg(const CooperativeMessage& message);
    void SaveReadMsgLastTime(uint64_t time);
    uint64_t pReadCooMsgLastTime() const { return m_ReadCooMsgLastTime; }
    int GetLastUnreadScrollOffset() const;
    void RefreshUnreadMsgNumUI() const;
    CooperativeMail* GetMyCooMail(int mailId);
    bool DelMyCooMail(int mailId);
    bool HasUnreadMail() const;
    // The mark is the server's time when the player last looked, as the mails carry server times.
    void SaveOpenMailPageLastTime();
    uint64_t pOpenCooMailPageLastTime() const { return m_OpenCooMailPageLastTime; }
    void ShowCooMailTip();
    void HideCooMailTip();
    void OnClickCooMailTipUI();
    bool CooperativeTalk(const std::string& text);
    bool CooperativeItemRequest(int itemId);
    bool CooperativeGiveItem(const CooperativeMessage& request, bool useDiamond);
    int pItemRequestCD() const;
    std::vector<std::shared_ptr<FriendUnitData>> GetMyCoopOthersMemberAsFriendUnit() const;
    std::vector<std::shared_ptr<FriendUnitData>> GetMyCoopOthersMemberAsFriendUnitOnHelp() const;

    void OnRecvMyCooperativeAllMsg(const wire::G2C_NotifyCooAllMsg& notice);
    void OnRecvMyCooperativeTalkMsg(const wire::G2C_NotifyCooTalkMsg& notice);
    void OnRecvMyCooperativeInMsg(const wire::G2C_NotifyCooInMsg& notice);
    void OnRecvMyCooperativeOutMsg(const wire::G2C_NotifyCooOutMsg& notice);
    void OnRecvMyCooperativeEditMsg(const wire::G2C_NotifyCooEditMsg& notice);
    void OnRecvMyCooperativeHelpMsg(const wire::G2C_NotifyCooHelpMsg& notice);
    void OnRecvMyCooperativeDelMsg(const wire::G2C_NotifyCooDelMsg& notice);
    void OnRecvMyCooperativeItemRequestMsg(const wire::G2C_NotifyCooItemRequestMsg& notice);
    void OnRecvMyCooperativeMail(const wire::PacketHead& head, const wire::G2C_NotifyMyCooperativeMail& notice);

    // --- the building ----------------------------------------------------------------------------------------------
    void OnSelect() override;
    void OnDeselect() override { CantMoveBuilding::OnDeselect(); }
    void OnEnterVisitOther() override { CantMoveBuilding::OnEnterVisitOther(); }
    void OnExitVisitOther() override { CantMoveBuilding::OnExitVisitOther(); }
    void OnLoginClear();
    void OnRecvConfigVal() {}

    // --- what open pages hear ---------------------------------------------------------------------------------------
    // A visible main page shows this tab (1 found, 2 edit, 3 own guild, 4 mail, 5 search).
    Signal<int> MainTabWanted;
    // A visible main page that shows this tab shows it again.
    Signal<int> MainTabRefreshWanted;
    // The own guild arrived: a visible main page on tab 1, 4 or 5 goes to the own guild.
    Signal<> OwnGuildArrived;
    // Founding or editing was answered well: a visible main page goes to the own guild.
    Signal<> CreateAnswered;
    // A looked-up guild arrived (pGetCooperativeUnit).
    Signal<> OtherGuildArrived;
    // The mail list changed: a visible main page marks its mail tab and redraws tab 4 when it is shown.
    Signal<> MailChanged;
    // The chat changed as a whole; one message changed (by id); a member's messages need redrawing (by player).
    Signal<> ChatChanged;
    Signal<int> ChatMessageChanged;
    Signal<uint32_t> ChatSenderChanged;
    // The mail tip came up: a visible chat bar shows its mail mark.
    Signal<> NewMailTipShown;
    // For the friends page: a member joined or left (player id), the guild's badge changed, a help request came or
    // went.
    Signal<uint32_t> FriendsJoinCoop;
    Signal<uint32_t> FriendsQuitCoop;
    Signal<> FriendsBaseInfoChange;
    Signal<uint32_t, bool> FriendsHelpChange;

    // Tasks, packets and the week match (tasks/)
    // The player entered a guild, by founding or by the own-guild message: the task list is asked for.
    Signal<> GuildStateArrived;
    // A member left or was kicked out (the player's own id included): that member's tasks go.
    Signal<uint32_t> MemberLeft;
    // The player is in no guild any more, by quitting or being kicked out.
    Signal<> LeftGuild;
    // The player's own bar from the match changed with a member update.
    Signal<> OwnMatchBarChanged;

    // Asks once per guild for the task list, the week's race and both season rankings.
    bool CooperativeGetTaskList();
    bool pWasRecvCooTaskList() const { return m_WasRecvCooTaskList; }
    void OnRecvMyCooperativeTaskList(const wire::G2C_CooTaskList& data);
    void OnRecvMyCooperativeTaskUpdate(const wire::G2C_NotifyCooTaskUpdate& data);
    void OnRecvMyCooperativeTaskPacketUpdate(const wire::G2C_NotifyCooInterseasonalTaskUpdate& data);
    // The own guild's tasks and match while the player is in it; none outside a guild.
    CooperativeTaskData* pMyCooTasks() const;
    // The same also after leaving: the record stays with id 0 and keeps its week.
    CooperativeTaskData* pMyCooTaskRecord() const {
        return m_MyCooperativeUnit ? &m_MyCooperativeUnit->m_TaskData : nullptr;
    }
    // What the HUD's task flag shows: the player's running task first if asked, else the last one taken.
    std::optional<HudGuildTask> GetHudCooTask(bool goingFirst) const;
    int GetMatchStatus() const;
    int GetCurrCooWeekIdx() const;
    bool IsInInterseasonal() const;
    bool IsSeasonMatchFinish() const;
    int GetCooTaskTotalFinishPoint() const;
    int GetMyPrevCooRank() const;
    void GetCoopRankChange(int& prevRank, int& currRank) const;
    bool CanGetWeekReward() const;
    std::string GetSeasonTitle() const;
    int GetPrevSeasonId() const;
    int GetMyTotalCooBuyTaskNum();
    int GetMyCooTaskMaxNumByCooRank() const;
    int GetCanGetChestNum() const;
    // A member who joined after this week's match began waits for the next one.
    bool IsJoinTimeBeforeWeekMatchStart();
    // The HUD's task flag after a task message: the regular or the packet form, with or without the last run.
    void RefreshCooTaskGoingFlag(bool inPacket, bool askLastTask);
    void OnCooMatchFinished(const wire::G2C_CooTaskList& data, int oldStatus);
    void OnCooMatchGaming(int oldStatus);
    void HideCooMatchGoingTipOnceTaken();
    void OnCooMemberLeft(uint32_t playerId);
    Sequence CorUpdateCooTask();
    // End of the tasks block.

private:
    void EmptyMyCooperativeUnit();
    void AfterMemberLeft();
    void SayWhetherTheRightChanged(const CooperativeMember& member);
    void InsertMessage(const CooperativeMessage& message);
    void TakeMemberLook(CooperativeMessage& message);
    void AfterChatChange();

    Ref<Node> m_Transform;
    Ref<Node> m_CooMailTip;
    Vec3 m_CooMailUIOffset{0.17f, 2.26f, 0};
    int m_CreateCooNeedCoinNum = 1000;
    int m_OpenNeedLevel = 18;
    int m_ItemRequestCD = 10800;
    uint64_t m_ItemRequestLastTime = 0;
    uint32_t m_CooCoin = 0;
    CooperativeRow m_MyCooperativeUnit;
    std::vector<CooperativeMail> m_MyCooperativeMail;
    uint64_t m_OpenCooMailPageLastTime = 0;
    uint64_t m_ReadCooMsgLastTime = 0;
    bool m_CreatingCooperative = false;
    // The founding waits for its answer; it is paid for only then.
    int m_CreatingCost = 0;
    bool m_EditingCooperative = false;
    std::optional<CooperativeUnit> m_EditingData;
    bool m_FindingCooperative = false;
    std::string m_LastFindKeyword;
    float m_LastFindTime = -1;
    std::vector<CooperativeRow> m_FindCooperativeList;
    bool m_GetingCooperative = false;
    CooperativeRow m_GetCooperativeUnit;
    float m_ApplyLastTime = 0;
    float m_InviteLastTime = 0;
    float m_TalkLastTime = 0;
    // Right changes asked for and not yet confirmed by the server, by player.
    std::map<uint32_t, int> m_RequestedRights;

public:
    bool m_WasRecvCooTaskList = false;
    bool m_RecvAllMsg = false;
    bool m_UpdatingCooTask = false;
    Ref<UIPageCore> m_PageCoopActive;
    Ref<UIPageCore> m_PageCoopInterseasonal;
    // For tests and the pages: requests waiting for their answers.
    bool pCreatingCooperative() const { return m_CreatingCooperative; }
    bool pEditingCooperative() const { return m_EditingCooperative; }
    bool pFindingCooperative() const { return m_FindingCooperative; }
    bool pGetingCooperative() const { return m_GetingCooperative; }
};

}  // namespace tamwick
