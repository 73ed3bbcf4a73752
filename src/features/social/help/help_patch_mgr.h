#pragma once

#include <vector>

#include "engine/core/singleton.h"
#include "protocol/records/social.h"
#include "save/social_records.h"

namespace tamwick {

struct PlayerDataFromLocal;

// The help that friends gave the player's town while visiting it: a train seat filled, a boat box loaded, a fruit
// tree sped up, the voyage helped. The server delivers each until the save holds it; each is acknowledged at once,
// kept until the town stands, then applied to its feature and forgotten.
class HelpPatchMgr final : public Singleton<HelpPatchMgr> {
public:
    void OnRecvNotifyHelpPatch(const wire::G2C_NotifyHelpPatch& notice);
    // From empty; replays what arrived before.
    void InitHelpPatchFromData(const PlayerDataFromLocal& data);
    // Applies every pending patch once the town stands, and asks for an upload.
    void HelpPatch();
    void WriteTo(PlayerDataFromLocal& data) const;
    void OnLoginClear();

    const std::vector<wire::HelpPatchUnit>& pHelpPatchList() const { return m_HelpPatchList; }
    int pCurrHelpPatchSerialId() const { return m_CurrHelpPatchSerialId; }

private:
    static void ApplyToTrain(const wire::HelpPatchUnit& patch);
    static void ApplyToBoat(const wire::HelpPatchUnit& patch);
    static void ApplyToTree(const wire::HelpPatchUnit& patch);

    bool m_IsInitHelpPatchFromData = false;
    int m_CurrHelpPatchSerialId = 0;
    std::vector<wire::HelpPatchUnit> m_HelpPatchList;
    std::vector<wire::G2C_NotifyHelpPatch> m_RecvHelpPatchDataCache;
};

}  // namespace tamwick
