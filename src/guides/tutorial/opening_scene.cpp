// Before the first lesson, Mira brings Leo to Angie, who is to be his guide.

#include "features/hud/uip_main_game_menu.h"
#include "guides/guide_mgr.h"
#include "guides/tutorial/first_session.h"
#include "story/script/chapter.h"

namespace tamwick {
namespace {

// Plays a short scripted scene: Mira and Leo walk up to Angie, three lines are spoken, and the
// first lesson begins. One coroutine does it all in order, with waits that give the walks and
// tweens time to finish. Its last two steps tear the scene down and call GuideBeginPart1, so the
// lessons take over without a pause.
constexpr int kReportMet = 6;

class OpeningScene final : public Guide<OpeningScene, Chapter> {
public:
    // The lessons follow at once and hold the town themselves, so it stays locked in between.
    OpeningScene() : Guide({.leavesTownLocked = true}) {}

private:
    std::string KeyPrefix() const override { return "GuideMgrPart1."; }

    Sequence CorBeginPlay() override {
        constexpr Vec3 kAhead{48.5f, 0, 35};
        Mask();
        OpenPage("P2_1");
        Music("normal");
        BlackIn(0.01f);
        Camera(Tile(33, 31), 0.5f, 0);
        co_await Seconds{0.5f};
        const Actor mira = Stage(Cast::MeiLa, Tile(34, 35)).Face(kAhead).Do("bai");
        const Actor leo = Stage(Cast::Leo, Tile(32, 35)).Face(kAhead).Do("bai");
        co_await Seconds{0.5f};

        const Actor angie = Stage(Cast::AnQiEr, Tile(33, 31)).Face(Tile(33, 32)).Do("bai");
        mira.Do("walk").GoTo(Tile(34, 32), 3);
        leo.Do("walk").GoTo(Tile(32, 32), 3);
        BlackOut();
        Camera(Tile(32, 32), 0.3f, 2);
        Hud().HideAllBottomBtns();
        // The walks were given 3 s as well, so both have arrived by the time they go idle.
        co_await Seconds{3};
        angie.Do("idle");
        mira.Do("idle").Face(angie, 0.5f);
        leo.Do("idle").Face(angie, 0.5f);
        co_await Seconds{1};
        BarsIn();
        co_await Seconds{0.5f};
        Listener(leo, 1, Normal);
        Listener(angie, 4, Happy);
        co_await Seconds{0.5f};

        // Mira, Leo and Angie keep the portraits 2, 1 and 4 throughout, the same numbers that
        // ClearPortraits gets at the end.
        co_await Line(mira, 2, Happy, 1, {.first = {{mira, "Take"}}, .bubble = LeftBubble, .beforeTap = 1.5f});
        co_await Line(leo, 1, Happy, 2, {.first = {{mira, "idle"}, {leo, "Take"}}});
        co_await Line(angie, 4, Happy, 3, {.first = {{leo, "idle"}, {angie, "Take"}}, .staysUp = true});
        GuideMgr::ReportStep(kReportMet);
        angie.Do("idle");
        ClearPortraits({1, 2, 4});
        for (const Actor& actor : {mira, leo, angie}) actor.Exit();
        m_NpcList.clear();
        co_await Seconds{0.5f};
        // Her last line was left up by staysUp, so it has to be taken down here.
        Unsay(angie);
        co_await Seconds{0.1f};
        BarsOut();
        DoDestroy();
        GuideMgrPart1::GuideBeginPart1();
    }
};

}  // namespace

void GuideMgrPart1::BeginGuide() { OpeningScene::instance().BeginGuide(); }

}  // namespace tamwick
