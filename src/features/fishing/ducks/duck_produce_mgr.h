#pragma once

#include <string>

#include "engine/scene/scene_singleton.h"
#include "features/fishing/ducks/duck_produce_config.h"
#include "features/npc/actor/npc_unit.h"
#include "save/trade_records.h"

namespace tamwick {

struct PlayerDataFromLocal;

// The duck trader on the island's shore. Once open he offers two hauls; the player pays coins for one, he holds a
// basket of duck goods until it is taken, then rests before he offers again.
class DuckProduceMgr final : public SceneSingleton<DuckProduceMgr> {
public:
    static constexpr Vec3 m_NCPTipOffset{0, 1.8f, 0};
    static constexpr Vec3 kTraderPos{12.5f, 0, -46.5f};

    static void Init() { instance(); }

    void InitFromData(const PlayerDataFromLocal& data);
    void WriteTo(PlayerDataFromLocal& data) const;
    void OnLevelUp();
    bool CreateGetDuckProduce();
    void OnCollectItems();
    void OnClickTipUI();
    void RefreshHeadTip();
    void RefreshFishingBuildingTip();
    void OnEnterFishHunter();
    void OnExitFishHunter();

    EDuckMarketState pNPCState() const { return m_NPCState; }
    int pOptionId() const { return m_OptionId; }
    void pOptionId(int option) { m_OptionId = option; }
    const DuckBasket& pItmes() const { return m_Itmes; }
    uint64_t pBusyBeginTime() const { return m_BusyBeginTime; }
    float pRemainBusyTime() const { return m_RemainBusyTime; }
    Ref<Node> pNpc() const { return m_Npc ? m_Npc->m_NPC : nullptr; }
    Ref<Node> pHeadTip() const { return m_NPCTip; }
    // The coins that option costs now.
    int GetPrice(int option) const;
    // The level at which he opens: that of the down he trades in.
    static int UnlockLevel();
    // For the state of a driven game.
    std::string StateName() const;

private:
    void InitData();
    void CreateNpc();
    void InitNPC() { CreateNpc(); }
    void StartRestTimer();
    Sequence CorMarketerTimeUpdate();
    void SetTrigger(std::string_view trigger) const;

    EDuckMarketState m_NPCState = EDuckMarketState::Lock;
    int m_OptionId = 1;
    DuckBasket m_Itmes{};
    uint64_t m_BusyBeginTime = 0;
    float m_NextBuyTiByClient = 0;
    float m_RemainBusyTime = 0;
    NPCPtr m_Npc;
    Ref<Node> m_NPCTip;
    SequenceHandle m_CorMarketerTime;
};

}  // namespace tamwick
