#include "story/script/chapter.h"

namespace tamwick {

// Hayley has an idea: run well, the spring could bring visitors to the island, and she would put it on television.
class GuidePlotTestMgr_p20 final : public Guide<GuidePlotTestMgr_p20, Chapter> {
    Sequence CorBeginPlay() override;
};
TAMWICK_CHAPTER(GuidePlotTestMgr_p20, "20");

Sequence GuidePlotTestMgr_p20::CorBeginPlay() {
    co_await Open("P20", {.black = false});
    BarsIn();
    // The tile is written out twice because leo cannot be asked for his position inside his own
    // initialiser.
    const Actor leo = Stage(Cast::Leo, Tile(27, 36)).Face(Tile(27, 36) + Vec3(0, 0, -2)).Do("inspire");
    Music("Village");
    BlackIn();
    co_await Seconds{1};
    Props("Plot_LeoHome", 24, 34);
    co_await ComeUpOn(leo);
    co_await Seconds{0.3f};
    co_await Line(leo, 1, Normal, 1, {.afterTap = 0});
    ClearPortraits({1});
    BlackIn();
    co_await Seconds{0.5f};
    // Leo drops his gesture half a second after BlackIn, and 0.7 seconds more pass before he is
    // moved, so the picture has 1.2 seconds to go dark.
    leo.Do("idle");
    co_await Seconds{0.7f};

    // At Mira's gate, where Hayley catches them both.
    const Actor hayley = Stage(Cast::HaiYa, Tile(31, 54)).Face(Tile(32, 54));
    // Leo is moved before anyone turns to him. Were the turns made first, they would be worked out
    // from his old place at home.
    leo->Show(Tile(32, 53));
    leo.Face(hayley);
    const Actor mira = Stage(Cast::MeiLa, Tile(32, 54)).Face(leo);
    RemoveProps();
    Props("Plot_MeiLaHome", 25, 47);
    Camera(mira, 0.5f, 0.1f);
    co_await Seconds{0.5f};
    co_await FadeBack();
    Camera(mira, 0.4f);
    co_await Seconds{1};
    // Leo spoke from slot 1 at home. Here he has slot 4, and Hayley can use slot 1 because it was
    // cleared after his line.
    Listener(leo, 4, Happy);
    Listener(mira, 3, Happy);
    co_await Seconds{0.5f};

    hayley.Face(leo, 0.3f);
    // Designated initialisers must follow the order in which the options are declared, so a new
    // one has to go in its proper place: first, sound, bubble, bubbleText, beforeTap, afterTap.
    co_await Line(hayley, 1, Happy, 2,
                  {.first = {{hayley, "bai"}, {leo, "idle"}},
                   .sound = GameConfig::GetHelloGirlSound(),
                   .bubble = LeftBubble,
                   .beforeTap = 1.5f});
    co_await Line(leo, 4, Happy, 3,
                  {.first = {{hayley, "idle"}, {leo, "dissatisfied"}},
                   .sound = GameConfig::GetHelloBoySound(),
                   .bubbleText = "？"});
    Music("happy");
    co_await Line(hayley, 1, Normal, 4,
                  {.first = {{hayley, "laughter"}, {leo, "idle"}},
                   .sound = GameConfig::GetSmileGirlSound(),
                   .bubble = LeftBubble,
                   .beforeTap = 1.5f});
    co_await Line(leo, 4, Happy, 5, {.first = {{hayley, "idle"}, {leo, "dissatisfied"}}});
    // The half-second turn is not awaited, so Mira is still turning as her line starts.
    mira.Face(leo, 0.5f);
    co_await Line(mira, 3, Normal, 6, {.first = {{leo, "idle"}, {mira, "Take"}}, .bubble = LeftBubble});
    co_await Line(leo, 4, Happy, 7, {.first = {{mira, "idle"}, {leo, "dissatisfied"}}});
    co_await Line(hayley, 1, Happy, 8,
                  {.first = {{hayley, "dissatisfied"}, {leo, "idle"}},
                   .sound = GameConfig::GetWaOhGirlSound(),
                   .bubble = LeftBubble,
                   .beforeTap = 1.5f});
    co_await Line(leo, 4, Happy, 9, {.first = {{hayley, "idle"}, {leo, "Take"}}});
    mira.Face(hayley, 0.5f);
    co_await Line(mira, 3, Happy, 10, {.first = {{leo, "idle"}, {mira, "Take"}}, .bubble = LeftBubble});
    leo.Face(mira, 0.5f);
    co_await Line(leo, 4, Happy, 11, {.first = {{mira, "idle"}, {leo, "dissatisfied"}}});
    hayley.Face(mira, 0.5f);
    co_await Line(hayley, 1, Happy, 12,
                  {.first = {{hayley, "Take"}, {leo, "idle"}},
                   .sound = GameConfig::GetWaOhGirlSound(),
                   .bubble = LeftBubble,
                   .beforeTap = 1.5f,
                   .afterTap = 0});
    // These are the three slots used at the gate: Hayley 1, Mira 3 and Leo 4. A speaker added in
    // slot 2 would have to be added here as well.
    ClearPortraits({1, 3, 4});
    co_await Seconds{0.3f};
    co_await Seconds{0.2f};
    BarsOut();
    co_await Seconds{0.5f};
    co_await Finish();
}

}  // namespace tamwick
