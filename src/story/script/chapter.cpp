/*
 * Supplies what a chapter's script is built from: figures, props, camera moves, speech and waits
 * for a tap. Play resets the chapter and starts CorBeginPlay, from which the sequences here can be
 * awaited one after another. The page and the mask have to exist before anything is spoken or
 * tapped, and Open makes both. Finish clears the stage behind black and Handover leaves it
 * standing, but both go through Close to DoDestroy, which gives the town back.
 */
#include "story/script/chapter.h"

#include "features/hud/uip_main_game_menu.h"
#include "features/npc/townsfolk/npc_mgr.h"
#include "features/progression/tasks/story_task_mgr.h"
#include "features/social/gifts/gift_mgr.h"
#include "fx/audio/audio_system.h"
#include "fx/effects/particle_play.h"
#include "guides/guide_mgr.h"
#include "town/ambient/town_life.h"
#include "town/building_mgr.h"
#include "town/camera/camera_ctrl.h"
#include "town/map/tilemap_mgr.h"
#include "town/town_helpers.h"
#include "ui/guide_mask.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

constexpr float kTextFade = 0.5f;

std::string NameOf(const Role& role) { return GameConfig::GetString(fmt::format("Name_{}", role.who)); }

// The mood's value is the index, so kMoods has to keep the order of the enum: Leo with
// Mood::Happy, value 1, gives "Leo_happy".
std::string PortraitOf(const Role& role, Mood mood) {
    constexpr std::array kMoods{"normal", "happy", "sleepy", "cry"};
    return fmt::format("{}_{}", role.who, kMoods[static_cast<size_t>(mood)]);
}

// The figure is built before Show places it. The role must have a makeFigure, since nothing here
// checks for null.
NPCPtr ShowFigure(const Role& role, Vec3 place, float fadeIn) {
    NPCPtr unit = NPCUnit::Create();
    std::invoke(role.makeFigure, *unit);
    unit->Show(place, fadeIn);
    return unit;
}

}  // namespace

void Chapter::Play(std::vector<NPCPtr> leftStanding) {
    if (m_Traits.townIsReady) {
        BuildingMgr::instance().ClearSelection();
        GuideMgr::HoldTown();
    } else {
        GuideMgr::InitGuidePlot();
    }
    // All of this is set before the sequence starts, so the script begins with a null pageGuide
    // and has to open the page before it speaks.
    m_LeftStanding = std::move(leftStanding);
    m_BeginThisGuide = true;
    m_CameraFreed = false;
    m_MarketBuilding = nullptr;
    pageGuide = nullptr;
    Start(CorBeginPlay());
}

void Chapter::DoDestroy() {
    // A chapter stopped midway has not gone through Close, so its stage is cleared here. After
    // Close it is left alone.
    if (!m_Closing) StrikeStage();
    if (!m_Traits.leavesTownLocked) {
        NPCMgr::instance().OnExitSpecialGuide();
        GuideMgr::LockMenus(false);
    }
    GuideMgr::ReleaseTown();
    GuideComponent::DoDestroy();
}

void Chapter::StrikeStage() {
    NPCMgr::PlotHideAllNPC(m_NpcList);
    NPCMgr::PlotHideAllNPC(m_LeftStanding);
    RemoveProps();
    BuildingMgr::instance().ShowAllBuildingWhenFinishPlayPlot();
    UIPGuidePlotTest::EndNightAtOnce();
    // Reading the flag also clears it, so the home range is set only if the camera is still free.
    if (std::exchange(m_CameraFreed, false)) GameConfig::SetCameraMoveRangeAtHome();
}

// The prefix comes from the class of the running chapter, so renaming that class changes the keys
// its texts are looked up by.
std::string Chapter::KeyPrefix() const { return ShortTypeName(typeid(*this)) + "."; }

// A whole key is used as it stands; otherwise the number follows the prefix, so number 3 ends in
// ".3".
std::string Chapter::Words(Key key) const {
    return GameConfig::GetString(key.whole.empty() ? KeyPrefix() + std::to_string(key.number) : std::string(key.whole));
}

Sequence Chapter::Open(std::string_view label, OpenOptions options) {
    Mask();
    co_await Seconds{0.2f};
    OpenPage(label);
    Music(options.music);
    // Without black the script goes on after 0.2 seconds; with it, after another second in which
    // the black closes.
    if (!options.black) co_return;
    BlackIn();
    co_await Seconds{1};
}

void Chapter::OpenPage(std::string_view label) {
    pageGuide = UIPGuidePlotTest::BeginShow(true);
    pageGuide->m_TextPlotPartNum->SetText(label);
}

void Chapter::Mask() { m_GuideMask = UISystem::CreateUIGuideFullMask(0); }

Vec3 Chapter::Tile(int x, int y) { return TilemapMgr::GetWorldPosByIdx(x, y); }

// Figures entered in m_NpcList are taken away by Finish or StrikeStage, so the script need not do
// it.
Actor Chapter::Stage(Role role, Vec3 place, float fadeIn) {
    return {role, m_NpcList.emplace_back(ShowFigure(role, place, fadeIn))};
}

Actor Chapter::StageExtra(std::string_view figure, Vec3 place, float fadeIn) {
    const NPCPtr unit = m_NpcList.emplace_back(NPCUnit::Create());
    unit->CreatePlotOtherNPCGameObject(figure);
    unit->Show(place, fadeIn);
    return {Role{}, unit};
}

// Not entered in m_NpcList, so neither Finish nor StrikeStage takes this figure away; the script
// has to.
Actor Chapter::StageUnlisted(Role role, Vec3 place, float fadeIn) { return {role, ShowFigure(role, place, fadeIn)}; }

void Chapter::Pose(const std::vector<Cue>& cues) {
    for (const Cue& cue : cues) cue.actor.Do(cue.trigger);
}

Actor Chapter::LeoAtHome(std::string_view pose) {
    // The point lies two units along negative z from his own place, so he faces that way wherever
    // the tile is.
    const Actor leo = Stage(Cast::Leo, Tile(27, 36)).Face(Tile(27, 36) + Vec3(0, 0, -2)).Do(pose);
    Props("Plot_LeoHome", 24, 34);
    return leo;
}

// Expects a black screen. The first move is hidden by it, and only the last stretch, from 0.5 to
// 0.3, is seen as the black lifts.
Sequence Chapter::ComeUpOn(Actor who) {
    Camera(who, 0.5f);
    co_await Seconds{1};
    BlackOut();
    Camera(who, 0.3f);
    co_await Seconds{1};
}

Sequence Chapter::FirstWordsAtHome(Actor leo, int slot, Mood mood, std::string_view sound) {
    co_await ComeUpOn(leo);
    BarsIn();
    co_await Seconds{1};
    co_await Line(leo, slot, mood, 1, {.then = {{leo, "idle"}}, .sound = sound, .afterTap = 0});
    ClearPortraits({slot});
    co_await FadeAway();
}

namespace {
// The boat sails at the water's height, whatever the ground under the grid would say.
Vec3 AtSea(Vec3 place) { return {place.x, -1.17f, place.z}; }
}  // namespace

Actor Chapter::StageBoat() {
    const Actor boat = Stage(Cast::Boat, AtSea(Tile(91, -12)));
    boat->m_NPC->SetLocalEuler({0, -90, 0});
    return boat;
}

Sequence Chapter::SailIn(Actor boat) {
    // Eight tiles, from x 91 where StageBoat puts it to 83, in four seconds. The wait of five
    // leaves one second of rest before the camera moves on.
    boat.GoTo(AtSea(Tile(83, -12)), 4);
    co_await Seconds{5};
    Camera(Tile(80, -9), 0.6f);
    co_await Seconds{1};
}

Sequence Chapter::Arrive(Actor caller, Actor other, Vec3 group) {
    caller.Face(group, 0.5f).Do("idle");
    co_await Seconds{0.5f};
    caller.Hush();
    other.Face(group, 0.5f).Do("idle");
    co_await Seconds{1};
}

void Chapter::HideTown() {
    BuildingMgr::instance().HideAllBuildingWhenPlayPlot();
    GameConfig::SendSeabirdsAway();
}

// Hides the town as well, so a script that sets props needs no HideTown of its own.
Ref<Node> Chapter::Props(const std::string& name, int x, int y) {
    HideTown();
    return BuildingMgr::instance().ShowPlotBuilding(name, x, y);
}

void Chapter::RemoveProps() { BuildingMgr::instance().HideAllPlotBuilding(); }

SequenceHandle Chapter::Camera(Vec3 place, float zoom, float seconds, float delay) {
    return CameraCtrl::instance().MoveTo(place, ECamMoveMethod::Ease, zoom, seconds, delay);
}

SequenceHandle Chapter::Camera(const Actor& actor, float zoom, float seconds) {
    return Camera(actor.Pos(), zoom, seconds);
}

void Chapter::CameraFollows(const Actor& actor, float seconds) {
    CameraCtrl::instance().MoveFollow(actor->m_NPC, seconds);
}

void Chapter::FreeCamera() {
    // Remembered so that Finish or StrikeStage restores the limits if the script does not call
    // CameraHome.
    m_CameraFreed = true;
    GameConfig::SetCameraMoveRangeNoLimit();
}

void Chapter::CameraHome() {
    m_CameraFreed = false;
    GameConfig::SetCameraMoveRangeAtHome();
}

void Chapter::Sound(std::string_view name) {
    if (!name.empty()) GameConfig::PlayGameSound(name);
}

void Chapter::Music(std::string_view name) {
    // An empty name leaves the present music playing.
    if (!name.empty()) AudioSystem::instance().pBGMusic().Play(name);
}

void Chapter::RainIn() {
    if (m_Rain) return;
    m_Rain = ParticlePlay::Add(pageGuide->NodeRef(), "StoryRain", Vec3(0, 430, 0));
    // Puts the drops behind the page's other children, so that they do not cover the speech.
    if (const Ref<Node>& drops = m_Rain->pParticleGO()) drops->SetAsFirstSibling();
}

void Chapter::RainOut() {
    // m_Rain is emptied at once, so RainIn can start new rain while the old still dies away.
    if (m_Rain) std::exchange(m_Rain, {})->StopAndDestroy(1.5f);
}

Sequence Chapter::FadeAway() {
    BarsOut();
    BlackIn();
    co_await Seconds{1};
}

Sequence Chapter::PickUpPhone(Actor who) {
    // Kept so that HangUp can destroy it.
    m_Phone = who.Do("tel1").Hold("handle04");
    co_await Seconds{0.4f};
    who.Do("tel2");
}

void Chapter::HangUp(const Actor& who) {
    if (m_Phone) std::exchange(m_Phone, {})->Destroy();
    who.Do("idle");
}

Sequence Chapter::FadeBack() {
    BlackOut();
    co_await Seconds{1};
}

void Chapter::Listener(const Actor& who, int slot, Mood mood, float delay) {
    // Slots run from 1 to 4, as in NPC_POS_TYPE; the conversion does not check the range.
    pageGuide->ShowNpcPic_OnlyShow(NPC_POS_TYPE{slot}, PortraitOf(who.GetRole(), mood), delay);
}

void Chapter::HidePortraits(std::initializer_list<int> slots) {
    for (const int slot : slots) pageGuide->HideNpcPic(NPC_POS_TYPE{slot});
}

void Chapter::ClearPortraits(std::initializer_list<int> slots) {
    HidePortraits(slots);
    pageGuide->SetCurSpeakNpcNo(0);
}

Sequence Chapter::Tap() {
    // Works on the mask that Mask made last, so one has to be up before the first tap is awaited.
    m_GuideMask->SetClickMaskConfirm(0, true);
    s_AwaitingTap = this;
    co_await Until{[] { return UIGuideMask::m_ClickMaskConfirm; }};
    s_AwaitingTap = nullptr;
}

Sequence Chapter::Line(Actor speaker, int slot, Mood mood, Key key, LineOptions options) {
    Pose(options.first);
    Sound(options.sound);
    // A voice without a figure gets no bubble even if one is asked for. The result is kept so that
    // only a bubble opened here is closed below.
    const bool bubbles = options.bubble && speaker.HasFigure();
    if (bubbles) speaker.Say(options.bubbleText, *options.bubble);
    Say(speaker, slot, mood, Words(key));
    co_await Seconds{options.beforeTap};
    co_await Tap();
    // Speech, bubble and portrait stay, and the `then` poses are not played; Unsay can close the
    // first two later.
    if (options.staysUp) co_return;

    pageGuide->HideTalk();
    if (bubbles) speaker.Hush();
    Pose(options.then);
    if (options.leaves) HidePortraits({slot});
    if (options.afterTap > 0) co_await Seconds{options.afterTap};
}

void Chapter::Say(const Actor& speaker, int slot, Mood mood, std::string text) {
    const Role& role = speaker.GetRole();
    pageGuide->ShowTalk(NPC_POS_TYPE{slot}, PortraitOf(role, mood), NameOf(role), std::move(text));
}

void Chapter::Unsay(const Actor& speaker) {
    pageGuide->HideTalk();
    speaker.Hush();
}

Sequence Chapter::Narration(Key key, NarrationOptions options) {
    pageGuide->ShowTalk_BlackBG(Words(key), kTextFade);
    co_await Seconds{options.beforeTap};
    // Comes after the wait and before Tap, so that the tap is awaited on the new mask.
    if (options.freshMask) Mask();
    co_await Tap();
    pageGuide->HideTalk_BlackBG(kTextFade);
    if (options.afterTap > 0) co_await Seconds{options.afterTap};
}

Sequence Chapter::PhoneRings(Key first, Key second) {
    Sound(GameConfig::GetPhoneSound());
    co_await Narration(first);
    co_await Narration(second, {.afterTap = 1});
    co_await FadeBack();
    BarsIn();
}

// With ringsBefore the phone sounds before both texts, otherwise only before the second.
Sequence Chapter::AnswerTheCall(Actor who, Key first, Key second, bool ringsBefore) {
    if (ringsBefore) Sound(GameConfig::GetPhoneSound());
    co_await Narration(first);
    Sound(GameConfig::GetPhoneSound());
    co_await Narration(second, {.afterTap = 1});
    co_await FadeBack();
    BarsIn();
    co_await PickUpPhone(who);
}

Sequence Chapter::BookEnd(std::string_view picture, std::vector<PictureLine> lines) {
    ParticlePlay::Add(UISystem::pUIRootRectTransform(), "HappyFinish", Vec3(0))->PlayAndDestroy(10);
    Sound(GameConfig::GetHappyCGSound());
    pageGuide->ShowCG(picture);
    co_await Seconds{1.2f};

    for (const PictureLine& line : lines) {
        // Compares addresses, which works because `line` is a reference into the vector; a copy
        // would never match.
        const bool first = &line == &lines.front();
        if (!first) co_await Seconds{0.3f};
        const std::string name =
            line.speaker ? fmt::format("\n\n<color=#ff5588>{}</color>：", NameOf(*line.speaker)) : "";
        // Waits until the text is typed out, and half a second more, before a tap counts: 50
        // characters take 2.2 + 0.5 = 2.7 seconds.
        co_await Seconds{pageGuide->ShowTalk_BlackBG_CG(first, name, Words(line.key), kTextFade) + 0.5f};
        co_await Tap();
    }
    pageGuide->HideTalk_BlackBG_CG(0.2f);
    pageGuide->HideCG();
    co_await Seconds{1};
}

// Not a sequence itself, since the list of slots would not outlive the call.
Sequence Chapter::Curtain(std::initializer_list<int> slots, float pause, float after) {
    // Runs at the call itself, even if the returned sequence is awaited later.
    ClearPortraits(slots);
    return CorCurtain(pause, after);
}

Sequence Chapter::CorCurtain(float pause, float after) {
    co_await Seconds{0.3f};
    co_await Seconds{pause};
    BarsOut();
    co_await Seconds{after};
}

Sequence Chapter::Finish(FinishOptions options) {
    if (options.newMask) UISystem::CreateUIGuideFullMask(0);
    BeginToEnd();
    // Day returns either here, while the screen may still be turning black, or below, once the
    // black has closed.
    if (options.endsNight == NightEnds::WithBlack) NightOut();
    if (!options.alreadyBlack) {
        BlackIn();
        co_await Seconds{1};
    }
    if (options.endsNight == NightEnds::BehindBlack) NightOut();

    // A freed camera may be far from home, so it is brought back quickly while the black hides the
    // jump.
    if (std::exchange(m_CameraFreed, false)) {
        GameConfig::SetCameraMoveRangeAtHome();
        Camera(Tile(27, 36), 0.5f, 0.1f);
    }
    for (const Ref<Node>& prop : options.props) {
        if (prop) prop->Destroy();
    }
    NPCMgr::PlotHideAllNPC(m_NpcList);
    RemoveProps();
    BuildingMgr::instance().ShowAllBuildingWhenFinishPlayPlot();
    // A negative value picks the default: one second if the screen was black already, none if the
    // fade above has just taken its second.
    const float settles = options.settles >= 0 ? options.settles : options.alreadyBlack ? 1.0f : 0.0f;
    if (settles > 0) co_await Seconds{settles};
    co_await FadeBack();
    if (options.lingers > 0) co_await Seconds{options.lingers};

    Close();
    Music(options.music);
    GiftMgr::instance().ShowAllAirballoon();
    // The buttons return only when no task dialog has opened.
    if (!OfferNextTask()) Hud().ShowAllBottomBtns();
}

void Chapter::BeginToEnd() {
    BuildingMgr::instance().ClearLimitSelectBuilding();
    m_BeginThisGuide = false;
}

// Figures, props and the hidden town stay as they are, ready for whatever follows.
void Chapter::Handover() {
    BeginToEnd();
    Close();
}

void Chapter::Close() {
    // Has to be set before DoDestroy, which would otherwise strike the stage.
    m_Closing = true;
    UISystem::ClearUIGuideMask();
    UISystem::DeleteUIPage(pageGuide);
    DoDestroy();
}

bool Chapter::OfferNextTask() {
    // A task that waits for a higher level is not offered yet: the chapter ends on the town as it would without one.
    if (!StoryTaskMgr::instance().IsOffered()) return false;
    StoryTaskMgr::instance().OpenStoryDialog();
    return true;
}

// m_MarketBuilding is null after Play until it is set for this chapter.
void Chapter::OnClickMarket() const { BuildingMgr::instance().pBuildingSelect(m_MarketBuilding); }

void Chapter::OnOpenHiveMenuConfirm() {
    // The new mask is up before the flag is raised, so a script that waits for the flag can go
    // straight on to a tap.
    Mask();
    m_OpenMarketMenuConfirm = true;
}

}  // namespace tamwick
