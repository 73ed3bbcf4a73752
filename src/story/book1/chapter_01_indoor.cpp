/*
 * Plays the scene in the house: three actors are staged, talk, walk to their seats, talk again,
 * and the tutorial's first guide begins. The main coroutine awaits Leo's walks and the lines, and
 * uses Start to let the others walk at the same time. The two small sequences below exist for
 * that, each joining a walk to what the actor does on arrival.
 */
#include "features/npc/townsfolk/npc_mgr.h"
#include "guides/guide_mgr.h"
#include "guides/tutorial/first_session.h"
#include "story/script/indoor_chapter.h"

namespace tamwick {

// The rest of the prologue: the elder welcomes Leo, and gives the old farm into his care.
class GuideIndoorMgr_p1 final : public Guide<GuideIndoorMgr_p1, IndoorChapter> {
public:
    GuideIndoorMgr_p1() : Guide({.townIsReady = true, .leavesTownLocked = true}) {}

private:
    // Leo gets the armchair, the elder the sofa and Mira the stool; the table only gives the
    // camera a point to aim by.
    static constexpr int kArmchair = 150, kSofa = 151, kTable = 152, kStool = 211;

    Sequence CorBeginPlay() override;
    Sequence CorWalkAndTurn(Actor actor, NPCPathAsset path, float turn, Vec3 towards, float seconds);
    Sequence CorWalkAndSit(Actor actor, NPCPathAsset path, int furnitureId);
    // Nobody has a head bubble here, and each portrait goes with its line.
    Sequence Talk(Actor speaker, int slot, Mood mood, Key key, float afterTap = 0.5f) {
        // Since portraits leave with their lines, a slot is free for another speaker: Mira speaks
        // from 4 at first, which is Leo's slot later, and then from 1, which is the elder's.
        return Line(speaker, slot, mood, key, {.bubble = {}, .afterTap = afterTap, .leaves = true});
    }
};
TAMWICK_CHAPTER(GuideIndoorMgr_p1, "1_indoor");

Sequence GuideIndoorMgr_p1::CorBeginPlay() {
    Mask();
    OpenPage("Indoor_p1");
    // The house is entered and the actors are staged between this and BlackOut, so that neither is
    // seen happening.
    BlackIn();
    co_await EnterHouse(1, 1);

    NPCMgr::PlotHideAllNPC(m_LeftStanding);
    const NPCPathAsset elderComes = Path("zhanglao_p1_1"), elderToSeat = Path("zhanglao_p1_2");
    const NPCPathAsset leoComes = Path("leo_p1_1"), leoToSeat = Path("leo_p1_2");
    const NPCPathAsset miraToSeat = Path("meila_p1_1");
    const Vec3 ahead{0, 0, -1};
    // Each actor stands where their first path begins, so that no walk opens with a jump. The
    // elder is staged first because the other two are turned to him.
    const Actor elder = Stage(Cast::ZhangLao, StartOf(elderComes)).Face(StartOf(elderComes) + ahead).Do("idle");
    const Actor mira = Stage(Cast::MeiLa, StartOf(miraToSeat)).Face(elder).Do("idle");
    const Actor leo = Stage(Cast::Leo, StartOf(leoComes)).Face(elder).Do("idle");
    co_await Seconds{1};
    BlackOut();
    HouseCamera(elder.Pos() + ahead * 0.5f, {.height = 0.8f});
    co_await Seconds{1.5f};
    BarsIn();
    co_await Seconds{0.6f};

    Sound(GameConfig::GetSmileGirlSound());
    co_await Talk(mira.Do("applaud"), 4, Happy, 1, 0);
    mira.Do("idle");
    co_await Seconds{0.6f};
    Sound(GameConfig::GetHaHaManSound());
    co_await Talk(elder.Do("dissatisfied"), 1, Happy, 2, 0);
    BarsOut();
    HouseCamera(elder.Pos(), {.height = 0.7f, .zoom = 1, .seconds = 1.5f});
    co_await Seconds{1.5f};

    // The elder walks while Leo does, and turns to the end of Leo's path, not to Leo, who may
    // still be on his way. The camera move below takes its length from the elder's path, to keep
    // pace with him.
    Start(CorWalkAndTurn(elder, elderComes, 0, EndOf(leoComes), 0.5f));
    HouseCamera(EndOf(elderComes), {.height = 0.7f, .zoom = 1, .seconds = elderComes.duration});
    co_await Walk(leo, leoComes);
    HouseCamera(leo.Pos(), {.angle = -140, .added = true, .height = 0.8f, .seconds = 2});
    leo.Face(elder, 0.5f);
    BarsIn();
    co_await Seconds{0.6f};
    co_await Talk(leo.Do("applaud"), 4, Happy, 3);
    co_await Talk(elder, 1, Happy, 4);
    BarsOut();
    co_await Seconds{0.6f};

    HouseCamera(FurniturePos(kTable) + Vec3(0.9f, 0, -1), {.angle = -140, .height = 0.4f, .seconds = 6});
    Start(CorWalkAndTurn(elder, elderToSeat, 0.1f, EndOf(elderToSeat) + ahead, 0.2f));
    Start(CorWalkAndSit(mira, miraToSeat, kStool));
    // Only this walk is awaited, so the elder's sitting down is timed by Leo's arrival. Mira sits
    // by herself whenever her own path ends.
    co_await Walk(leo, leoToSeat);
    co_await Sit(elder, kSofa, 1);
    co_await Seconds{1};
    co_await Sit(leo, kArmchair, 0);
    co_await Seconds{2};
    BarsIn();
    co_await Seconds{0.6f};

    co_await Talk(elder, 1, Normal, 5);
    co_await Talk(leo, 4, Normal, 6);
    co_await Talk(elder, 1, Normal, 7);
    co_await Talk(leo, 4, Happy, 8);
    co_await Talk(mira, 1, Normal, 9);
    co_await Talk(elder, 1, Normal, 10);
    // No pause after the tap here, as the script reports its step first and then waits half a
    // second itself.
    co_await Talk(leo, 4, Happy, 11, 0);
    GuideMgr::ReportStep(5);
    co_await Seconds{0.5f};
    BarsOut();
    co_await Seconds{0.3f};

    for (const Actor& actor : {leo, elder, mira}) actor.Detach();
    NPCMgr::PlotHideAllNPC(m_NpcList);
    Close();
    LeaveHouse();
    // Last of all, once the actors are let go, the page is closed and the house is left.
    GuideMgrPart1::BeginGuide();
}

// The parameters are values because the caller does not wait: a coroutine keeps copies in its
// frame, whereas a reference to a temporary such as EndOf(leoComes) would dangle after the first
// suspension.
Sequence GuideIndoorMgr_p1::CorWalkAndTurn(Actor actor, NPCPathAsset path, float turn, Vec3 towards, float seconds) {
    co_await Walk(actor, std::move(path), {.turn = turn});
    actor.Face(towards, seconds);
}

Sequence GuideIndoorMgr_p1::CorWalkAndSit(Actor actor, NPCPathAsset path, int furnitureId) {
    co_await Walk(actor, std::move(path));
    co_await Sit(actor, furnitureId, kAnySeat);
}

}  // namespace tamwick
