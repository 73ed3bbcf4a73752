// BlockArea: the work of clearing it, from the payment to the last tap.

#include "engine/anim/animator.h"
#include "engine/base/time.h"
#include "engine/scene/templates.h"
#include "engine/tween/tween.h"
#include "features/hud/dialogs/confirm_dialog.h"
#include "features/hud/tips/world_tips.h"
#include "features/hud/uip_main_game_menu.h"
#include "features/npc/actor/path_key_animation.h"
#include "foundation/game_config.h"
#include "foundation/game_constants.h"
#include "foundation/speedup_config.h"
#include "fx/effects/fade_game_object.h"
#include "fx/effects/particle_play.h"
#include "net/net_code_mgr.h"
#include "player/player_mgr.h"
#include "town/areas/area_config.h"
#include "town/areas/block_area.h"
#include "town/areas/broken_bridge.h"
#include "town/building/work_labels.h"
#include "town/building_mgr.h"
#include "town/town_helpers.h"
#include "ui/ui.h"
#include "ui/widgets/labels.h"

namespace tamwick {
namespace {

constexpr Vec3 kSiteOffset{0, 0.01f, 0};
constexpr Vec3 kLabelOffset{0, 2, 0};
constexpr Vec3 kSparkleOffset{0, 1.2f, 0};
constexpr Vec3 kCelebrationOffset{0, 1, 0};
constexpr float kFadeTime = 2;
constexpr float kCelebrationTime = 5;
constexpr float kUploadDelay = 1;

// Children of the work site.
constexpr int kUnclearedChild = 2;
constexpr int kCarrierChild = 3;

// Without a row the time is 0, and the work is finished as soon as it is checked.
int UnlockTimeOf(int unlockNum) {
    const AreaUnlockConfigUnit* row = AreaUnlockConfigMgr::GetConfigUnit(unlockNum);
    return row ? row->m_UnlockTime : 0;
}

// Each worker has an animator of their own.
void PoseWorkers(const Ref<Node>& site, bool finished) {
    for (const Ref<Animator>& worker : site->GetAllInChildren<Animator>())
        worker->SetTrigger(finished ? "bai" : "work");
}

// Expects a work site from SetBuildingModel, as it reaches for its children by index. The carrier
// loses both its path and its running tweens, or it would walk on among workers who have finished.
void ShowFinishedLook(const Ref<Node>& site) {
    PoseWorkers(site, /*finished=*/true);
    site->Child(kUnclearedChild)->SetActive(false);
    const Ref<Node> carrier = site->Child(kCarrierChild);
    if (const auto path = carrier->Get<WaypointPath>()) path->DestroyNow();
    Tween::KillAll(*carrier);
}

}  // namespace

void BlockArea::Rebuild(bool usedDiamond) {
    // The number must be set before BeginWork, which looks up the length of the work by it. With 3
    // areas opened before, both the count and this area get 4.
    m_UnlockNum = ++PlayerMgr::instance().pAreaUnlockNum;
    // The begin is kept on two clocks: the game timestamp is what gets saved, and the client
    // seconds given to BeginWork drive the progress.
    m_Building->pBeginBuildTime = GameConfig::GetGameTimestamp();
    BeginWork(Time::SinceStartup());
    NetCodeMgr::instance().BeginUploadUnlockBlockArea(m_Building->pId, usedDiamond);
    GameConfig::PlayGameSound(GameConfig::GetAreaUnlockHammerSound());
}

// Restores one of three states: untouched land, work under way, or work that ended while nobody
// looked. For work of 600 seconds begun at 1000, a load at 1500 resumes with 100 seconds left, and
// one at 1600 finds it finished.
void BlockArea::InitWithData(const BuildingUnitData& data) {
    m_Building->pBeginBuildTime = data.m_BeginBuildTime;
    m_UnlockNum = data.m_UnlockBlockNum;
    if (m_UnlockNum <= 0) return;
    if (GameConfig::GetGameTimestamp() < data.m_BeginBuildTime + UnlockTimeOf(m_UnlockNum)) {
        return BeginWork(NetCodeMgr::instance().GetClientTimeByServer(data.m_BeginBuildTime));
    }
    // Must be false before OnReBuildFinish, which offers the tip for the last tap only then. The
    // model comes before it too, since the finished look is applied to the work site.
    m_RebuildCompleteCheck = false;
    SetBuildingModel();
    OnReBuildFinish();
}

void BlockArea::WriteTo(BuildingUnitData& data) const {
    data.m_UnlockBlockNum = static_cast<int16_t>(m_UnlockNum);
    // Untouched land writes true as well. InitWithData goes by the number and the begin time, not
    // by this flag.
    data.m_IsBuildComplete = m_RebuildCompleteCheck;
}

// The begin may lie in the past, as it does after a load. Work of 600 seconds begun 500 seconds
// ago starts with 100 remaining.
void BlockArea::BeginWork(float beginTime) {
    m_Rebuilding = true;
    m_RebuildFinish = false;
    m_RebuildCompleteCheck = false;
    m_RebuildBeginTime = beginTime;
    m_RebuildTime = static_cast<float>(UnlockTimeOf(m_UnlockNum));
    // Set here already, so that FinishNowPrice has a value before the first update.
    m_BuildingTimeRemain = Math::CeilToInt(beginTime + m_RebuildTime - Time::SinceStartup());
    if (!m_ReBuildTimeLabel) m_ReBuildTimeLabel = WorkLabels::CreateTimeLabel(NodeRef(), kLabelOffset);
    HideCanUnlockMark();
    DestroyAnimal();  // or a sparrow would stay in the air where its perch was
    SetBuildingModel();
    Start(CorRebuildUpdate());
}

// Puts the work site in the place of the area's own model. What was tied to the old model is tied
// to the new one: the click target, the renderers and whether it is shown.
void BlockArea::SetBuildingModel() {
    m_Building->pBuildingGO()->Destroy();
    const Ref<Node> site = Templates::Instantiate("weijiesuocao_build", NodeRef());
    site->SetLocalPosition(kSiteOffset);
    m_Building->pBuildingGO(site);
    m_Building->AddClickTarget(site);
    m_Building->OnBuildingGORenderersChange();
    PoseWorkers(site, /*finished=*/false);
    site->SetActive(m_Building->pVisible());
}

void BlockArea::OnBuildingShow() {
    // Only an area that is paid for has a work site with workers to pose.
    if (!m_RebuildCompleteCheck) PoseWorkers(m_Building->pBuildingGO(), m_RebuildFinish);
    ShowAnimals(true);
}

Sequence BlockArea::CorRebuildUpdate() {
    while (true) {
        co_await EndOfFrame{};
        const float worked = Time::SinceStartup() - m_RebuildBeginTime;
        // Leaving before the division matters, since RebuildNow sets the time to 0. That is also
        // how finishing at once gets to OnReBuildFinish, at the end of the next frame.
        if (worked >= m_RebuildTime) break;
        // With 150 of 600 seconds worked, 450 remain and the progress is 0.25.
        OnRebuildUpdate(m_RebuildTime - worked, worked / m_RebuildTime);
    }
    OnReBuildFinish();
}

void BlockArea::OnRebuildUpdate(float timeRemain, float progress) {
    // Rounded up, so the last fraction of a second still counts and is priced as a whole one.
    m_BuildingTimeRemain = Math::CeilToInt(timeRemain);
    WorkLabels::Update(m_ReBuildTimeLabel, m_SpeedUpUI, node().Position(), m_BuildingTimeRemain, progress);
    // The sparkle is made by the first update and then kept until StopSparkle.
    if (m_ParticlePlay) return;
    m_ParticlePlay = ParticlePlay::Add(m_Building->pBuildingGO(), "Star2", kSparkleOffset, SortingLayer::Building,
                                       m_Building->GetSortingOrder());
}

// Reached from the running work and straight from a load, so the label, the dialog and the sparkle
// may not exist.
void BlockArea::OnReBuildFinish() {
    m_RebuildFinish = true;
    if (!m_RebuildCompleteCheck && !m_ReBuildCompleteCheckTip) {
        m_ReBuildCompleteCheckTip = GameConfig::CreateCommonTip(NodeRef(), "tip1", kLabelOffset,
                                                                {this, &BlockArea::OnClickReBuildCompleteCheck});
    }
    DestroyTimeLabel();
    // An open question about speeding up is closed, as there is nothing left to pay for. The
    // member is emptied first, so it no longer refers to a page on its way out.
    const Ref<UIPageCore> question = std::exchange(m_ConfirmPageBuild, {});
    if (question && question->pVisible()) question->AnimationHide();
    DestroyAndForget(m_SpeedUpUI);
    HideCanUnlockMark();
    StopSparkle();
    ShowFinishedLook(m_Building->pBuildingGO());
}

void BlockArea::DestroyTimeLabel() {
    if (m_ReBuildTimeLabel) std::exchange(m_ReBuildTimeLabel, {})->node().Destroy();
}

void BlockArea::StopSparkle() {
    if (m_ParticlePlay) std::exchange(m_ParticlePlay, {})->DoDestroy();
}

// Finishing at once

void BlockArea::ShowSpeedUpUI() {
    // Each tap during the work makes the button anew, so the previous one has to go first.
    DestroyAndForget(m_SpeedUpUI);
    m_SpeedUpUI = WorkLabels::CreateSpeedUpUI(m_Building, m_ReBuildTimeLabel, {this, &BlockArea::OnClickSpeedUp});
    GameConfig::PlayGameSound(GameConfig::GetAreaUnlockHammerSound());
}

void BlockArea::OnDeselect() { WorkLabels::HideSpeedUpUI(m_SpeedUpUI); }

// Follows the seconds left at the last update, so it falls as the work goes on.
int BlockArea::FinishNowPrice() const { return SpeedupConfigMgr::GetDiamondNumByTime(m_BuildingTimeRemain); }

void BlockArea::OnClickSpeedUp() {
    DestroyAndForget(m_SpeedUpUI);
    // With too few diamonds the tap ends here, with the button gone and no question asked.
    if (std::cmp_less(PlayerMgr::instance().pDiamond(), FinishNowPrice())) return;
    if (!UIPConfirmDialog::IsWanted()) return OnAskSpeedBuild();
    m_ConfirmPageBuild = UIPConfirmDialog::ShowWithSpeedUp(FinishNowPrice(), {this, &BlockArea::OnAskSpeedBuild});
}

void BlockArea::OnAskSpeedBuild() {
    m_ConfirmPageBuild = {};
    // Worked out again at the moment of consent, so time spent in the dialog counts: the price can
    // be lower than the one shown there.
    const int price = FinishNowPrice();
    Hud().PlayDiamondIconBreath(0, -price);
    RebuildNow(price, m_BuildingTimeRemain);
}

void BlockArea::RebuildNow(int diamond, int calDiamondTime) {
    // Only the begin time is saved, so it moves back by the whole of the work.
    uint64_t& begun = m_Building->pBeginBuildTime;
    // The value is unsigned, so no more is taken off than it holds: with 600 seconds of work,
    // 10000 becomes 9400, but 200 becomes 0 instead of wrapping round. A later load then finds the
    // work finished.
    begun -= std::min<uint64_t>(begun, UnlockTimeOf(m_UnlockNum));
    // The waiting sequence sees this at its next check and finishes the work.
    m_RebuildTime = 0;
    DestroyTimeLabel();
    NetCodeMgr::instance().BeginUploadBuildFinishNow(m_Building->pId, diamond, calDiamondTime);
    GameConfig::PlayGameSound(GameConfig::GetSpeedUpSound());
}

// The last tap

void BlockArea::ReBuildCompleteCheck() {
    // Both the tip and a tap on the area lead here. The first call sets the flag and any later one
    // returns, so the building is deleted and the opening recorded once.
    if (std::exchange(m_RebuildCompleteCheck, true)) return;
    NetCodeMgr::instance().BeginUploadBuildComplete(m_Building->pId);
    // Celebrate needs the building's model and position, and the bridge is handed the area itself,
    // so both come before the deletion.
    Celebrate();
    if (BrokenBridge::instance) BrokenBridge::instance->OnBlockAreaUnlock(*this);
    BuildingMgr::instance().DeleteBuilding(m_Building);
    // After the deletion, so that the neighbours no longer find a locked area on these tiles and
    // can get their marks.
    BuildingMgr::instance().RefreshAllUnlockAreaFlag();
    PlayerMgr::instance().AddRecordsCnt(ERecordsType::UnlockAreaCount, 1);
    NetCodeMgr::instance().BeginUploadGameDataDelay(kUploadDelay);
}

// The site outlives the building, to fade where it stands.
void BlockArea::Celebrate() {
    const Ref<Node> site = m_Building->pBuildingGO();
    // The building lets go of the model, or deleting it right afterwards would take the site along
    // before it could fade.
    m_Building->pBuildingGO({});
    site->SetParent({}, Keep::WorldPose);
    site->SetLocalScale(1);
    // Without colliders the fading site catches no taps meant for what is behind it.
    RemoveColliders(site);
    FadeGameObject::FadeOut(site, kFadeTime, 0, RenderQueue::Transparent, /*reverse=*/true);
    site->DestroyAfter(kFadeTime);

    ParticlePlay::Add(node().Position() + kCelebrationOffset, "balloon", SortingLayer::Building,
                      m_Building->GetSortingOrder())
        ->PlayAndDestroy(kCelebrationTime);
    GameConfig::PlayGameSound(GameConfig::GetAreaUnlockCompleteCheckSound());
}

void BlockArea::DoDestroy() {
    // Animals must leave through DestroyAnimal, or ANIMALS_TOTAL_COUNT would keep counting them
    // and fewer would come elsewhere.
    DestroyAnimal();
    for (Ref<Node>* part : {&m_CanUnlockMarkGO, &m_SpeedUpUI, &m_ReBuildCompleteCheckTip}) DestroyAndForget(*part);
    DestroyTimeLabel();
    StopSparkle();
    // A work site goes with the building and not into the pool, where nobody would ask for it.
    if (m_UnlockNum > 0) m_Building->pBuildingGO({});
}

}  // namespace tamwick
