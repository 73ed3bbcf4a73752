/*
 * Plays Carol and Leo's talk outside her house, then moves both of them to the spring, where Mira
 * joins in. The two actors are reused through Show, and the second set is laid out between
 * FadeAway and FadeBack. Leo keeps portrait slot 1 and Carol slot 4 in both places, which leaves
 * slot 2 for Mira.
 */
#include "story/script/chapter.h"

namespace tamwick {

// Carol chooses palms for the spring, and sends them to Sebastian for the rest.
class GuidePlotTestMgr_p22 final : public Guide<GuidePlotTestMgr_p22, Chapter> {
    Sequence CorBeginPlay() override;
};
TAMWICK_CHAPTER(GuidePlotTestMgr_p22, "22");

Sequence GuidePlotTestMgr_p22::CorBeginPlay() {
    co_await Open("P22", {.black = false});
    BarsIn();
    const Actor leo = Stage(Cast::Leo, Tile(39, 35));
    const Actor carol = Stage(Cast::KaLuoEr, Tile(39, 37));
    // Both have to be on their tiles before either can turn to the other.
    leo.Face(carol);
    carol.Face(leo);
    Music("YanHui");
    BlackIn();
    co_await Seconds{1};
    HideTown();
    RemoveProps();
    Props("Plot_KaLuoErHome", 38, 35);
    Camera(carol, 0.3f);
    co_await Seconds{1};
    BlackOut();
    Listener(leo, 1, Happy);
    co_await Seconds{0.5f};

    co_await Line(carol, 4, Happy, 1,
                  {.first = {{carol, "dissatisfied"}}, .sound = GameConfig::GetSmileGirlSound(), .beforeTap = 1.5f});
    co_await Line(leo, 1, Happy, 2, {.first = {{leo, "Take"}, {carol, "idle"}}});
    co_await Line(carol, 4, Happy, 3, {.first = {{leo, "idle"}, {carol, "Take"}}});
    co_await Line(leo, 1, Happy, 4, {.first = {{leo, "laughter"}, {carol, "idle"}}});
    co_await Line(carol, 4, Normal, 5, {.first = {{leo, "idle"}, {carol, "dissatisfied"}}, .afterTap = 0.3f});
    // The portraits go and Carol returns to idle before the fade, so her last gesture is not
    // carried over to the spring.
    ClearPortraits({1, 4});
    carol.Do("idle");
    co_await FadeAway();

    // Up at the spring, where Mira is waiting.
    Props("Plot_WenQuan", 55, 64);
    // The camera is aimed at the tile Carol is about to be given, so the tile here and the one in
    // her Show call should change together.
    Camera(Tile(65, 70), 0.3f, 0.5f);
    leo->Show(Tile(66, 68));
    const Actor mira = Stage(Cast::MeiLa, Tile(64, 68));
    carol->Show(Tile(65, 70));
    // Leo and Mira look straight along z and Carol looks back the other way. Turning the pair to
    // Carol herself would angle them inwards, since she stands on the column between theirs.
    leo.Face(leo.Pos() + Vec3(0, 0, 1));
    mira.Face(mira.Pos() + Vec3(0, 0, 1));
    carol.Face(carol.Pos() + Vec3(0, 0, -1));
    co_await Seconds{1};
    co_await FadeBack();
    BarsIn();
    co_await Seconds{0.5f};
    Listener(leo, 1, Normal);
    Listener(carol, 4, Normal);
    co_await Seconds{0.5f};
    mira.Do("runaround");
    co_await Seconds{1};

    mira.Face(carol, 0.7f);
    co_await Line(
        mira, 2, Happy, 6,
        {.first = {{mira, "Take"}}, .sound = GameConfig::GetWaOhGirlSound(), .bubble = LeftBubble, .beforeTap = 1.5f});
    co_await Line(carol, 4, Normal, 7,
                  {.first = {{mira, "idle"}, {carol, "Take"}}, .sound = GameConfig::GetSmileGirlSound()});
    // Leo has been looking straight ahead until now, and turns to Carol as he answers her.
    leo.Face(carol, 0.7f);
    co_await Line(leo, 1, Happy, 8, {.first = {{leo, "yes"}, {carol, "idle"}}});
    co_await Line(mira, 2, Normal, 9,
                  {.first = {{leo, "idle"}, {mira, "Take"}}, .bubble = LeftBubble, .afterTap = 0.3f});
    // Mira's slot 2 is in the list along with the two that were set up by Listener.
    co_await Curtain({1, 2, 4}, 0.1f);
    co_await Finish();
}

}  // namespace tamwick
