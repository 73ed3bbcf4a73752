/*
 * Plays the opening as one coroutine: four narrated cartoons, a letter, two more narrated
 * cartoons, then a talk between two actors on the town's tiles. Each co_await holds the script
 * until that step is over, while the plain calls return at once, so the pauses between them set
 * the pace. At its end it queues the chapter registered as "1_indoor", which carries the story on.
 */
#include "guides/guide_mgr.h"
#include "story/script/chapter.h"
#include "town/ambient/ambience.h"
#include "ui/guide_mask.h"

namespace tamwick {

// The prologue: Leo's years in the city, Mira's letter, and her welcome at the dock.
class GuidePlotTestMgr final : public Guide<GuidePlotTestMgr, Chapter> {
public:
    GuidePlotTestMgr() : Guide({.leavesTownLocked = true}) {}

private:
    Sequence CorBeginPlay() override;
};
TAMWICK_CHAPTER(GuidePlotTestMgr, "1");

Sequence GuidePlotTestMgr::CorBeginPlay() {
    GuideMgr::ReportStep(1);
    // Stopped for the length of the cartoons; StartCheckAndPlayEvtSound takes it up again once the
    // actors are on stage.
    GameConfig::StopEvtSound();
    co_await Open("P1", {.music = "ningjing"});

    pageGuide->ShowSpineCartoon("UICartoon1", "show1", 1.3f, "loop1", false);
    co_await Seconds{1.5f};
    co_await Narration(1, {.beforeTap = 2.5f, .freshMask = true});
    pageGuide->NextSpineCartoon("show2", 1.3f, "loop2", false);
    co_await Seconds{1.5f};
    co_await Narration(2, {.beforeTap = 2.5f});
    pageGuide->NextSpineCartoon("show3", 1.3f, "loop3", true);
    co_await Seconds{1.5f};
    co_await Narration(3, {.beforeTap = 2.5f});
    pageGuide->NextSpineCartoon("show4", 1.3f, "loop4", false);
    co_await Seconds{1.5f};
    co_await Narration(4, {.beforeTap = 2.5f, .afterTap = 1});
    GuideMgr::ReportStep(2);
    pageGuide->HideSpineCartoon();
    co_await Seconds{1};

    pageGuide->ShowCartoon("CG_Cartoon_1");
    co_await Seconds{1.5f};
    pageGuide->ShowTalk_Letter(Words(5), Words(6), 0.5f);
    co_await Seconds{3};
    Mask();
    co_await Tap();
    pageGuide->HideTalk_Letter(0.5f);
    co_await Seconds{0.5f};
    pageGuide->HideCartoon();
    co_await Seconds{1};

    pageGuide->ShowSpineCartoon("UICartoon2", "show1", 1.833f, "loop1", true);
    co_await Seconds{1.5f};
    co_await Narration(7, {.beforeTap = 2.5f, .freshMask = true});
    pageGuide->NextSpineCartoon("show2", 1.833f, "loop2", true);
    co_await Seconds{1.5f};
    co_await Narration(8, {.beforeTap = 2.5f});
    GuideMgr::ReportStep(3);
    pageGuide->HideSpineCartoon();
    co_await Seconds{1};

    // Leo is not staged yet, so Mira is turned to the tile that he gets on the next line, and he
    // can then face her directly.
    const Actor mira = Stage(Cast::MeiLa, Tile(34, 25)).Face(Tile(34, 24)).Do("bai");
    const Actor leo = Stage(Cast::Leo, Tile(34, 24)).Face(mira).Do("bai");
    co_await Seconds{1};
    BlackOut();
    Music("YanHui");
    GameConfig::StartCheckAndPlayEvtSound();
    // The camera call is not awaited, so the pause below repeats its last argument. Change the two
    // together, here and at the next camera move, or the script runs ahead of the picture.
    Camera(leo, 0.5f, 3);
    co_await Seconds{3};
    BarsIn();
    Camera(leo, 0.3f, 1.5f);
    co_await Seconds{1.5f};

    co_await Line(mira, 1, Happy, 9,
                  {.first = {{mira, "applaud"}, {leo, "idle"}}, .sound = GameConfig::GetHelloGirlSound()});
    co_await Line(leo, 4, Happy, 10,
                  {.first = {{mira, "idle"}, {leo, "Take"}}, .sound = GameConfig::GetHelloBoySound()});
    co_await Line(mira, 1, Happy, 11,
                  {.first = {{mira, "Take"}, {leo, "laughter"}}, .sound = GameConfig::GetSmileGirlSound()});
    co_await Line(leo, 4, Happy, 12, {.first = {{mira, "idle"}, {leo, "weary"}}, .afterTap = 0});
    GuideMgr::ReportStep(4);
    // Slots 1 and 4 are the ones that Mira's and Leo's lines used above.
    ClearPortraits({1, 4});
    BarsOut();
    co_await Seconds{0.5f};
    UISystem::CreateUIGuideFullMask(0);
    co_await Seconds{0.5f};

    // The game cannot be idle while this chapter runs, so the wait for it comes after the end.
    Handover();
    // The name has to match the one given to TAMWICK_CHAPTER in the indoor chapter, and this
    // chapter's m_NpcList is handed on with it.
    Chapters::BeginWhenIdle("1_indoor", m_NpcList);
}

}  // namespace tamwick
