#pragma once

#include <functional>
#include <vector>

#include "engine/tween/tween.h"
#include "ui/page/ui_component.h"

namespace tamwick {

class Text;

// A number that is out of sight until something is added to it.
class PopUpCounter final : public UIComponent {
public:
    struct Reading {
        int64_t count = 0;
        int64_t capacity = 0;  // shown only by a counter that has a fill bar
    };
    using Source = Reading (*)();

    // Writes the number at once, ending any count, and leaves the counter as shown or hidden as it is.
    void Write(Reading reading);

    // Shows the counter, which stays until a moment after the last request.
    void PopUp(float delay);
    // Dropped if the icon is breathing by then.
    void Breathe(float delay);
    // From the number on screen to what `source` says after the delay.
    void CountUp(float delay, Source source);

    // What of the town under the counters must stay in view, in window pixels, such as the markers of a visited town's
    // trees, which a finger goes for next: they step aside from it as from a title. Set by whoever shows it.
    static inline std::function<std::vector<Rect>()> KeepInViewInTown;

    // While it shows it stands beside or under a page's title, or a notice such as a guide's talk, that its place
    // would cover. `destination`, where icons fly to it, goes along with it, and so do the icons on their way there.
    void KeepOffTitles(Ref<Node> destination);

private:
    void OnComponentInit() override;
    void Display(Reading reading);
    Sequence CorPopUp(float delay);
    Sequence CorBreathe(float delay);
    Sequence CorCountUp(float delay, Source source);
    // Its place for now: its own, or the nearest beside or under the titles there that hides least.
    Vec2 PlaceClearOfTitles();
    // Moves towards a place, all the way or by a share of the way, with the icons' destination.
    void MoveTowards(Vec2 place, float share);

    Ref<Node> m_Icon;
    Ref<Text> m_TxtNum;
    Ref<Node> m_Fill;
    Reading m_Shown;
    bool m_IsShow = false;
    float m_DelayToHide = 0;
    Tween m_Breath;
    Tween m_Count;
    bool m_KeepsOffTitles = false;
    Ref<Node> m_Destination;
    Vec2 m_Home{0}, m_DestinationHome{0};
    // The titles that it last stepped aside for, and where that took it.
    Rect m_Avoided{};
    Vec2 m_Aside{0};
};

}  // namespace tamwick
