// The rod game: the timing bar, the cast, the bite, the fight, and the catch or the loss.
#include "engine/anim/animator.h"
#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/base/random.h"
#include "engine/base/time.h"
#include "engine/canvas/image.h"
#include "engine/canvas/slider.h"
#include "engine/canvas/text.h"
#include "engine/scene/templates.h"
#include "engine/world/line_renderer.h"
#include "engine/world/sprite_renderer.h"
#include "features/fishing/fishing_config.h"
#include "features/fishing/fishing_mgr.h"
#include "features/fishing/pages/fish_hunter_menu.h"
#include "features/fishing/pages/fish_tool_list.h"
#include "features/fishing/pages/fishing_res.h"
#include "features/hud/dialogs/items_in_chest.h"
#include "features/hud/ui_root_mgr.h"
#include "features/hud/uip_main_game_menu.h"
#include "features/progression/tasks/story_task_mgr.h"
#include "foundation/game_config.h"
#include "foundation/ids.h"
#include "fx/audio/game_sounds.h"
#include "fx/audio/sound_names.h"
#include "guide_state/feature_guides.h"
#include "guide_state/guide_mgr.h"
#include "items/item_mgr.h"
#include "player/player_mgr.h"
#include "town/camera/camera_ctrl.h"
#include "town/map/tilemap_mgr.h"
#include "town/town_helpers.h"
#include "ui/tween/tweens.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

// "fishman" and "fishingrod" are the names CreateFishingBoat gives the man and the rod, and the
// bones below them come with the rod template. Change a name there and this path, with the Find in
// CorFishing, must follow.
constexpr std::string_view kRodEndPath =
    "fishman/fishingrod/Bone001/Bone002/Bone003/Bone004/Bone005/Bone006/Bone007/Bone008/Bone009/dian";
constexpr float kCastTime = 0.8f, kReelTime = 0.8f, kLiftTime = 0.6f, kFailReelTime = 1.5f;
// Tension runs from 0 to 1 and falls by 0.2 a second. Pulling starts at 0.3 a second, so a fresh
// hold gains a net 0.1 a second, but the pull speed grows by 0.03 a frame. At 60 frames a second
// an unbroken hold from the start snaps the line in the 51st frame, after about 0.85 seconds.
constexpr float kStartTension = 0.3f, kTensionFall = 0.2f, kStartPullSpeed = 0.3f, kPullSpeedStep = 0.03f;
// Share of the fish's path hauled in per second of holding. The whole path takes 1 / 0.69, about
// 1.45 seconds, which is longer than the line stands one unbroken hold, so the player has to let
// go in between.
constexpr float kReelInSpeed = 0.69f;
constexpr Vec3 kCastFromOffset{-0.3f, -0.5f, 0.15f};
// Where HideFishSlider parks the slider; it is moved out of the way and not deactivated.
constexpr Vec3 kSliderAway{0, -800, 0};
constexpr int kRodBlockTag = 18;  // the rod getting ready

Ref<UIPFishHunterMainMenu> Menu() { return UIRootMgr::PAGE_FISH_HUNTER_MENU; }

// Swaps in another height and keeps x and z, so a path towards the rod tip can run level with the
// water.
Vec3 FlatAt(Vec3 point, float height) { return {point.x, height, point.z}; }

}  // namespace

// Returns null without the boat template. The man and the rod are optional too, and the rod hangs
// under the man, so a boat may come back without either; callers test what they look up in it.
Ref<Node> FishingMgr::CreateFishingBoat(int areaId) {
    if (!Templates::Exists("FishingBoat")) return nullptr;
    const Vec3 at = TilemapMgr::GetFishingAreaCenterPos(areaId) + m_BoatPosOffset;
    const Ref<Node> boat = Templates::Instantiate("FishingBoat", at);
    boat->SetLocalScale(m_BoatScale);
    boat->SetEuler({0, -180, 0});
    Tween::ShakeRotation(boat, 6, {1.5f, 1.5f, 1.5f}, 1).SetLoops(-1);
    if (Templates::Exists("Leo")) {
        const Ref<Node> man = Templates::Instantiate("Leo", boat);
        man->SetName("fishman");
        man->SetLocalPosition({-0.49f, 0.439f, 0.16f});
        man->SetLocalScale(2);
        if (const Ref<Animator> animator = man->GetInChildren<Animator>()) animator->SetTrigger("fishing");
        if (Templates::Exists("Fishing_rod")) {
            const Ref<Node> rod = Templates::Instantiate("Fishing_rod", man);
            rod->SetName("fishingrod");
            rod->SetLocalPosition({0, 0.24f, 0.138f});
            rod->SetLocalEuler({0, 90, 45});
            // 0 is the rest value of the pull parameter, matching the m_FishingPullParameter that
            // CorFishing resets.
            if (const Ref<Animator> animator = rod->GetInChildren<Animator>()) animator->SetFloat("fishing", 0);
        }
    }
    return boat;
}

Ref<Node> FishingMgr::GetRodEnd(const Ref<Node>& boat) { return boat ? boat->Find(kRodEndPath) : nullptr; }

// Starts a round on the current area, and does nothing when there is none. The tool and tile are
// stored first because CorFishing reads them much later, for the camera and for paying the bait.
// m_Fishing stays true until the last steps of CorFishing.
void FishingMgr::OnBait(int toolId, const TileUnit& tile) {
    const FishingAreaPtr area = CurrentArea();
    if (!area) return;
    m_CurrToolId = toolId;
    m_FishTile = tile;
    m_Fishing = true;
    // Whatever an earlier catch left on this pond is gone with it.
    area->ClearCatch();
    area->m_FishingToolId = toolId;
    HideFishingAreaSelectGO();
    HideFishingAreaTipGO();
    Start(CorFishing());
}

// Runs at both ends of a round. The coroutines that move or read these nodes are stopped before
// the nodes go. m_Rod and m_FishRodEnd are nodes inside the boat, so they are just cleared, not
// destroyed on their own.
void FishingMgr::DestroyGameObjects() {
    m_CorPlayBuoyInWater.Stop();
    m_CorDrawFishLine.Stop();
    m_CorPlayFishingRod.Stop();
    if (m_GOFishingRod) m_GOFishingRod->Destroy();
    if (m_GOBuoy) m_GOBuoy->Destroy();
    if (m_GOFishLine) m_GOFishLine->Destroy();
    m_GOFishingRod = m_Rod = m_FishRodEnd = m_GOBuoy = m_GOFishLine = nullptr;
    m_FishingRodAnimator = nullptr;
}

// One whole round, in order: timing bar, score tip, cast and bite, fight, result, clean-up. The
// fight and the closing animation run as separate coroutines and report through m_IsFinish, which
// they clear on entry and set when done. The menu is fetched again after each wait, since the page
// may be gone by then.
Sequence FishingMgr::CorFishing() {
    CameraCtrl::NOT_ALLOW_PLAYER_CONTROL_CAMERA = true;
    // Blocks input for the same 0.3 seconds as the wait below, while the tool list goes away.
    UISystem::pUIBlockOP().Begin(0.3f, {}, kRodBlockTag);
    if (const Ref<UIPFishToolList> list = UISystem::GetUIPage<UIPFishToolList>()) list->Hide();
    co_await Seconds{0.3f};

    // Kept for the whole round, so the draw and the clean-up use the area the boat was made for.
    const int areaId = m_CurrFishAreaId;
    DestroyGameObjects();
    m_GOFishingRod = CreateFishingBoat(areaId);
    if (m_GOFishingRod) {
        m_Rod = m_GOFishingRod->Find("fishman/fishingrod");
        if (m_Rod) m_FishingRodAnimator = m_Rod->GetInChildren<Animator>();
        m_FishRodEnd = GetRodEnd(m_GOFishingRod);
        m_FishingPullParameter = 0;
    }
    if (const Ref<UIPFishHunterMainMenu> menu = Menu()) {
        menu->ShowFishReadyPanel();
        menu->HideFishingDrawHitImage();
    }
    PlayFishReady();
    // Cleared after the bar has started, so an earlier tap does not count as the answer.
    m_Clicked = false;
    co_await Until{[this] { return m_Clicked; }};

    GameConfig::PlayGameSound(GameConfig::GetFishBigFishGetSound());
    // Freezes the line and stores its score. The tip below and the catch level further down both
    // read m_LastFishReadyScore, so this has to come first.
    StopFishReady();
    CameraCtrl::instance().CamShake(0.12f, 12);
    // Ends the tap's shake after one second while this coroutine goes on. The shake at the bite
    // comes at least 3.8 seconds after the tap, so this delay does not cut it short.
    m_StopShakeDelayId = GameConfig::DelayDo(1.0f, {this, [] { CameraCtrl::instance().StopCamShake(); }});
    m_IsShowingScore = true;
    co_await Seconds{0.5f};

    if (const Ref<UIPFishHunterMainMenu> menu = Menu(); menu && menu->pScoreTip()) {
        const Ref<Node> tip = menu->pScoreTip();
        tip->SetActive(true);
        menu->SetBigFishAddTxtTip(m_LastFishReadyScore);
        // With x at 0 the tip is folded to nothing; it opens sideways as it fades in.
        tip->SetLocalScale({0, 1, 1});
        const Ref<UITweenAlpha> fade = UITweenAlpha::Begin(tip, 0.4f, 1);
        fade->from = 0;
        fade->value(0.0f);  // hidden at once, whatever the last catch's fade left
        Tween::Scale(tip, Axis::X, 1, 0.4f);
    }
    co_await Seconds{1.5f};
    if (const Ref<UIPFishHunterMainMenu> menu = Menu()) menu->HideFishReadyPanel();
    co_await Seconds{0.5f};
    if (const Ref<UIPFishHunterMainMenu> menu = Menu(); menu && menu->pScoreTip()) {
        UITweenAlpha::Begin(menu->pScoreTip(), 0.4f, 0);
        Tween::Scale(menu->pScoreTip(), Axis::X, 0, 0.4f);
    }
    // A little longer than the 0.4 second fade, so the tip is switched off when it can no longer
    // be seen.
    co_await Seconds{0.5f};
    if (const Ref<UIPFishHunterMainMenu> menu = Menu(); menu && menu->pScoreTip()) menu->pScoreTip()->SetActive(false);
    m_IsShowingScore = false;

    CameraCtrl::instance().MoveTo(m_FishTile.pos + FISHING_CAM_OFFSET, ECamMoveMethod::Ease, FISHING_CAM_ZOOM, 0.8f);
    co_await Seconds{0.8f};

    co_await CorShowBuoy();

    GuideFishingMgr::m_Hooked = true;
    CameraCtrl::instance().CamShake(0.06f, 4);
    // CorShowBuoy leaves this flag true, so it is cleared before the wait below.
    m_IsFinish = false;
    // The two coroutines share one fight: this one runs the tension and can break the line,
    // CorFishMove runs the distance and can land or lose the fish. Both test the three outcome
    // flags before they change anything, so the first outcome stands and no second one is added.
    Start(CorFishingHandling());
    Start(CorFishMove());
    co_await Until{[this] { return m_IsFinish; }};

    HideFishSlider();
    const int bait = m_CurrToolId;
    // The bait is spent whether the fish is caught or lost.
    ItemMgr::instance().RemoveGoods(bait, 1);
    const FishingAreaPtr area = GetFishingAreaUnit(areaId);
    bool caught = m_FishSuccess;
    if (caught) {
        // Exact comparison works because GetBigFishScore returns just the literals 0, 0.1f and
        // 0.15f, which become levels 0, 1 and 2. A new score value there needs a case here.
        const int level = m_LastFishReadyScore == 0 ? 0 : m_LastFishReadyScore == 0.1f ? 1 : 2;
        // A won fight can still end empty: when the draw gives nothing, the round goes on as a
        // loss with an unbroken line. The call must precede CorPlayFishSuccess, which reads the
        // result from m_NotifyFishing.
        caught = LandCatch(bait, areaId, level);
        if (caught) Start(CorPlayFishSuccess());
    }
    if (!caught) {
        Start(CorPlayFishFail(m_FishLineBroken));
        if (area) area->ClearCatch();
    }

    CameraCtrl::instance().StopMove();
    CameraCtrl::instance().StopCamShake();
    // The rod may still be moving from the last press or release. That motion is stopped first, or
    // two coroutines would set the same angle.
    m_CorPlayFishingRod.Stop();
    m_CorPlayFishingRod = Start(CorPlayRod(45, 0, 0.4f));
    if (area && area->m_FishingItemMarkTip) {
        // The pulse loops without end and would keep overwriting the scale. After a catch the
        // marker stays on the area at normal size; after a loss it fades out.
        area->m_MarkTipPulse.Kill();
        if (caught) {
            area->m_FishingItemMarkTip->SetLocalScale(1);
        } else {
            const Ref<Node> tip = area->m_FishingItemMarkTip;
            if (const Ref<SpriteRenderer> sprite = tip->GetInChildren<SpriteRenderer>()) {
                const Color from = sprite->GetColor();
                // The fade multiplies the alpha found at the start, so a marker at 0.8 passes 0.4
                // halfway instead of jumping to full first. The sprite is tested on each step
                // because its node may be gone.
                Tween::Value(tip, 1.0f, 0.0f, 1, [sprite, from](float a) {
                    if (sprite) sprite->SetColor({from.r, from.g, from.b, from.a * a});
                });
            }
            tip->DestroyAfter(1);
            // The node lives one more second for its fade, but the area lets go of it now, so
            // later code does not take it for a live marker.
            area->m_FishingItemMarkTip = nullptr;
        }
    }

    // Waits for the closing animation, since the clean-up below destroys the boat, line and buoy
    // it moves.
    co_await Until{[this] { return m_IsFinish; }};
    if (const Ref<UIPFishHunterMainMenu> menu = Menu()) {
        menu->ShowBtnFishBook();
        menu->ShowBtnHome();
    }
    m_CurrToolId = 0;
    CameraCtrl::NOT_ALLOW_PLAYER_CONTROL_CAMERA = false;
    DestroyGameObjects();
    if (area && area->m_FishItemId > 0) area->ShowFishingUnCollect();
    m_FishEscape = m_FishLineBroken = m_FishSuccess = false;
    // The round is marked as over before AreasChanged is raised, so listeners find the final
    // state.
    m_Fishing = false;
    AreasChanged.Raise();
}

// Draws the catch and books it as a G2C_NotifyFishing record through OnRecvFishing. A false result
// means nothing was drawn and no record, count or task was touched. The test is on the item id
// because a catch that is not a fish has an item but a fish id below 1.
bool FishingMgr::LandCatch(int bait, int areaId, int bigFishLevel) {
    FishDraw draw;
    FishingConfigMgr::GetOneFish(bait, areaId, FishingConfigMgr::GetBifFishAdd(bigFishLevel), draw);
    if (draw.itemId <= 0) {
        // The tables offer nothing for this bait here: the line comes up empty, and nothing is counted.
        Log::Warning("bait {} drew nothing in fishing area {}", bait, areaId);
        return false;
    }
    G2C_NotifyFishing record;
    record.m_FishingAreaId = areaId;
    record.m_IsBait = 1;
    record.m_FishId = draw.fishId;
    record.m_FishItemId = draw.itemId;
    record.m_FishWeight = draw.weight;
    OnRecvFishing(record);
    PlayerMgr::instance().AddRecordsCnt(ERecordsType::HarvestFishCount, 1);
    StoryTaskMgr::instance().CheckStoryTaskAndNotifyOnFishing();
    return true;
}

// Sets up the bar at random: the target zone lands somewhere between its two end marks, and the
// line starts anywhere on its track. The speed is 1 divided by 1 to 2, so one pass takes one to
// two seconds.
void FishingMgr::PlayFishReady() {
    StopFishReady();
    if (const Ref<UIPFishHunterMainMenu> menu = Menu(); menu && menu->pAreaHandle() && menu->pAreaPos0()) {
        const Vec2 from = menu->pAreaPos0()->Rect().AnchoredPosition();
        const Vec2 to = menu->pAreaPos1()->Rect().AnchoredPosition();
        menu->pAreaHandle()->Rect().SetAnchoredPosition(Math::Lerp(from, to, Random::Value()));
    }
    m_ReadyPos = Random::Value();
    m_ReadySpeed = 1 / Random::Range(1.0f, 2.0f);
    m_IsPlayingFishReady = Start(CorPlayFishReady());
}

// Sweeps the line to and fro until StopFishReady stops it. m_ReadyPos just keeps growing; its
// whole part tells the direction and its fraction the place. A value of 0.25 gives t = 0.75, 1
// gives 0 and 1.25 gives 0.25, so the line turns at each whole number without a jump.
Sequence FishingMgr::CorPlayFishReady() {
    while (true) {
        m_ReadyPos += m_ReadySpeed * Time::Delta();
        const float n = std::floor(m_ReadyPos);
        const float f = m_ReadyPos - n;
        const float t = static_cast<int>(n) % 2 == 1 ? f : 1 - f;
        if (const Ref<UIPFishHunterMainMenu> menu = Menu(); menu && menu->pLineHandle() && menu->pLinePos0()) {
            const Vec2 from = menu->pLinePos0()->Rect().AnchoredPosition();
            const Vec2 to = menu->pLinePos1()->Rect().AnchoredPosition();
            menu->pLineHandle()->Rect().SetAnchoredPosition(Math::Lerp(from, to, t));
        }
        co_await NextFrame{};
    }
}

// Scores just when the bar is really running, so a further call leaves the last score as it was.
// PlayFishReady relies on that when it calls this before a new sweep.
void FishingMgr::StopFishReady() {
    if (m_IsPlayingFishReady.Running()) {
        m_IsPlayingFishReady.Stop();
        m_LastFishReadyScore = GetBigFishScore();
        if (m_LastFishReadyScore > 0) {
            if (const Ref<UIPFishHunterMainMenu> menu = Menu()) menu->ShowFishingDrawHitImage();
        }
    }
    m_IsPlayingFishReady = {};
}

// The outer bands are tested first, so a line on the border of the inner band scores as outer.
float FishingMgr::GetBigFishScore() const {
    const Ref<UIPFishHunterMainMenu> menu = Menu();
    if (!menu || !menu->pLineHandle() || !menu->pLineAreaPos(0)) return 0;
    // The line and the markers may hang under different nodes, so the line's world position is
    // turned into the markers' local space before comparing x.
    const Ref<Node> zone = menu->pLineAreaPos(0)->Parent();
    const float x = zone->InverseTransformPoint(menu->pLineHandle()->Position()).x;
    std::array<float, 4> p{};
    // The four markers must run from left to right. With markers at -60, -20, 20 and 60, a line at
    // 0 scores 0.15, one at -20 or 40 scores 0.1, and one at 70 scores 0.
    for (int k = 0; k < 4; ++k) p[k] = menu->pLineAreaPos(k)->LocalPosition().x;
    if (p[0] <= x && x <= p[1]) return 0.1f;
    if (p[2] <= x && x <= p[3]) return 0.1f;
    if (p[1] <= x && x <= p[2]) return 0.15f;
    return 0;
}

// Plays the cast, the nibbles and the bite, and leaves the buoy at the centre of the area with the
// bite marker up. CorFishing awaits it directly, so the fight cannot start before the bite.
Sequence FishingMgr::CorShowBuoy() {
    m_IsFinish = false;
    m_GOFishLine = Node::Create("FishLine");
    // Without the template a bare node stands in, so the line and the fight still have something
    // to move. It has no children, which is why the child count is tested before each use of child
    // 0 or 1.
    m_GOBuoy = Templates::Exists("yupiao") ? Templates::Instantiate("yupiao", Vec3(0)) : Node::Create("yupiao");
    m_GOBuoy->SetLocalScale(0.5f);
    if (m_GOBuoy->ChildCount() > 1) m_GOBuoy->Child(1)->SetActive(false);
    const Vec3 from = (m_FishRodEnd ? m_FishRodEnd->Position() : m_FishTile.pos) + kCastFromOffset;
    m_GOBuoy->SetPosition(from);
    // This adds the LineRenderer. CorDrawFishLine merely looks it up and draws nothing without
    // one.
    SetFishLine(false);
    m_CorDrawFishLine.Stop();
    m_CorDrawFishLine = Start(CorDrawFishLine());
    const Vec3 to = TilemapMgr::GetFishingAreaCenterPos(m_CurrFishAreaId) + m_BuoyPosOffset;

    for (float t = 0; t < kCastTime; t += Time::Delta()) {
        const float s = t / kCastTime;
        // x and z move evenly while the height starts slowly, which bends the path into an arc.
        // Halfway, at s = 0.5, lift is (1 - 0.707) squared, about 0.09, so the buoy has covered
        // half the distance but only 9% of the height.
        const float lift = std::pow(1 - std::cos(s * Math::Pi / 2), 2.0f);
        m_GOBuoy->SetPosition(
            {Math::Lerp(from.x, to.x, s), from.y + lift * (to.y - from.y), Math::Lerp(from.z, to.z, s)});
        co_await NextFrame{};
    }
    // The loop ends before s reaches 1, so the last bit is set here; the tug below starts from
    // this exact spot.
    m_GOBuoy->SetPosition(to);
    GameConfig::PlayGameSound(GameConfig::GetFishingBaitDropWaterSound());
    PlayBuoyInWater();
    if (m_GOBuoy->ChildCount() > 1) m_GOBuoy->Child(1)->SetActive(true);
    GuideFishingMgr::m_BaitInWater = true;
    co_await Seconds{Random::Range(0.5f, 0.7f)};

    // Four nibbles, then the bite.
    const Tween nibbles =
        Tween::Timeline(NodeRef())
            .AppendInterval(0.15f)
            .Append(Tween::Value(NodeRef(), 0.0f, 0.15f, 0.1f, [this](float v) { m_BuoyFloatOffset = v; })
                        .SetEase(Ease::OutCubic))
            .Append(Tween::Value(NodeRef(), 0.15f, 0.0f, 0.1f, [this](float v) { m_BuoyFloatOffset = v; })
                        .SetEase(Ease::Linear))
            .SetLoops(4);
    co_await Until{[nibbles] { return !nibbles.Active(); }};
    const Ref<Node> buoy = m_GOBuoy;
    const FishingAreaPtr area = CurrentArea();
    // The sideways tug moves the buoy node itself, while bob moves child 0 through the offset.
    // Both last 0.5 seconds and can run together because they touch different nodes.
    const Tween tug =
        Tween::Timeline(NodeRef())
            .Append(Tween::Move(buoy, Axis::X, to.x + 0.1f, 0.2f).SetEase(Ease::OutCubic))
            .Append(Tween::Move(buoy, Axis::X, to.x, 0.3f).SetEase(Ease::Linear))
            .OnComplete(
                {this, [this, area] {
                     if (!area) return;
                     // A marker left from before is removed first, so the area holds one at most.
                     if (area->m_FishingItemMarkTip) area->m_FishingItemMarkTip->Destroy();
                     area->m_FishingItemMarkTip = nullptr;
                     if (!m_GOFishingRod || !Templates::Exists("fish_bit_tip")) return;
                     area->m_FishingItemMarkTip =
                         Templates::Instantiate("fish_bit_tip", m_GOFishingRod->Position() + m_MarkTipOffset);
                     area->m_MarkTipPulse =
                         Tween::Scale(area->m_FishingItemMarkTip, Vec3(1.3f), 0.2f).SetLoops(-1, Loop::BackAndForth);
                 }});
    const Tween bob = Tween::Timeline(NodeRef())
                          .Append(Tween::Value(NodeRef(), 0.0f, 0.3f, 0.15f, [this](float v) { m_BuoyFloatOffset = v; })
                                      .SetEase(Ease::OutCubic))
                          .Append(Tween::Value(NodeRef(), 0.3f, 0.0f, 0.2f, [this](float v) { m_BuoyFloatOffset = v; })
                                      .SetEase(Ease::Linear))
                          .Append(Tween::Value(NodeRef(), 0.0f, 0.3f, 0.15f, [this](float v) {
                                      m_BuoyFloatOffset = v;
                                  }).SetEase(Ease::OutCubic));
    co_await Until{[tug, bob] { return !tug.Active() && !bob.Active(); }};
    // The float goes under at the bite. CorPlayFishFail brings it back if the line holds.
    if (m_GOBuoy && m_GOBuoy->ChildCount() > 0) m_GOBuoy->Child(0)->SetActive(false);
    m_IsFinish = true;
}

void FishingMgr::PlayBuoyInWater() {
    if (m_CorPlayBuoyInWater.Running()) return;
    m_CorPlayBuoyInWater = Start(CorPlayBuoyInWater());
}

void FishingMgr::PlayBuoyInAir() {
    m_CorPlayBuoyInWater.Stop();
    m_CorPlayBuoyInWater = {};
}

// Rocks child 0 between 0.1 and 0.16 below the buoy node, about 3.3 seconds each way. The node
// itself stays free for the cast and the fight to place.
Sequence FishingMgr::CorPlayBuoyInWater() {
    float v = 0;
    while (m_GOBuoy) {
        v += 0.3f * Time::Delta();
        const float n = std::floor(v);
        const float f = v - n;
        const float t = static_cast<int>(n) % 2 == 0 ? f : 1 - f;
        if (m_GOBuoy->ChildCount() > 0) {
            m_GOBuoy->Child(0)->SetLocalPosition(Math::Lerp(Vec3(0, -0.1f, 0), Vec3(0, -0.16f, 0), t) +
                                                 Vec3(0, m_BuoyFloatOffset, 0));
        }
        // The line's end follows the bobbing by 0.021 at most, so a nibble of 0.15 barely lifts
        // it.
        m_FishLineEndFloatOffset = Math::Clamp(m_BuoyFloatOffset, 0.0f, 0.021f);
        co_await NextFrame{};
    }
}

void FishingMgr::SetFishLine(bool broken) {
    if (!m_GOFishLine) return;
    const Ref<LineRenderer> line = m_GOFishLine->GetOrAdd<LineRenderer>();
    line->SetWidth(0.028f, 0.028f);
    const Color colour = broken ? Color{1, 0, 0, 1} : Color{1, 1, 1, 1};
    line->SetColors(colour, colour);
}

Sequence FishingMgr::CorDrawFishLine() {
    while (m_GOFishLine && m_GOBuoy) {
        // Drawn at the end of the frame, after the rod and buoy have moved. Either node may have
        // been destroyed during the wait, hence the second test.
        co_await EndOfFrame{};
        if (!m_GOFishLine || !m_GOBuoy) break;
        const Vec3 end = m_FishRodEnd ? m_FishRodEnd->Position() : m_GOBuoy->Position();
        if (const Ref<LineRenderer> line = m_GOFishLine->Get<LineRenderer>()) {
            line->SetPoints({m_GOBuoy->Position() + Vec3(0, m_FishLineEndFloatOffset + 0.045f, 0), end});
        }
    }
}

// Runs the tension bar and ends the fight for both coroutines. The press handlers are attached for
// the fight alone and come off once there is an outcome. v is the tension, k the present pull
// speed.
Sequence FishingMgr::CorFishingHandling() {
    m_IsHandlingFishingDown = false;
    m_IsFinish = m_FishSuccess = m_FishEscape = m_FishLineBroken = false;
    if (const Ref<UIPFishHunterMainMenu> menu = Menu()) menu->SetPointDownAndUpHandle();
    HideFishSlider();
    m_CorUpdateFishSliderPos = Start(CorUpdateFishSliderPos());
    float v = kStartTension;
    float k = kStartPullSpeed;
    while (true) {
        if (m_FishSuccess || m_FishEscape || m_FishLineBroken) {
            if (const Ref<UIPFishHunterMainMenu> menu = Menu()) menu->ClearPointDownAndUpHandle();
            m_IsHandlingFishingDown = false;
            m_IsFinish = true;
            co_return;
        }
        const float dt = Time::Delta();
        v -= kTensionFall * dt;
        if (m_IsHandlingFishingDown) {
            v += k * dt;
            k += kPullSpeedStep;  // every frame: holding on makes it worse and worse
        } else if (k > kStartPullSpeed) {
            // Letting go wins the pull speed back at the rate it was lost, down to its starting
            // value. Short pauses therefore leave part of the strain in place.
            k = std::max(kStartPullSpeed, k - kPullSpeedStep);
        }
        if (v < 0) v = 0;
        if (v > 1) {
            v = 1;
            m_FishLineBroken = true;
        }
        if (const Ref<UIPFishHunterMainMenu> menu = Menu(); menu && menu->pSliderFish()) {
            menu->pSliderFish()->SetValueWithoutNotify(v);
            if (const Ref<Node> fill = menu->pSliderFish()->FillNode()) {
                if (const Ref<Image> image = fill->Get<Image>()) {
                    Color colour = image->GetColor();
                    // Green stays full up to 0.55, then drops at once to 0.45 and on to 0 at full
                    // tension, a visible warning before the line breaks.
                    colour.g = v > 0.55f ? 1 - v : 1;
                    image->SetColor(colour);
                }
            }
        }
        co_await NextFrame{};
    }
}

// Moves the fish between the rod (p = 0) and the place of the bite (p = 1). It ends with a landed
// fish, an escape, or a broken line reported by CorFishingHandling.
Sequence FishingMgr::CorFishMove() {
    float p = 1;
    const Vec3 to = m_GOBuoy ? m_GOBuoy->Position() : m_FishTile.pos;
    Vec3 from = FlatAt(m_FishRodEnd ? m_FishRodEnd->Position() : to, to.y);
    // The near end lies a tenth of the way out, so the fight stops short of the point below the
    // rod tip; CorPlayFishSuccess covers the rest.
    from = from + (to - from) * 0.1f;
    float t = 0;
    m_FarCurrEscapeTime = m_TotalCurrEscapeTime = 0;
    while (!(m_FishSuccess || m_FishEscape || m_FishLineBroken)) {
        const float dt = Time::Delta();
        // The fish tires: c falls from 1 to about 0.31 over five seconds and then stays there.
        const float c = std::cos(Math::Clamp01(t / 5) * Math::Pi / 2 * 0.8f);
        if (m_IsHandlingFishingDown) {
            p += -kReelInSpeed * dt;
        } else {
            // Aiming at 1.2 instead of 1 keeps some pull left at the far end, so p really gets to
            // 1. At p = 0.5 a fresh fish runs off at 0.7 * 0.3 = 0.21 a second.
            p += c * (1.2f - p) * 0.3f * dt;
        }
        if (p > 1) p = 1;
        if (p < 0) {
            p = 0;
            m_FishSuccess = true;
            co_return;
        }
        m_TotalCurrEscapeTime += dt;
        // The far timer starts over as soon as p is down to 0.9, while the total timer runs on
        // through the fight.
        m_FarCurrEscapeTime = p > 0.9f ? m_FarCurrEscapeTime + dt : 0;
        if (m_GOBuoy) m_GOBuoy->SetPosition(Math::LerpUnclamped(from, to, p));
        if (m_FarCurrEscapeTime > FAR_ESCAPE_TIME || m_TotalCurrEscapeTime > TOTAL_ESCAPE_TIME) {
            // In a running guide with m_FishingRes set, both timers start over and the fish cannot
            // escape. CorPlayFishFail sets it, so a retry after a loss is easier.
            if (GuideMgr::pWasBeginGuide && GuideFishingMgr::m_FishingRes != 0) {
                m_FarCurrEscapeTime = m_TotalCurrEscapeTime = 0;
            } else {
                m_FishEscape = true;
            }
        }
        t += dt;
        co_await NextFrame{};
    }
}

Sequence FishingMgr::CorUpdateFishSliderPos() {
    while (m_GOFishingRod) {
        co_await EndOfFrame{};
        const Ref<UIPFishHunterMainMenu> menu = Menu();
        // The wait at the top of the loop comes before this test, so continue costs one frame and
        // does not spin.
        if (!m_GOFishingRod || !menu || !menu->pRectSlider()) continue;
        GameConfig::PlaceOverWorldPos(menu->pRectSlider(), m_GOFishingRod->Position() + m_SliderPosOffset);
    }
}

void FishingMgr::HideFishSlider() {
    // The follower goes first, or it would pull the slider back over the boat at the end of the
    // frame.
    m_CorUpdateFishSliderPos.Stop();
    m_CorUpdateFishSliderPos = {};
    if (const Ref<UIPFishHunterMainMenu> menu = Menu(); menu && menu->pRectSlider()) {
        menu->pRectSlider()->SetLocalPosition(kSliderAway);
    }
}

void FishingMgr::OnFishingPulling() {
    m_IsHandlingFishingDown = true;
    CameraCtrl& camera = CameraCtrl::instance();
    // The target is relative to where the camera is now, so quick presses add up until
    // OnFishingRelease brings it back.
    camera.MoveTo(camera.GetCurrPos() + Vec3(-0.05f, 0, 0.05f), ECamMoveMethod::Linear, FISHING_CAM_ZOOM, 0.25f);
    if (!m_GOFishingRod) return;
    GameConfig::PlayGameSound(GameConfig::GetFishDragLineSound());
    m_CorPlayFishingRod.Stop();
    m_CorPlayFishingRod = Start(CorPlayRod(0, 0.3f, 0.3f));
}

void FishingMgr::OnFishingRelease() {
    m_IsHandlingFishingDown = false;
    CameraCtrl& camera = CameraCtrl::instance();
    const Vec3 target = m_FishTile.pos + FISHING_CAM_OFFSET;
    // The time follows from the distance in x at 0.3 units a second: a shift of 0.05 takes about
    // 0.17 seconds.
    camera.MoveTo(target, ECamMoveMethod::Linear, FISHING_CAM_ZOOM, std::abs(target.x - camera.GetCurrPos().x) / 0.3f);
    if (!m_GOFishingRod) return;
    m_CorPlayFishingRod.Stop();
    m_CorPlayFishingRod = Start(CorPlayRod(45, 0, 0.4f));
}

// Starts from the present angle and parameter, so a press that cuts off a release carries on
// without a jump. Callers stop the former run before starting a new one.
Sequence FishingMgr::CorPlayRod(float toRotation, float toParameter, float seconds) {
    if (!m_Rod) co_return;
    const Vec3 euler = m_Rod->LocalEuler();
    const float fromRotation = euler.z, fromParameter = m_FishingPullParameter;
    for (float t = 0; t < seconds && m_Rod; t += Time::Delta()) {
        const float s = t / seconds;
        m_Rod->SetLocalEuler({euler.x, euler.y, Math::LerpUnclamped(fromRotation, toRotation, s)});
        m_FishingPullParameter = Math::LerpUnclamped(fromParameter, toParameter, s);
        if (m_FishingRodAnimator) m_FishingRodAnimator->SetFloat("fishing", m_FishingPullParameter);
        co_await NextFrame{};
    }
}

Sequence FishingMgr::CorPlayFishSuccess() {
    m_IsFinish = false;
    const int areaId = m_NotifyFishing.m_FishingAreaId;
    const bool notFish = m_NotifyFishing.m_FishId < 1;
    Ref<Node> model;
    if (m_GOBuoy) {
        const std::string_view name = notFish ? "fishing_not_fish" : "fishing_fish";
        if (Templates::Exists(name)) {
            model = Templates::Instantiate(name, m_GOBuoy);
            model->SetLocalPosition(Vec3(0));
            // The catch rides on the buoy at zero size and gets its real size when the buoy is
            // about to leave the water.
            model->SetLocalScale(0);
            if (!notFish) model->SetLocalEuler({-90, 0, 0});
        }
    }
    const Vec3 start = m_GOBuoy ? m_GOBuoy->Position() : m_FishTile.pos;
    const Vec3 tip = m_FishRodEnd ? m_FishRodEnd->Position() : start;
    const Vec3 near = FlatAt(tip, start.y);
    for (float t = 0; t < kReelTime && m_GOBuoy; t += Time::Delta()) {
        m_GOBuoy->SetPosition(Math::Lerp(start, near, t / kReelTime));
        co_await NextFrame{};
    }
    // Bobbing has to stop before the line offset is set below, because CorPlayBuoyInWater rewrites
    // that offset each frame.
    PlayBuoyInAir();
    if (model) model->SetLocalScale(notFish ? 0.15f : 5.24f);
    if (m_GOBuoy) {
        m_GOBuoy->SetActive(true);
        if (m_GOBuoy->ChildCount() > 1) m_GOBuoy->Child(1)->SetActive(false);
        if (m_GOBuoy->ChildCount() > 0) m_GOBuoy->Child(0)->SetActive(false);
    }
    m_FishLineEndFloatOffset = -0.085f;
    GameConfig::PlayGameSound(GameConfig::GetFishingPullOutWater());
    for (float t = 0; t < kLiftTime && m_GOBuoy; t += Time::Delta()) {
        m_GOBuoy->SetPosition(Math::Lerp(near, tip - Vec3(0, 0.8f, 0), t / kLiftTime));
        co_await NextFrame{};
    }
    co_await Seconds{0.4f};
    const FishingAreaPtr area = GetFishingAreaUnit(areaId);
    if (area) {
        if (notFish) {
            OpenNotFishChest(area, m_GOBuoy ? m_GOBuoy->Position() : start);
        } else {
            UIPFishingRes::AnimationShowWithData(area, true);
        }
    }
    // Leaves the scene standing for a second; once the flag is set, CorFishing destroys it.
    co_await Seconds{1};
    m_IsFinish = true;
}

// Plays both kinds of loss. A broken line turns red and its buoy disappears; otherwise the empty
// buoy is drawn back in.
Sequence FishingMgr::CorPlayFishFail(bool fishLineBroken) {
    m_IsFinish = false;
    SetFishLine(fishLineBroken);
    if (m_GOBuoy) {
        m_GOBuoy->SetActive(!fishLineBroken);
        if (!fishLineBroken) {
            PlayBuoyInAir();
            m_BuoyFloatOffset = 0;
            if (m_GOBuoy->ChildCount() > 0) m_GOBuoy->Child(0)->SetActive(true);
        }
        if (m_GOBuoy->ChildCount() > 1) m_GOBuoy->Child(1)->SetActive(false);
    }
    GameConfig::PlayGameSound(GameConfig::GetFishingPullOutWater());
    const Vec3 start = m_GOBuoy ? m_GOBuoy->Position() : m_FishTile.pos;
    const Vec3 tip = m_FishRodEnd ? m_FishRodEnd->Position() : start;
    const float drop = fishLineBroken ? 0.6f : 0.7f;
    // A hidden buoy is moved as well, since the line is still drawn from its position.
    for (float t = 0; t < kFailReelTime && m_GOBuoy; t += Time::Delta()) {
        m_GOBuoy->SetPosition(Math::Lerp(start, tip - Vec3(0, drop, 0), t / kFailReelTime));
        co_await NextFrame{};
    }
    // The second text also covers a fight that was won but drew nothing.
    ShowFloatingTip(fishLineBroken ? "fish.fail1" : "fish.fail2");
    co_await Seconds{3};
    GuideFishingMgr::m_ClickConfirm = true;
    GuideFishingMgr::m_FishingRes = 2;
    m_IsFinish = true;
}

}  // namespace tamwick
