#include "story/script/chapter.h"

namespace tamwick {

// At the hospital, Dr. Ellie looks at Leo's back while Pansy looks on. The story tells this inside the house in chapter
// 11 instead, so nothing in the game plays this scene.
class GuidePlotTestMgr_p12 final : public Guide<GuidePlotTestMgr_p12, Chapter> {
public:
    // Starts nothing, and leaves no component behind that would count as a chapter in play.
    void BeginGuide(std::vector<NPCPtr> /*leftStanding*/) override { GuideComponent::DoDestroy(); }

private:
    Sequence CorBeginPlay() override;
};
TAMWICK_CHAPTER(GuidePlotTestMgr_p12, "12");

Sequence GuidePlotTestMgr_p12::CorBeginPlay() {
    co_await Open("P12", {.black = false});
    const Actor ellie = Stage(Cast::AiLiEr, Tile(39, 37)).Do("idle");
    const Actor leo = Stage(Cast::Leo, ellie.Pos() + Vec3(0, 0, -2.5f)).Do("idle");
    const Actor pansy = Stage(Cast::PanXi, ellie.Pos() + Vec3(1.5f, 0, -1.5f)).Do("idle");
    leo.Face(ellie);
    ellie.Face(leo);
    pansy.Face(ellie);
    BlackIn();
    co_await Seconds{1};
    Props("Plot_YiYuan", 38, 35);
    Camera(ellie, 0.5f);
    co_await Seconds{1};

    BlackOut();
    Camera(ellie, 0.3f, 1.5f);
    co_await Seconds{1.5f};
    BarsIn();
    Listener(leo, 1, Happy);
    Listener(pansy, 2, Normal);
    co_await Seconds{0.5f};

    co_await Line(ellie, 4, Normal, 1, {.first = {{ellie, "dissatisfied"}}, .beforeTap = 1.5f});
    co_await Line(leo, 1, Sleepy, 2, {.first = {{ellie, "idle"}, {leo, "headache"}}});
    co_await Line(pansy, 2, Happy, 3, {.first = {{leo, "idle"}, {pansy, "Take"}}});
    co_await Line(ellie, 4, Happy, 4, {.first = {{pansy, "idle"}, {ellie, "Take"}}});
    pansy.Face(leo, 0.5f);
    co_await Line(pansy, 2, Happy, 5, {.first = {{ellie, "idle"}, {pansy, "dissatisfied"}}});
    co_await Line(leo, 1, Cry, 6, {.first = {{pansy, "idle"}, {leo, "headache"}}});
    co_await Line(ellie, 4, Happy, 7, {.first = {{leo, "idle"}, {ellie, "dissatisfied"}}});
    co_await Line(leo, 1, Happy, 8, {.first = {{ellie, "idle"}, {leo, "Take"}}});
    co_await Line(ellie, 4, Normal, 9, {.first = {{leo, "idle"}, {ellie, "Take"}}});
    co_await Line(leo, 1, Happy, 10, {.first = {{ellie, "idle"}, {leo, "dissatisfied"}}, .afterTap = 0.3f});
    leo.Do("idle");
    co_await Curtain({1, 2, 4});
    co_await Finish({.music = {}});
}

}  // namespace tamwick
