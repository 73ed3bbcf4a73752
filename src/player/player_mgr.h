#pragma once

#include <array>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/singleton.h"
#include "foundation/item_unit.h"
#include "player/client_settings.h"
#include "save/progress_records.h"

namespace tamwick {

struct ExpLvlConfigUnit;
struct PlayerDataFromLocal;

// An item that a guild member gave the player.
struct CooGiveItem {
    int m_FromHeadIcon = 0;
    int m_FromLvl = 0;
    std::string m_FromVillageName;
    int m_ItemId = 0;
    int m_ItemNum = 0;
};

// The player's profile: identity, level, currencies, settings and the counters behind achievements.
// What follows from a change in the layers above is connected to its signals in app/wiring.
class PlayerMgr : public Singleton<PlayerMgr>, public ClientSettings {
public:
    // At start-up, after the save's head was read: the language and the other preferences.
    void InitPlayerData();
    // Stores the id and the account name as preferences. The password stays in the save alone.
    void SavePlayerData() const;
    // The profile from the save, when the town is rebuilt, and back into it.
    void InitByDataNew(const PlayerDataFromLocal& data);
    void WriteTo(PlayerDataFromLocal& data) const;
    // At a run's first login, with the save's word. A new player gets the defaults, but keeps the language.
    void OnRecvClientSettings(uint64_t settings);

    Signal<> ProfileRestored;
    Signal<bool /*music*/, bool /*sound*/> AudioSwitched;

    // Identity
    uint32_t pPlayerId = 0;  // 0 until the server has given one
    std::string pPlayerName;
    std::string pGuestPwd;  // never log it
    std::string pInviteCode;
    std::string pReconnectKey;
    uint32_t pOtherPlayerIdToCopy = 0;
    std::vector<uint32_t> pRandomNumList;

    // The linked account
    uint32_t pQZOpenId = 0;
    std::string pQZName;
    uint32_t m_OauthedQZOpenId = 0;  // from the browser, waiting to be sent
    uint32_t CONNECT_ACCOUNT_UI_BLOCK_ID = 0;
    static inline bool WAITING_RECONNECT_RES = false;
    static inline bool WAITING_CONNECT_RES = false;

    // Profile
    int pHeadIconRes = 0;
    uint32_t pHeartNum = 0;
    int pAreaUnlockNum = 0;
    uint32_t pLikeNum = 0;
    uint32_t pSysFriendLikeNum = 0;
    bool pIsLikeSysFriend = false;
    bool pIsNewbiePlayer = false;          // until the town has been named
    bool pIsNewbiePlayerForBegin = false;  // as it was at start-up
    // Set when the daily sign-in is confirmed; the next idle moment with a beast to act on shows where it is.
    bool m_IfFirstShowBeast = false;
    int pFinishGuideByBoatOrder = 0;
    bool pIfHaveShowProductArrow = false;
    std::string pStrMarketerBuyItemInfo;
    std::string pStrBeastBuildingXYInfo;
    // Seconds since start-up at the last "online" event; -1 until the town is entered.
    float pLastTimeGetOnlineTime = -1;
    static constexpr bool pIsOpenAllItem = false;
    static constexpr bool pIsOpenAllBuilding = false;
    static constexpr int pPopulation = 0;

    const std::string& pVillageName() const { return m_VillageName; }
    void pVillageName(std::string name);
    Signal<const std::string&> VillageNameChanged;

    // Currencies. A negative amount spends; spending more than there is changes nothing and gives false.
    uint32_t pCoin() const { return m_Coin; }
    uint32_t pDiamond() const { return m_Diamond; }
    bool AddCoin(int coin, bool refreshUI);
    bool AddDiamond(int diamond, bool refreshUI);
    Signal<uint32_t /*balance*/, bool /*refreshUI*/> CoinChanged;
    Signal<uint32_t /*balance*/, bool /*refreshUI*/> DiamondChanged;

    // Level and total experience. One gain may pass several stages and levels, but raises LevelledUp once.
    uint32_t pLvl() const { return m_Lvl; }
    uint32_t pExp() const { return m_Exp; }
    void AddExp(uint32_t exp);
    Signal<int /*stageIdx*/, ItemIDAndNumUnit /*reward*/> StageReached;
    Signal<bool /*levelRose*/> ExpChanged;
    Signal<> LevelledUp;

    // Counters, at most one of each type. Only a rise through AddRecordsCnt has achievements look again.
    const std::vector<RecordsDataUnit>& pRecordsDataUnitList() const { return m_RecordsDataUnitList; }
    void AddRecordsCnt(ERecordsType type, int add);
    void AddTimeRecordsCnt(ERecordsType type, int add) const { TimedRecordAdded.Raise(type, add); }
    // The counters for goods collected from a building of that table id and kind.
    void AddRecordsCntByCollectItem(int buildingId, EBuildingConfigType kind, int itemId, int itemNum);
    RecordsDataUnit SetRecords(ERecordsType type, int value);
    // For use on the spot; null when there is no such counter yet.
    const RecordsDataUnit* GetRecordsUnit(ERecordsType type) const;
    int GetRecordsValue(ERecordsType type) const;
    int GetRecordsValueByAchiId(int achievementId) const;
    void InitAllRecordsFromData(const PlayerDataFromLocal& data);
    Signal<ERecordsType, int /*value*/> RecordRose;
    Signal<ERecordsType, int /*add*/> TimedRecordAdded;
    Signal<> RecordsRestored;

    // Head icons that are still marked as new.
    const std::vector<int>& GetNewHeadIconIdList() const { return m_NewHeadIconIds; }
    void SaveNewHeadIconIdList(bool ifAdd, int itemId);
    bool IfShowHeadIconId(int itemId) const;

    // Guild gifts wait until the town has been entered.
    void OnRecvNotifyCooGiveItem(CooGiveItem gift);
    void ShowAndClearCooGiveItemCache();
    Signal<const CooGiveItem&> CooItemGiven;

    // The server found a banned word in the message of that id.
    void OnRecvNotifyContainKeyword(int fromMsgId) const { KeywordRefused.Raise(fromMsgId); }
    Signal<int> KeywordRefused;

    // Starts the first session. It goes the same way when a developer asks for it.
    void BeginNewbieGuide(bool /*fromTest*/ = false) const { NewbieGuideBegun.Raise(); }
    Signal<> NewbieGuideBegun;

    // Wonder slots: slot number n is index n - 1. Those that no save gives are locked.
    static constexpr int MIRACLE_SLOT_COUNT = 5;
    std::array<MiracleSlotUnit, MIRACLE_SLOT_COUNT> m_MiracleArry = LockedMiracleSlots();
    static std::array<MiracleSlotUnit, MIRACLE_SLOT_COUNT> LockedMiracleSlots();
    int ReturnMiracleEmptyCount() const;

    // Technologies, one record per id in the order they were first asked for. The records do not move.
    std::deque<TechUnit> m_TechList;
    // The record of a technology, made at its first level when there is none yet: so it reaches the save as soon as
    // anything asks. A technology without a first level gets a blank record that is not kept.
    TechUnit& GetTechUnit(int techId);
    // The shelves that the technologies add to a workshop of that table id.
    int GetTechAddStorageEffectLvlNumByBuildingId(int buildingConfigId) const;
    void ClearTechList() { m_TechList.clear(); }
    void OnRecvNotifyTechListNew(const PlayerDataFromLocal& data);
    void WriteTechTo(PlayerDataFromLocal& data) const;
    // The technology tables live above this layer and are handed in by the wiring.
    struct TechTable {
        // A record at the first level; none when the technology has no first level.
        std::function<std::optional<TechUnit>(int techId)> newTechUnit;
        // The shelves that this record adds to a workshop of that table id; none when it is not that workshop's
        // technology or has no storage effect.
        std::function<std::optional<int>(const TechUnit&, int buildingConfigId)> storageShelves;
    };
    static inline TechTable TechLookups;

    void OnBeforeCopyOtherPlayer(uint32_t otherPlayerId);
    Signal<> CopyingOtherPlayer;

private:
    ELangType ChooseStartLanguage();
    void Gain(uint32_t exp);
    // Adds what fits into the level and returns the rest.
    uint32_t AddExpWithin(const ExpLvlConfigUnit& level, uint32_t exp);

    std::string m_VillageName;
    uint32_t m_Lvl = 1;
    uint32_t m_Exp = 0;
    uint32_t m_WaitingExp = 0;
    bool m_IsAddingExp = false;
    uint32_t m_Coin = 0;
    uint32_t m_Diamond = 0;
    std::vector<RecordsDataUnit> m_RecordsDataUnitList;
    std::vector<int> m_NewHeadIconIds;
    std::vector<CooGiveItem> m_NotifyCooGiveItemCache;
};

}  // namespace tamwick
