/*
 * Lets a farmer visit a growing field, do one chore and fade away again. Update drives it: it ends
 * a visit whose time is up, and at intervals rolls for a new one, which MayAppear can still
 * refuse. ShowFarmer and Leave raise and lower a count shared by all fields, so they have to stay
 * paired.
 */
#include "features/production/plants/field_farmer.h"

#include "engine/base/random.h"
#include "engine/base/time.h"
#include "features/npc/actor/npc_unit.h"
#include "foundation/game_config.h"
#include "guide_state/guide_mgr.h"
#include "town/building_mgr.h"

namespace tamwick {
namespace {

constexpr float kCheckInterval = 10;
constexpr float kChanceToStayAway = 0.7f;
constexpr float kTimeBetweenVisits = 20;
constexpr float kSecondActDelay = 2;

struct Chore {
    std::string_view trigger;
    std::string_view prop;
    std::string_view laterTrigger = {};
};

constexpr std::array<Chore, 6> kChores{{
    {"Ploughing", "handle01"},
    {"drink", "handle03"},
    {"watering", "handle02"},
    {"celebrate", "handle03", "drink"},
    {"interview_a1", "handle05", "interview_b"},
    {"interview_a1", "handle05", "interview_a2"},
}};

}  // namespace

void FieldFarmer::Update(const Building& field) {
    if (m_Farmer && Time::Now() >= m_LeaveTime) Leave(kFadeTime);
    if (Time::SinceStartup() <= m_CheckIfShowFarmerTime) return;
    // The next check is set before the roll, so a failed roll also costs ten seconds. A roll then
    // succeeds about three times in ten.
    m_CheckIfShowFarmerTime = Time::SinceStartup() + kCheckInterval;
    if (Random::Value() > kChanceToStayAway && MayAppear(field)) ShowFarmer(field);
}

bool FieldFarmer::MayAppear(const Building& field) const {
    if (m_Farmer || m_FarmerTotalNum >= MAX_FARMER_NUM) return false;
    // The 20 seconds run from the last farmer's arrival, not his leaving. As the time starts at 0,
    // no farmer comes in the first 20 seconds after startup.
    if (Time::SinceStartup() - m_FarmerShowLastTime <= kTimeBetweenVisits) return false;
    const BuildingMgr& town = BuildingMgr::instance();
    if (town.pIsBuildingEditorState() || town.pIsRoadEditorState()) return false;
    return GameConfig::IsOnHomeScene() && !GuideMgr::pWasBeginGuide && !field.pIsFadeOut();
}

void FieldFarmer::ShowFarmer(const Building& field) {
    m_FarmerShowLastTime = Time::SinceStartup();
    // The visit lasts 8 to 12 seconds on the frame clock, the same clock that Update compares
    // with.
    m_LeaveTime = Time::Now() + Random::Range(8.0f, 12.0f);
    ++m_FarmerTotalNum;
    m_Farmer = NPCUnit::Create();
    m_Farmer->CreateFarmerNpcGameObject();

    // The frame number serves as a cheap draw: frame 1000 gives 1000 % 6 = 4, the fifth chore.
    const Chore& chore = kChores[Time::FrameCount() % kChores.size()];
    m_Farmer->PlayAnimatorByTrigger(chore.trigger);
    m_Farmer->HandleSomething(chore.prop);
    if (!chore.laterTrigger.empty()) m_Farmer->PlayAnimatorByTrigger(chore.laterTrigger, kSecondActDelay);

    const Vec3 spot = field.node().Position() + Vec3{Random::Range(0.45f, 1.05f), 0.12f, Random::Range(0.45f, 1.05f)};
    // A forward vector turned by a random angle gives a point one unit away for the farmer to look
    // at.
    const Vec3 facing = Math::Euler(0, Random::Range(0.0f, 360.0f), 0) * Vec3(0, 0, 1);
    m_Farmer->Show(spot).LookAt(spot + facing);
}

void FieldFarmer::Leave(float fadeTime) {
    if (!m_Farmer) return;
    // The reference is emptied in the same step, so a second Leave returns early and the count
    // drops once for one farmer.
    std::exchange(m_Farmer, nullptr)->Hide(fadeTime);
    --m_FarmerTotalNum;
}

}  // namespace tamwick
