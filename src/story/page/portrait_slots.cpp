/*
 * Moves, colours and scales the four portraits beside the talk. A slot counts as empty while its
 * picName is empty, and that decides whether a portrait slides in from the side or changes where
 * it stands. For a speech, GiveTheWord sets the starting picture and place at once and returns
 * what changed, and CorPlayNPCShow animates from there; the two must be called in that order. The
 * OnlyShow path brings in a listener without changing who has the word.
 */
#include "story/page/portrait_slots.h"

#include "engine/canvas/image.h"
#include "guides/pages/motion.h"
#include "ui/sprites.h"

namespace tamwick {
namespace {

// One entry per slot, read as slot - 1. The left pair has positive values and the right pair
// negative ones.
constexpr std::array kRestingX{130.0f, 300.0f, -300.0f, -130.0f};
constexpr float kRestingY = 150;
constexpr float kSlide = 580;
constexpr Vec2 kParked{0, -1000};
constexpr float kListenerScale = 0.8f;
constexpr float kSpeakerScale = 0.9f;
constexpr float kChangeSeconds = 0.3f;
constexpr Color kBright{1, 1, 1, 1};
constexpr Color kGrey{0.7f, 0.7f, 0.7f, 1};
constexpr Color kUnseenGrey{0.7f, 0.7f, 0.7f, 0};

float RestingX(int slot) { return kRestingX[slot - 1]; }
// From the wings towards the middle of the screen.
float Inwards(int slot) { return PortraitSlots::IsLeft(slot) ? kSlide : -kSlide; }

}  // namespace

void PortraitSlots::Bind(const Node& page) {
    for (int slot = 1; slot <= kSlots; ++slot) At(slot).image = page.Child(fmt::format("NPC{}", slot))->Get<Image>();
}

void PortraitSlots::Reset() {
    for (int slot = 1; slot <= kSlots; ++slot) {
        At(slot).picName.clear();
        At(slot).image->SetColor(kUnseenGrey);
        NodeAt(slot).Rect().SetAnchoredPosition({RestingX(slot), kRestingY});
        NodeAt(slot).SetLocalScale(1);
        NodeAt(slot).SetActive(false);
    }
}

Node& PortraitSlots::NodeAt(int slot) { return At(slot).image->node(); }

void PortraitSlots::SetX(int slot, float x) {
    RectTransform& rect = NodeAt(slot).Rect();
    rect.SetAnchoredPosition({x, rect.AnchoredPosition().y});
}

void PortraitSlots::PutUp(int slot, bool wasEmpty, Color color) {
    At(slot).image->SetSprite(GameConfig::GetSprite(At(slot).picName));
    At(slot).image->SetColor(color);
    Node& portrait = NodeAt(slot);
    portrait.SetActive(true);
    // An empty slot starts 580 outside its resting place: slot 1 at 130 - 580 = -450, slot 4 at
    // -130 + 580 = 450. The animation adds the 580 back.
    portrait.Rect().SetAnchoredPosition({RestingX(slot) - (wasEmpty ? Inwards(slot) : 0), kRestingY});
    portrait.SetLocalScale(kListenerScale);
    // Portraits are drawn looking left.
    portrait.SetLocalEuler({0, IsLeft(slot) ? 180 : 0, 0});
}

PortraitSlots::Change PortraitSlots::GiveTheWord(int slot, const std::string& picName) {
    Change change{.speakerChanged = slot != m_CurSpeakNpcNo};
    // With a number outside 1 to 4 the current speaker stays on record, but speakerChanged may be
    // true, and CorPlayNPCShow then turns all four portraits grey.
    if (!IsSlot(slot)) return change;

    m_CurSpeakNpcNo = slot;
    change.wasEmpty = At(slot).picName.empty();
    change.picChanged = At(slot).picName != picName;
    At(slot).picName = picName;
    if (change.wasEmpty || change.picChanged) {
        PutUp(slot, change.wasEmpty, kGrey);
    } else if (change.speakerChanged) {
        At(slot).image->SetColor(kGrey);
    }
    for (int other = 1; other <= kSlots; ++other) {
        // Sending the others back puts the speaker in front of them without raising it over the
        // talk box. Slot 4 is sent last and so ends up furthest back, unless it is the speaker.
        if (other != slot) NodeAt(other).SetAsFirstSibling();
    }
    return change;
}

Sequence PortraitSlots::CorPlayNPCShow(int slot, Change change) {
    struct Look {
        Color color = kGrey;
        float scale = kListenerScale;
    };
    co_await NextFrame{};

    // Entries not set below keep the defaults, so each portrait but the speaker's ends grey and at
    // listener size.
    std::array<Look, kSlots> from, to;
    for (int i = 0; i < kSlots; ++i) from[i] = {m_Slots[i].image->GetColor(), NodeAt(i + 1).LocalScale().x};
    if (IsSlot(slot)) {
        if (change.picChanged) from[slot - 1].color = kBright;
        // Must follow the line above: a newly filled slot usually has a changed picture too, and
        // it should fade in from nothing, not start bright.
        if (change.wasEmpty) from[slot - 1].color = {1, 1, 1, 0};
        to[slot - 1] = {kBright, change.speakerChanged ? kSpeakerScale : kListenerScale};
    }
    // wasEmpty is true only for a real slot, so NodeAt is not asked for slot 0 here.
    const float fromX = change.wasEmpty ? NodeAt(slot).Rect().AnchoredPosition().x : 0;

    co_await CorOver(kChangeSeconds, [&](float t) {
        for (int i = 0; i < kSlots; ++i) {
            m_Slots[i].image->SetColor(Math::Lerp(from[i].color, to[i].color, t));
            NodeAt(i + 1).SetLocalScale(Math::Lerp(from[i].scale, to[i].scale, t));
        }
        if (change.wasEmpty) SetX(slot, fromX + Inwards(slot) * t);
    });
}

Sequence PortraitSlots::CorPlayNPCHide(int slot) {
    if (!IsSlot(slot)) co_return;
    // Cleared before the first wait, so a speech that comes during the slide already finds the
    // slot empty.
    At(slot).picName.clear();
    co_await NextFrame{};

    const float fromAlpha = At(slot).image->Alpha();
    const float fromX = NodeAt(slot).Rect().AnchoredPosition().x;
    co_await CorOver(0.25f, [&](float t) {
        SetX(slot, Math::Lerp(fromX, -Inwards(slot), t));
        At(slot).image->SetAlpha(fromAlpha * (1 - t));
    });
    // The node stays active, and the next CorPlayNPCShow turns every slot to opaque grey. Far
    // below the screen, this one is not seen when that happens.
    NodeAt(slot).Rect().SetAnchoredPosition(kParked);
}

Sequence PortraitSlots::CorShowNpcPic_OnlyShow(int slot, std::string picName, float delay) {
    if (!IsSlot(slot)) co_return;
    co_await Seconds{delay};

    // Read only after the delay, as a speech may have filled the slot meanwhile. If the current
    // speaker already shows this picture there, it is left as it is, so it does not turn grey.
    const bool wasEmpty = At(slot).picName.empty();
    if (!wasEmpty && slot == m_CurSpeakNpcNo && At(slot).picName == picName) co_return;
    At(slot).picName = std::move(picName);
    PutUp(slot, wasEmpty, kUnseenGrey);
    co_await CorNPCShow_OnlyShow(slot, wasEmpty);
}

Sequence PortraitSlots::CorNPCShow_OnlyShow(int slot, bool wasEmpty) {
    co_await NextFrame{};
    // An outer portrait goes behind the inner one only while that speaks.
    const bool inner = slot == 2 || slot == 3;
    // Slot 1 goes behind when slot 2 has the word, and slot 4 when slot 3 has it.
    if (inner || m_CurSpeakNpcNo == (IsLeft(slot) ? 2 : 3)) NodeAt(slot).SetAsFirstSibling();

    const Color fromColor = At(slot).image->GetColor();
    const float fromX = NodeAt(slot).Rect().AnchoredPosition().x;
    co_await CorOver(kChangeSeconds, [&](float t) {
        At(slot).image->SetColor(Math::Lerp(fromColor, kGrey, t));
        // Held at speaker size during the fade, then shrunk to listener size in the next 0.2
        // seconds, so the arrival gets a small bounce.
        NodeAt(slot).SetLocalScale(kSpeakerScale);
        if (wasEmpty) SetX(slot, fromX + Inwards(slot) * t);
    });
    co_await CorOver(0.2f, [&](float t) { NodeAt(slot).SetLocalScale(Math::Lerp(kSpeakerScale, kListenerScale, t)); });
}

}  // namespace tamwick
