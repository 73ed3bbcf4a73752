#include "features/hud/parts/hud_tip_strip.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

#include "engine/base/time.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_tween.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/text/text_layout.h"
#include "features/hud/parts/clear_of_signs.h"
#include "features/hud/uip_main_game_menu.h"
#include "foundation/game_constants.h"
#include "guide_state/guide_mgr.h"
#include "town/camera/camera_ctrl.h"
#include "town/camera/clear_view.h"
#include "town/town_helpers.h"
#include "ui/events/listeners.h"
#include "ui/tips/clear_spot.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

constexpr float kFadeTime = 0.3f;
// For a hint that would be over before it has faded in.
constexpr float kShortDuration = 0.4f;
constexpr float kCameraZoom = 0.5f;
constexpr float kCameraTime = 1.8f;
// Fainter than this, it is not seen, and takes no taps.
constexpr float kSeenAlpha = 0.3f;
// What the strip keeps round its words, in units: the bulb and the rim beside them, the plate's rim above and below.
constexpr float kTextSides = 86, kTextEnds = 26;
// How far the bulb stands out beyond the strip's left end and above its top, in units.
constexpr Vec2 kBulbOut{16, 10};

}  // namespace

void HudTipStrip::Bind() {
    m_ImgTip = Hud().OnTap("ImgTip", [this] { OnClickTip(); });
    EventPointerDownListener::Get(m_ImgTip)->onPointerDown = {&Hud(),
                                                              [this](PointerEvent&, Ref<Node>) { m_Pressed = true; }};
    EventPointerUpListener::Get(m_ImgTip)->onPointerUp = {&Hud(),
                                                          [this](PointerEvent&, Ref<Node>) { m_Pressed = false; }};
    m_TxtTip = Hud().Child<Text>("ImgTip/ImgBg/Text");
    m_Plate = m_ImgTip->Child("ImgBg");
    m_FullSize = m_ImgTip->Rect().Size();
}

void HudTipStrip::InvisiableTip() { m_ImgTip->SetLocalScale(0); }

void HudTipStrip::VisiableTip() { m_ImgTip->SetLocalScale(1); }

std::optional<Rect> HudTipStrip::SeenTipBox() const {
    if (!m_ImgTip || !m_ImgTip->ActiveInHierarchy() || m_ImgTip->LocalScale().x <= 0) return std::nullopt;
    if (const Ref<CanvasGroup> group = m_ImgTip->Get<CanvasGroup>(); group && group->Alpha() <= 0) return std::nullopt;
    const Rect strip = Canvases::ScreenRect(m_ImgTip);
    const float height = m_ImgTip->Rect().Size().y;
    if (height <= 0) return strip;
    // With the bulb.
    const Vec2 unit(strip.height / height);
    return Rect::FromCorners(strip.Min() - Vec2(kBulbOut.x, 0) * unit, strip.Max() + Vec2(0, kBulbOut.y) * unit);
}

Ref<Node> HudTipStrip::SeenTipPlace() const { return m_CurrTip && SeenTipBox() ? m_CurrTip->place : Ref<Node>(); }

void HudTipStrip::ShowTip(std::string tip, float duration, Vec3 camPos, int type, Ref<Node> place) {
    const bool known = (m_CurrTip && m_CurrTip->type == type) || std::ranges::count(m_TipsList, type, &TipInfo::type);
    if (type != 0 && known) return;
    ShowTip({std::move(tip), duration, type, camPos, std::move(place)});
}

bool HudTipStrip::ShowTip(TipInfo info) {
    if (m_CurrTip || !GameConfig::IsGameIdle()) {
        m_TipsList.push_back(std::move(info));
        return false;
    }
    m_TxtTip->SetText(info.tip);
    m_CurrTip = std::move(info);
    Hud().Start(CorShowTip(m_CurrTip->duration < kFadeTime ? kShortDuration : m_CurrTip->duration));
    return true;
}

void HudTipStrip::tryContinueShowTip() {
    if (!m_CurrTip && !GuideMgr::pWasBeginGuide) ShowNextTip();
}

void HudTipStrip::ShowNextTip() {
    if (m_TipsList.empty()) return;
    TipInfo next = std::move(m_TipsList.front());
    m_TipsList.pop_front();
    ShowTip(std::move(next));
}

// The signs of the town may stand where the hint comes up, at the top of the view, those of the place that it speaks
// of among them. While it is seen it then steps down, to the highest place clear of every sign in view, so that none is
// hidden and a finger meant for a sign reaches it; it goes back up once they have moved away.
Sequence HudTipStrip::CorKeepOffTheSigns(Ref<Node> place) {
    // The next hint may come up before this one's step has seen that it is gone: the newest step alone moves the
    // strip, from where it stood before any of them.
    const int step = ++m_KeepStep;
    if (!m_Home) m_Home = m_ImgTip->Rect().AnchoredPosition();
    const Vec2 home = *m_Home;
    while (m_CurrTip && m_ImgTip->ActiveSelf()) {
        if (step != m_KeepStep) co_return;
        // A finger that is down elsewhere, on a building or dragging the town, is not to find the strip come under it
        // before it lifts: the strip keeps its place until then.
        if (Input::TouchCount() > 0 && !m_Pressed) {
            co_await NextFrame{};
            continue;
        }
        // Where it would stand at home, worked out from where it stands: moving it there and back would mark the
        // HUD as changed in every frame.
        Canvases::Layout();
        const Ref<Node> parent = m_ImgTip->Parent();
        const float unit = Canvases::LocalToScreen(parent, Vec2(0, 1)).y - Canvases::LocalToScreen(parent).y;
        if (unit > 0 && m_ImgTip->LocalScale().y > 0) {
            // Its whole width at home, whatever width it has now.
            const Rect now = Canvases::ScreenRect(m_ImgTip);
            const Vec2 centre = now.Center() + (home - m_ImgTip->Rect().AnchoredPosition()) * unit;
            const Vec2 whole = m_FullSize * unit;
            const Rect strip = Rect::FromCorners(centre - whole / 2.0f, centre + whole / 2.0f);
            const float down = DropClearOfSigns(strip, unit, place, m_Signs);
            Vec2 wanted = home - Vec2(0, down / unit), size = m_FullSize;
            if (m_Signs.hidden > 0) StandBeside(strip, unit, place, wanted, size);
            // Where it stands is worked out afresh each frame, to within a little of where it is: a move by less than
            // half a unit would only mark it as moved.
            if (size != m_ImgTip->Rect().Size()) Resize(size);
            if (glm::distance(wanted, m_ImgTip->Rect().AnchoredPosition()) >= 0.5f)
                m_ImgTip->Rect().SetAnchoredPosition(wanted);
        }
        co_await NextFrame{};
    }
    if (step != m_KeepStep) co_return;
    m_Home.reset();
    m_HudSeen.clear();
    if (m_ImgTip) {
        Resize(m_FullSize);
        m_ImgTip->Rect().SetAnchoredPosition(home);
    }
}

// Where every drop below would still hide a sign, or the place itself, as a tree seen from afar whose crown lies
// just under its sign: the hint stays near the top, narrower and on more lines, beside them. Of its narrower shapes it
// takes the one that finds a place clear of the signs, the place and the HUD's buttons nearest to where it comes up,
// with its top no lower than the middle of the screen. Where none does, the drop stands.
void HudTipStrip::StandBeside(const Rect& strip, float unit, const Ref<Node>& place, Vec2& wanted, Vec2& size) {
    constexpr float kEdge = 12;
    // The HUD's buttons, with every one seen since the hint came up.
    const auto hud = [this] { return HudButtonsSeen(m_HudSeen); };
    const Vec2 screen(Screen::Size());
    // With the bulb, which stands out beyond its left end and above it.
    const Vec2 bulb(kBulbOut.x * unit, 0), above(0, kBulbOut.y * unit);
    std::vector<BesideShape> shapes;
    std::vector<Vec2> sizes;
    for (size_t i = 0; i < kNarrower.size(); ++i) {
        const std::optional<Vec2> shape = NarrowerShape(i);
        if (!shape) continue;
        const Vec2 pixels = *shape * unit;
        // At home, its top where the whole strip's is.
        const Vec2 centre(strip.Center().x, strip.Max().y - pixels.y / 2);
        shapes.push_back({Rect::FromCorners(centre - pixels / 2.0f - bulb, centre + pixels / 2.0f + above),
                          Rect::FromCorners(Vec2(kEdge * unit, screen.y / 2 - pixels.y),
                                            Vec2(screen.x - kEdge * unit, strip.Max().y) + above)});
        sizes.push_back(*shape);
    }
    const std::vector<std::optional<Vec2>>& found =
        BesideClearOfSigns(shapes, unit, place, std::nullopt, hud, m_Beside);
    float nearest = std::numeric_limits<float>::infinity();
    for (size_t i = 0; i < shapes.size(); ++i) {
        const std::optional<Vec2>& at = found[i];
        if (!at || glm::distance(*at, shapes[i].box.Center()) >= nearest) continue;
        nearest = glm::distance(*at, shapes[i].box.Center());
        wanted = *m_Home + (*at + (bulb - above) / 2.0f - strip.Center()) / unit;
        size = sizes[i];
    }
}

// The strip's size at `width` units at most, its words wrapped to fit, and no wider than its lines need: as narrow as
// keeps them as many, so that they come out of even length. None where a word would not fit.
std::optional<Vec2> HudTipStrip::NarrowerShape(size_t index) {
    const std::string& text = m_TxtTip->GetText();
    if (m_ShapesOf != text) {
        m_ShapesOf = text;
        m_Shapes.fill(std::nullopt);
        const auto lay = [&](float width) {
            return TextLayout::Of(text, {.size = static_cast<float>(m_TxtTip->FontSize()), .wrapWidth = width});
        };
        for (size_t i = 0; i < kNarrower.size(); ++i) {
            const TextLayout widest = lay(kNarrower[i] - kTextSides);
            if (widest.splitsWord) continue;
            float low = 0, high = kNarrower[i] - kTextSides;
            while (high - low > 2) {
                const float middle = (low + high) / 2;
                const TextLayout lines = lay(middle);
                (lines.splitsWord || lines.lines.size() > widest.lines.size() ? low : high) = middle;
            }
            m_Shapes[i] = Vec2(std::ceil(high) + kTextSides, std::max(m_FullSize.y, widest.size.y + kTextEnds));
        }
    }
    return m_Shapes[index];
}

void HudTipStrip::Resize(Vec2 size) {
    if (!m_ImgTip || m_ImgTip->Rect().Size() == size) return;
    m_ImgTip->Rect().SetSize(size);
    m_Plate->Rect().SetSize(size);
    m_TxtTip->SetWrap(size != m_FullSize);
}

Sequence HudTipStrip::CorShowTip(float duration) {
    const Ref<CanvasGroup> group = m_ImgTip->Get<CanvasGroup>();
    m_ImgTip->SetActive(true);
    Hud().Start(CorKeepOffTheSigns(m_CurrTip->place));
    group->SetAlpha(0);
    // A finger on the town where it comes up reaches the town until the hint is half seen, and again once it is
    // half gone.
    group->SetBlocksRaycasts(false);
    CanvasTween::Fade(group, 1, kFadeTime);
    co_await Seconds{kFadeTime / 2};
    // Nor does a finger that went down on the town while it was too faint to take it lift on it.
    co_await Until{[] { return Input::TouchCount() == 0; }};
    group->SetBlocksRaycasts(true);
    co_await Seconds{duration - kFadeTime / 2};
    // A finger put on the hint as it goes, with the look of it still in the player's eye, is meant for it: it comes
    // back whole until the finger lifts, so that the tap is its own, and only then fades again. Once it is too faint
    // to be seen, a finger there reaches the town.
    for (float t = 0; t < kFadeTime; t += Time::Delta()) {
        if (m_Pressed) {
            group->SetAlpha(1);
            group->SetBlocksRaycasts(true);
            // A lift that never reached it, as when a page came over it, ends the wait too.
            co_await Until{[this] { return !m_Pressed || Input::TouchCount() == 0; }};
            m_Pressed = false;
            co_await Seconds{kFadeTime};
            t = 0;
        }
        const float alpha = 1 - t / kFadeTime;
        group->SetAlpha(alpha);
        group->SetBlocksRaycasts(alpha >= kSeenAlpha);
        co_await NextFrame{};
    }
    group->SetAlpha(0);
    group->SetBlocksRaycasts(false);

    m_TipInterval = true;
    co_await Seconds{GameConfig::FUNCTION_TIP_INTERVAL};
    m_TipInterval = false;
    m_CurrTip.reset();
    m_ImgTip->SetActive(false);
    ShowNextTip();
}

void HudTipStrip::OnClickTip() {
    if (!m_CurrTip || m_TipInterval || m_CurrTip->type == 0 || !GameConfig::IsGameIdle()) return;
    Hud().Start(CorGlideTo(m_CurrTip->camPos, m_CurrTip->place));
}

// The place is left where the HUD and this hint lie over none of it, its signs included. The block also ends when
// another move takes the camera over.
Sequence HudTipStrip::CorGlideTo(Vec3 camPos, Ref<Node> place) {
    const uint32_t block = UISystem::pUIBlockOP().Begin(UIBlockOP::UNTIL_ENDED);
    const ClearView::Framing view = ClearView::Frame(place, camPos, kCameraZoom);
    co_await CameraCtrl::instance().MoveTo(view.target, ECamMoveMethod::Linear, view.zoomFactor, kCameraTime);
    UISystem::pUIBlockOP().End(block);
}

}  // namespace tamwick
