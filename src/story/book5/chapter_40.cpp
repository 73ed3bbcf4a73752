/*
 * Plays a picnic in two halves, before and after a narrated gap, with a phone call in the second.
 * Unlike the actors, the picnic is a node that the chapter instantiates itself and keeps in a
 * member, so it has two ways out: Finish receives it as a prop, and DoDestroy destroys what the
 * member still holds.
 */
#include "engine/scene/templates.h"
#include "story/script/chapter.h"

namespace tamwick {

// A picnic at the mine, where the bees have gone, and Charlie says that the rock is warm.
class GuidePlotTestMgr_p40 final : public Guide<GuidePlotTestMgr_p40, Chapter> {
public:
    // The picnic is nobody's, and would stay behind.
    void DoDestroy() override {
        // The member is emptied before Destroy is called, so a second pass through here finds it
        // null. It is null as well when the chapter is torn down before the picnic is laid. The
        // base class runs last.
        if (m_Picnic) std::exchange(m_Picnic, {})->Destroy();
        Chapter::DoDestroy();
    }

private:
    Sequence CorBeginPlay() override;
    Ref<Node> m_Picnic;
};
TAMWICK_CHAPTER(GuidePlotTestMgr_p40, "40");

Sequence GuidePlotTestMgr_p40::CorBeginPlay() {
    co_await Open("P40", {.music = "happy"});
    const Actor charlie = Stage(Cast::ChaEr, Tile(6, 37)).Do("sit2");
    const Actor rick = Stage(Cast::ShiRuiKe, Tile(8, 37)).Do("sit2");
    const Actor leo = Stage(Cast::Leo, Tile(8, 31) + Vec3(0, 0.1f, 0));
    charlie.Face(Tile(7, 25));
    rick.Face(Tile(7, 25));
    Props("Plot_KuangDong", 3, 31);
    Camera(Tile(7, 38), 0.6f, 0.1f);
    co_await Seconds{0.2f};
    BlackOut();
    Camera(Tile(7, 38), 0.4f);
    co_await Seconds{1};
    BarsIn();
    // GoTo is not awaited. The run lasts 4 and the wait below matches it, so "idle" comes on
    // arrival; change the two together. The 0.1 in y is the same as at his staging, which keeps
    // his height level.
    leo.Do("run").GoTo(Tile(7, 36) + Vec3(0, 0.1f, 0), 4);
    co_await Seconds{4};
    leo.Do("idle");
    Listener(leo, 4, Happy);
    Listener(charlie, 1, Happy);
    co_await Seconds{0.6f};

    co_await Line(rick, 2, Happy, 1, {.sound = GameConfig::GetHelloBoySound()});
    co_await Line(charlie, 1, Happy, 2, {.sound = GameConfig::GetHaHaMan2Sound(), .bubble = LeftBubble, .afterTap = 0});
    ClearPortraits({1, 2, 4});
    co_await Seconds{0.5f};
    co_await FadeAway();

    // Out come the sandwiches.
    m_Picnic = Templates::Instantiate("peijian2-3", Tile(7, 37) + Vec3(-0.5f, 0, -0.2f));
    rick.Do("lie");
    // The scene carries on without the picnic if nothing was instantiated; Rick then just keeps
    // his direction.
    if (m_Picnic) rick.Face(m_Picnic->Position());
    Sound(GameConfig::GetPhoneSound());
    co_await Narration(3);
    Sound(GameConfig::GetPhoneSound());
    co_await Narration(4);
    BlackOut();
    co_await Seconds{1};
    BarsIn();
    co_await Seconds{1};
    Music("YanHui");
    co_await Seconds{0.5f};
    // The small x keeps the direction slightly off the straight z axis. The wait of 2.1 outlasts
    // the turn of 2, so he has turned before he takes the phone.
    leo.Face(leo.Pos() + Vec3(0.01f, 0, -1), 2);
    co_await Seconds{2.1f};
    co_await PickUpPhone(leo);
    co_await Seconds{1};
    Listener(leo, 4, Happy);
    co_await Seconds{0.6f};
    co_await Line(Cast::MeiLa, 1, Happy, 5, {.sound = GameConfig::GetHelloGirlSound()});
    co_await Line(leo, 4, Happy, 6);
    co_await Line(Cast::MeiLa, 1, Happy, 7);
    // Slot 1 has to be freed because Charlie speaks from it at key 10. Leo stays in slot 4.
    ClearPortraits({1});
    leo.Face(leo.Pos() + Vec3(0, 0, 1), 2);
    co_await Seconds{2.1f};
    HangUp(leo);
    co_await Line(rick, 2, Happy, 8);
    co_await Line(leo, 4, Happy, 9, {.first = {{leo, "Take"}}, .then = {{leo, "idle"}}, .afterTap = 0});
    Music("lightXuanyi");
    co_await Seconds{0.5f};
    charlie.Face(leo, 0.5f);
    leo.Face(charlie, 0.5f);
    co_await Line(charlie, 1, Normal, 10, {.first = {{charlie, "headache"}}, .bubble = LeftBubble});
    // Key 10 was given no .then pose, so Charlie is put back to idle by hand. After key 12 the
    // same is done by the .first list of Leo's line.
    charlie.Do("idle");
    co_await Line(rick, 2, Sleepy, 11);
    co_await Line(charlie, 1, Normal, 12, {.first = {{charlie, "dissatisfied2"}}, .bubble = LeftBubble});
    co_await Line(leo, 4, Sleepy, 13,
                  {.first = {{leo, "headache"}, {charlie, "idle"}}, .then = {{leo, "idle"}}, .afterTap = 0.3f});
    co_await Curtain({1, 2, 4}, 0.1f);
    // The picnic is cleared away behind the black, with the rest of the stage.
    co_await Finish({.props = {m_Picnic}});
}

}  // namespace tamwick
