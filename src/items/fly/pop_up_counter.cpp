#include "items/fly/pop_up_counter.h"

#include "engine/base/time.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

constexpr float StayTime = 2;
constexpr float CountTime = 0.7f;
constexpr float HalfBreathTime = 0.3f;
constexpr float BreathScale = 1.2f;
// How much narrower than the counter its fill bar is.
constexpr float EmptyBarDelta = -180;
constexpr float FullBarDelta = -45.8f;

int64_t Between(int64_t from, int64_t to, float fraction) {
    return Math::RoundToInt(Math::Lerp<float>(from, to, fraction));
}

}  // namespace

void PopUpCounter::OnComponentInit() {
    m_Icon = Child("ImgIcon");
    m_TxtNum = Child<Text>("TxtNum");
    m_Fill = GetChildCtrl("mask");
}

void PopUpCounter::Write(Reading reading) {
    m_Count.Kill();
    Display(reading);
}

void PopUpCounter::Display(Reading reading) {
    m_Shown = reading;
    if (!m_Fill) return m_TxtNum->SetText(std::to_string(reading.count));

    m_TxtNum->SetText(fmt::format("{}/{}", reading.count, reading.capacity));
    const float share = static_cast<float>(reading.count) / std::max<int64_t>(reading.capacity, 1);
    RectTransform& bar = m_Fill->Rect();
    bar.SetSizeDelta({Math::Lerp(EmptyBarDelta, FullBarDelta, share), bar.SizeDelta().y});
}

void PopUpCounter::PopUp(float delay) { Start(CorPopUp(delay)); }

void PopUpCounter::Breathe(float delay) { Start(CorBreathe(delay)); }

void PopUpCounter::CountUp(float delay, Source source) { Start(CorCountUp(delay, source)); }

Sequence PopUpCounter::CorPopUp(float delay) {
    if (delay > 0) co_await Seconds{delay};
    m_DelayToHide = StayTime;
    if (std::exchange(m_IsShow, true)) co_return;

    PlayTween::Replay(NodeRef(), "Show");
    while (m_DelayToHide > 0) {
        co_await NextFrame{};
        m_DelayToHide -= Time::Delta();
    }
    PlayTween::Replay(NodeRef(), "Hide");
    m_IsShow = false;
}

Sequence PopUpCounter::CorBreathe(float delay) {
    co_await Seconds{delay};
    if (m_Breath.Active()) co_return;
    m_Breath = Tween::Scale(m_Icon, Vec3(BreathScale), HalfBreathTime);
    m_Breath.SetEase(Ease::Linear).SetLoops(2, Loop::BackAndForth);
}

Sequence PopUpCounter::CorCountUp(float delay, Source source) {
    co_await Seconds{delay};
    m_Count.Kill();
    m_Count = Tween::Custom(this, CountTime, [this, from = m_Shown, to = source()](float fraction) {
        Display({Between(from.count, to.count, fraction), Between(from.capacity, to.capacity, fraction)});
    });
    // The count may have changed again meanwhile.
    m_Count.SetEase(Ease::Linear).OnComplete({this, [this, source] { Display(source()); }});
}

}  // namespace tamwick
