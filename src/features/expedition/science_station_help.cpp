// Friends' help with expeditions: the moorage that buys the help boat, the help a friend gives to the own boat's
// voyage, the thanks for it and the faces of the helpers.
#include "engine/base/log.h"
#include "engine/scene/templates.h"
#include "engine/world/collider.h"
#include "engine/world/renderer.h"
#include "engine/world/sprite_renderer.h"
#include "features/expedition/expedition_config.h"
#include "features/expedition/pages/award_pages.h"
#include "features/expedition/pages/finish_now_page.h"
#include "features/expedition/pages/island_flag.h"
#include "features/expedition/science_station_building.h"
#include "features/hud/tips/world_tips.h"
#include "features/social/friends/friend_page.h"
#include "foundation/game_config.h"
#include "foundation/game_text.h"
#include "foundation/ids.h"
#include "fx/audio/game_sounds.h"
#include "fx/audio/sound_names.h"
#include "fx/effects/particle_play.h"
#include "net/net_code_mgr.h"
#include "player/player_mgr.h"
#include "protocol/records/social.h"
#include "town/areas/area_unlock_page.h"
#include "town/building/building_config.h"
#include "ui/events/collider_click.h"
#include "ui/sprites.h"
#include "ui/tips/float_tips.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

// The two head positions are local to the node that carries the icon, the station or the island,
// while kBalloonOffset is added to the station's world position.
const Vec3 kStationHeadPos{0, 5.17f, 0};
const Vec3 kIslandHeadPos{0, 4.5f, 0};
const Vec3 kBalloonOffset{0, 0, -1.3f};
constexpr int kBalloonOrder = 30000;
constexpr float kBalloonTime = 5;
constexpr uint32_t kExpeditionHelpBit = 0x40;

}  // namespace

// The request ends by itself: OnHelpPatch stores the helper's id, and from then on this returns 0
// even though m_IsSendHelp stays set. A helper id of 0 stands for "nobody yet".
uint32_t ScienceStationBuilding::GetHelpFlags() const {
    const ExpeditionUnit* exp = m_ExpeditionData.get();
    if (!exp) return 0;
    const bool wanted = exp->m_Boat.State() == ExpeditionState::OUT && exp->m_IsSendHelp && exp->m_HelperPlayerId == 0;
    return wanted ? kExpeditionHelpBit : 0;
}

// The help boat

void ScienceStationBuilding::RefreshHelpBoatRes(bool fromLoad) { RefreshBoatRes(m_HelpSide, fromLoad); }

void ScienceStationBuilding::OnClickHelpBoat() {
    if (!m_ExpeditionData) return;
    ExpeditionBoat& boat = m_ExpeditionData->m_HelpBoat;
    switch (boat.State()) {
        case ExpeditionState::BACK: UIPCollectExpeditionAward::ShowWithData(boat, true); break;
        case ExpeditionState::HOME:
            // The friends page, on its first tab; from the sea, once back in town.
            if (GameConfig::m_IsOnScience) {
                // The page has to wait for the camera, so it is handed over as the finish action
                // of the way home instead of being opened at once.
                IslandsToHome({Forever, [] { UIPFriend::AnimationShowAndToTag(1); }});
            } else {
                UIPFriend::AnimationShowAndToTag(1);
            }
            break;
        case ExpeditionState::OUT:
            // While the page is still open, further taps do nothing, so there is one finish-now
            // page per boat.
            if (!m_PageHelpExpFinishNow) m_PageHelpExpFinishNow = UIPExpeditionFinishNow::ShowWithData(boat, true);
            break;
        // This is where NONE ends up, the state before the moorage is bought;
        // ShowMoorageBuildLockPage is what moves it on to HOME.
        default: ShowMoorageBuildLockPage(); break;
    }
}

// The moorage

void ScienceStationBuilding::ShowMoorageBuildTip() {
    // Repeated calls keep the tip that stands; HideMoorageBuildTip must drop it before a new one
    // can be made.
    if (m_MoorageTip) return;
    m_MoorageTip = GameConfig::CreateCommonTip(m_Transform, "tip25", m_MoorageTipOffset,
                                               {this, &ScienceStationBuilding::OnClickMoorageBuildTipUI}, 0, true);
    // A tip made during a visit is kept but inactive, since m_Transform is the player's own
    // station.
    if (m_MoorageTip && GameConfig::m_IsVisitingOther) m_MoorageTip->SetActive(false);
}

void ScienceStationBuilding::HideMoorageBuildTip() { DestroyAndForget(m_MoorageTip); }

void ScienceStationBuilding::ShowMoorageBuildLockPage() {
    // The level 1 row of the moorage supplies both the needed level and the price; without that
    // row no page opens.
    const BuildingConfigUnit* moorage = BuildingConfigMgr::GetBuildingConfigUnit(BuildingId::Moorage, 1);
    if (!moorage) return;
    UIPAreaUnlock::ShowWithData(moorage->m_Level_Need, moorage->m_ItemNeedList,
                                {this,
                                 [this](bool) {
                                     // The callback runs later, when the page is confirmed, and
                                     // the record may have been dropped by then. It is therefore
                                     // looked up again here and no reference to the boat is
                                     // captured outside.
                                     if (!m_ExpeditionData) return;
                                     ExpeditionBoat& boat = m_ExpeditionData->m_HelpBoat;
                                     // Only a boat that was never bought may become HOME. Without
                                     // this check a second confirmation would bring a boat that is
                                     // OUT or BACK to HOME and lose its voyage.
                                     if (boat.State() != ExpeditionState::NONE) return;
                                     boat.State(ExpeditionState::HOME);
                                     RefreshHelpBoatRes(false);
                                     ParticlePlay::Add(m_Transform->Position() + kBalloonOffset, "balloon",
                                                       SortingLayer::Building, kBalloonOrder)
                                         ->PlayAndDestroy(kBalloonTime);
                                     GameConfig::PlayGameSound(GameConfig::GetAreaUnlockCompleteCheckSound());
                                 }},
                                GameConfig::GetString("Exp.Help.Tip3"), GameConfig::GetString("Exp.Help.UnlockBtn"));
}

// Help received

void ScienceStationBuilding::OnHelpPatch(const wire::HelpPatchUnit& patch) {
    ExpeditionUnit* exp = m_ExpeditionData.get();
    if (!exp) return;
    ExpeditionBoat& boat = exp->m_Boat;
    // BACK counts too: the voyage is over but its award is not yet collected, so help can still
    // raise the points.
    if (boat.State() != ExpeditionState::OUT && boat.State() != ExpeditionState::BACK) return;
    // The serial ties the help to the present voyage, so a late patch for an earlier one is
    // dropped. The first helper wins; a repeated patch finds the id set and can't add the points
    // twice.
    if (patch.m_ExpBoatSerialId != boat.m_SerialId || exp->m_HelperPlayerId != 0) return;

    exp->m_HelperPlayerId = patch.m_FromPlayerId;
    exp->m_HelperHeadIcon = patch.m_FromHeadResIcon;
    exp->m_HelperPlayerName = patch.m_FromVillageName;
    // Marks the thanks as still owed, which is what lets TrySendThankMail go ahead for this
    // helper.
    exp->m_CollectHelp = false;

    // An island that has left with its time over can take no more points, and gives no finish award.
    const IslandPtr island = GetIslandBySerialId(boat.m_IslandSerialId);
    if (island && island->m_Config) {
        const ExpeditionIslandConfig& row = *island->m_Config;
        const int old = island->m_CurrExpPoint;
        // The points stop at the island's m_HP. With m_HP 100, 90 points and a help of 25, now is
        // 100 and not 115; with 50 points it is 75 and the island stays unfilled.
        const int now = std::min(row.m_HP, old + row.m_HelpExpeditionAtk);
        island->m_CurrExpPoint = now;
        if (!boat.m_IsPointFull) {
            // True only when this very help crosses the limit: 90 to 100 of 100 counts, but an
            // island already at 100 before the help does not.
            boat.m_IsPointFull = old < row.m_HP && now >= row.m_HP;
            // A boat that is already BACK gets the finish award here; one still OUT only carries
            // m_IsPointFull on.
            if (boat.State() == ExpeditionState::BACK && boat.m_IsPointFull) {
                boat.m_AwardBig = ExpeditionIslandConfigMgr::CalIslandFinishAward(row);
            }
        }
        SetFlagProgress(*island);
    } else {
        Log::Info("expeditions: help for voyage {} came after its island left", boat.m_SerialId);
    }
    // Stands outside the island branch on purpose: the helper is shown over the station even when
    // the island has left.
    ShowHelpMeHeadIcon();
}

bool ScienceStationBuilding::TrySendThankMail() {
    ExpeditionUnit* exp = m_ExpeditionData.get();
    // Returns true only for the call that settles the thanks. No record, no helper or thanks
    // already settled all give false, so callers may try freely.
    if (!exp || exp->m_HelperPlayerId == 0 || exp->m_CollectHelp) return false;
    const std::string name = FriendOrStoredName(exp->m_HelperPlayerId, exp->m_HelperPlayerName);
    if (GameConfig::CheckIfOnline(true)) {
        NetCodeMgr::instance().BeginUploadExpeditionThankHelper(exp->m_HelperPlayerId);
        UISystem::pFloatTips().Show(GameConfig::GetString("Common.T51") + name);
    } else {
        UISystem::pFloatTips().Show(GameConfig::GetString("Common.T141", name));
    }
    HideHelpMeHeadIcon();
    // Set before the upload is scheduled, so that the saved data includes it and the same helper
    // is not thanked again after a reload.
    exp->m_CollectHelp = true;
    NetCodeMgr::instance().BeginUploadGameDataDelay(0.5f);
    return true;
}

Ref<Node> ScienceStationBuilding::MakeHeadIcon(const Ref<Node>& parent, Vec3 localPos, int headIcon, Action onClick) {
    const Ref<Node> icon = Templates::Instantiate("tree_help", parent);
    icon->SetName("exp_help");
    icon->SetLocalPosition(localPos);
    if (const Ref<SpriteRenderer> sprite = icon->GetInChildren<SpriteRenderer>()) {
        sprite->SetSprite(GameConfig::GetPlayerHeadIconSprite(headIcon));
    }
    // With an action the icon takes taps itself. Without one its box collider is switched off, so
    // that the icon doesn't catch taps meant for what lies behind it.
    if (onClick) {
        icon->GetOrAdd<Collider3DOnClick>()->onClick = std::move(onClick);
    } else if (const Ref<BoxCollider> box = icon->Get<BoxCollider>()) {
        box->SetEnabled(false);
    }
    return icon;
}

void ScienceStationBuilding::ShowHelpMeHeadIcon() {
    ExpeditionUnit* exp = m_ExpeditionData.get();
    if (!exp) return;
    // The two icons are guarded separately, so a later call can add the island's icon when only
    // the station's exists. Neither the helper id nor m_CollectHelp is checked here; the caller
    // must know that a helper is waiting for thanks.
    if (!m_HelpMeHeadIcon) {
        m_HelpMeHeadIcon = MakeHeadIcon(m_Transform, kStationHeadPos, exp->m_HelperHeadIcon,
                                        {this, &ScienceStationBuilding::OnSelect});
    }
    if (exp->m_Boat.m_IslandId < 1 || m_HelpMeHeadIconOnIsland) return;
    const IslandPtr island = GetIslandBySerialId(exp->m_Boat.m_IslandSerialId);
    // The island may have left or have no scene node yet; the station's icon then stands alone.
    if (!island || !island->m_IslandTransform) return;
    // The icon's action holds the island weakly, so it doesn't keep a departed island alive, and a
    // tap after that does nothing.
    const std::weak_ptr<Island> weak = island;
    m_HelpMeHeadIconOnIsland = MakeHeadIcon(island->m_IslandTransform, kIslandHeadPos, exp->m_HelperHeadIcon,
                                            {this, [this, weak] {
                                                 if (const IslandPtr tapped = weak.lock()) OnClickIsland(tapped);
                                             }});
    if (GameConfig::m_IsVisitingOther) HideSomethingOnEnterVisit();
}

// Both references are cleared along with their nodes, otherwise the guards in ShowHelpMeHeadIcon
// would block the icons of the next helper.
void ScienceStationBuilding::HideHelpMeHeadIcon() {
    DestroyAndForget(m_HelpMeHeadIcon);
    DestroyAndForget(m_HelpMeHeadIconOnIsland);
}

// During a visit

void ScienceStationBuilding::ShowHelpFlag() {
    if (!m_OtherHelpTip) m_OtherHelpTip = GameConfig::CreateCommonTip(m_Transform, "tip10", m_OtherHelpTipOffset);
}

void ScienceStationBuilding::HideHelpFlag() { DestroyAndForget(m_OtherHelpTip); }

void ScienceStationBuilding::HideHelpOtherHeadIcon() { DestroyAndForget(m_HelpOtherHeadIcon); }

void ScienceStationBuilding::DestroyOtherBoatAndHelpBoat() {}

}  // namespace tamwick
