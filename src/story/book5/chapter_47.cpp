/*
 * Plays a bedside talk between four actors and then a phone call, with one extra figure in the
 * room who has no lines. Everyone is placed, turned and seated before BlackOut. In the talk, .then
 * often sets up the next speaker's pose, so neighbouring lines belong together. The house is left
 * behind the closed curtain, and Finish is told that the screen is black already.
 */
#include "story/script/indoor_chapter.h"

namespace tamwick {

// In the sickroom Dr. Ellie keeps Charlie in bed, and Professor Lina rings about the samples.
class GuidePlotTestMgr_p47 final : public Guide<GuidePlotTestMgr_p47, IndoorChapter> {
    Sequence CorBeginPlay() override;
};
TAMWICK_CHAPTER(GuidePlotTestMgr_p47, "47");

namespace {
constexpr int kSickroom = 3, kBed = 58, kLeoChair = 89, kRickChair = 88;
}  // namespace

Sequence GuidePlotTestMgr_p47::CorBeginPlay() {
    co_await Open("P47");
    co_await EnterHouse(3, kSickroom);
    Music("Village");
    const Vec3 bed = FurniturePos(kBed);
    HouseCamera(bed, {.angle = 180, .height = 0.1f, .zoom = 20, .seconds = 0.5f, .freeY = true});
    co_await Seconds{0.5f};
    // Show is given the position read after PutInRoom, so the actor appears where the room put it
    // and not at the raw coordinates passed to Stage. The actor is returned so that staging and
    // placing fit in one expression.
    const auto place = [&](Actor actor, Vec3 local) {
        PutInRoom(actor, kSickroom, local);
        actor->Show(actor.Pos());
        return actor;
    };
    // Rick and Leo share one spot because it is passed through while the screen is black; the two
    // awaited Sit calls move them to separate chairs.
    const Actor rick = place(Stage(Cast::ShiRuiKe, {12.65f, 0, 7.98f}), {12.65f, 0, 7.98f});
    const Actor leo = place(Stage(Cast::Leo, {12.65f, 0, 7.98f}), {12.65f, 0, 7.98f});
    const Actor ellie = place(Stage(Cast::AiLiEr, {12.497f, 0, 4.248f}), {12.497f, 0, 4.248f});
    const Actor charlie = place(Stage(Cast::ChaEr, {12.63f, 0.2f, 5.15f}), {12.63f, 0.2f, 5.15f});
    const Actor visitor = place(StageExtra("npc_b5", {15.51f, -0.02f, 5.514f}), {15.51f, -0.02f, 5.514f});
    charlie->m_NPC->SetLocalEuler({0, -90, 0});
    charlie.Do("sit");
    ellie->m_NPC->SetLocalEuler({0, 10, 0});
    visitor->m_NPC->SetLocalEuler({0, -180, 0});
    co_await Sit(leo, kLeoChair, 0);
    co_await Sit(rick, kRickChair, 0);
    co_await Seconds{0.3f};
    BlackOut();
    HouseCamera(bed + Vec3(-2.1f, 0.1f, -0.6f),
                {.angle = 225, .height = 0.4f, .zoom = 20, .seconds = 0.5f, .freeY = true});
    co_await Seconds{1};
    BarsIn();
    co_await Seconds{0.6f};
    Listener(ellie, 4, Normal);
    co_await Seconds{0.5f};

    // The .then pose is for Ellie, who speaks next. Her "Take" holds through key 2 and is ended by
    // the Pose after it.
    co_await Talk(charlie, 1, Normal, 1, {.then = {{ellie, "Take"}}});
    co_await Talk(ellie, 4, Normal, 2, {.afterTap = 0});
    Pose({{ellie, "idle"}, {charlie, "headache"}});
    co_await Seconds{0.3f};
    // He sits up on the edge of the bed.
    const Vec3 onBed = charlie->m_NPC->LocalPosition();
    // Only y changes, dropping him from the height of 0.2 at which he was placed; x and z are
    // kept, so he stays where he lay.
    charlie->m_NPC->SetLocalPosition({onBed.x, 0, onBed.z});
    charlie.Face(ellie, 0.5f);
    co_await Seconds{0.5f};
    co_await Talk(charlie, 1, Normal, 3, {.then = {{charlie, "idle"}, {ellie, "dissatisfied"}}});
    co_await Talk(ellie, 4, Normal, 4, {.afterTap = 0});
    ellie.Do("idle");
    HouseCamera(FurniturePos(kLeoChair) + Vec3(-1, 0, -1.5f),
                {.angle = 225, .height = 0.4f, .zoom = 20, .seconds = 1, .freeY = true});
    co_await Seconds{1};
    co_await Seconds{0.5f};
    co_await Talk(leo, 2, Normal, 5);
    co_await Talk(rick, 3, Happy, 6);
    ellie.Face(leo, 0.8f);
    co_await Talk(ellie, 4, Happy, 7);
    // He stands first, has half a second for it, and then turns, so the turn is not made from the
    // chair. Rick does the same after key 8.
    StandUp(leo);
    co_await Seconds{0.5f};
    leo.Face(ellie, 0.5f);
    co_await Seconds{0.5f};
    co_await Talk(leo, 2, Happy, 8, {.afterTap = 0});
    StandUp(rick);
    co_await Seconds{0.5f};
    rick.Face(ellie, 0.5f);
    co_await Seconds{0.5f};
    co_await Talk(rick, 3, Happy, 9, {.then = {{charlie, "dissatisfied2"}}});
    // One .then closes Charlie's pose and opens Leo's for key 11. Key 11 does the reverse, and the
    // idle after key 12 ends the chain.
    co_await Talk(charlie, 1, Normal, 10, {.then = {{charlie, "idle"}, {leo, "Take"}}});
    co_await Talk(leo, 2, Normal, 11, {.then = {{leo, "idle"}, {charlie, "dissatisfied"}}});
    co_await Talk(charlie, 1, Normal, 12, {.afterTap = 0});
    charlie.Do("idle");
    co_await Seconds{0.3f};
    // All four slots are emptied because the call uses them differently: Leo moves from 2 to 4,
    // which was Ellie's, and the caller takes Charlie's slot 1.
    ClearPortraits({1, 2, 3, 4});
    BlackIn();
    co_await Seconds{1};
    co_await Narration(13);
    Sound(GameConfig::GetPhoneSound());
    co_await Narration(14);
    BlackOut();
    co_await Seconds{1};

    // The professor, on the telephone.
    leo.Face(leo.Pos() + Vec3(0, 0, -1), 0.8f);
    // As long as the turn, so Leo has turned away before he picks up the phone.
    co_await Seconds{0.8f};
    co_await PickUpPhone(leo);
    Listener(leo, 4, Normal);
    co_await Seconds{0.5f};
    co_await Talk(Cast::LinBoShi, 1, Normal, 15, {.sound = GameConfig::GetHelloGirlSound()});
    co_await Talk(leo, 4, Normal, 16, {.afterTap = 0.3f});
    co_await Curtain({1, 4}, 0.2f, 0.5f);
    // Has to come after the curtain, or the room would be left in plain view.
    co_await LeaveHouseInBlack();
    co_await Finish({.alreadyBlack = true, .lingers = 0.5f});
}

}  // namespace tamwick
