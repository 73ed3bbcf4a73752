/*
 * Keeps the bubble over a building in step with the goods waiting there. Refresh boils the storage
 * down to distinct item ids, and RefreshCollectTipUI creates, updates or removes the bubble to
 * match. Icons are laid out first and the background is then sized from the same count, so the
 * layout constants and the widths of the end pieces have to agree.
 */
#include "features/production/collect_tip.h"

#include "engine/world/sprite_renderer.h"
#include "features/hud/tips/world_tips.h"
#include "items/item_config.h"

namespace tamwick {
namespace {

enum Part { kMiddle, kRight, kLeft, kIcons };

constexpr int kMostInOneRow = 4;
constexpr int kLowerRowLength = 3;
constexpr float kIconPitch = 0.54f;
constexpr float kUpperRowY = 0.591f;
// About 0.535, just under kIconPitch, so neighbouring icons do not touch.
constexpr float kIconSide = 0.98f * 0.5455379f;
constexpr float kMiddleWidth = 0.22f;
constexpr float kOneRow = 0.72f;
constexpr float kTwoRows = 1.32f;

struct EndPieces {
    float leftWidth, rightWidth, height;
};

// The widths follow the longer row. Five and six icons have three in the lower row and at most
// three above, so they share the widths of three; seven put four above and need about the widths
// of four. A single icon takes the default.
EndPieces EndPiecesFor(int itemCnt) {
    switch (itemCnt) {
        case 2: return {0.9268922f, 0.8825131f, kOneRow};
        case 3: return {1.4153548f, 1.3709756f, kOneRow};
        case 4: return {1.9638174f, 1.9194381f, kOneRow};
        case 5:
        case 6: return {1.4153548f, 1.3709756f, kTwoRows};
        case 7: return {1.95f, 1.93f, kTwoRows};
        default: return {0.5084297f, 0.4640506f, kOneRow};
    }
}

}  // namespace

void CollectTip::Refresh(const Ref<Node>& building, std::span<const StorageUnit> storage) {
    const Ref<CollectTip> tip = building->Get<CollectTip>();
    if (!tip) return;
    std::vector<int> kinds;
    // Ids above zero are goods. Shelves holding 12, 0, 12 and 30 give the kinds 12 and 30, in the
    // order first met.
    for (const StorageUnit& place : storage) {
        if (place.m_ItemId > 0 && std::ranges::count(kinds, place.m_ItemId) == 0) kinds.push_back(place.m_ItemId);
    }
    tip->RefreshCollectTipUI(kinds);
}

// Centres each row on x = 0 and fills the lower one first. Of five icons, index 3 is the first of
// two in the upper row: x = (0 - 0.5) * 0.54 = -0.27. Index 0 is the first of three below, at x =
// -0.54.
Vec3 CollectTip::GetItemLocalPosition(int itemCnt, int idx) {
    const bool twoRows = itemCnt > kMostInOneRow;
    const bool upper = twoRows && idx >= kLowerRowLength;
    int rowLength = itemCnt;
    if (twoRows) rowLength = upper ? itemCnt - kLowerRowLength : kLowerRowLength;
    const int column = upper ? idx - kLowerRowLength : idx;
    const float x = (static_cast<float>(column) - static_cast<float>(rowLength - 1) / 2) * kIconPitch;
    return {x, upper ? kUpperRowY : 0, -0.0001f};
}

CollectTip& CollectTip::RefreshCollectTipUI(std::span<const int> listCanCollectGoods) {
    // Returning here means that ShowIcons gets at least one id, so the first icon, which it
    // clones, survives.
    if (listCanCollectGoods.empty()) {
        DestroyAndForget(m_CollectTip);
        return *this;
    }
    if (!m_CollectTip) m_CollectTip = GameConfig::CreateCollectTip(NodeRef(), m_Offset);
    ShowIcons(listCanCollectGoods);
    FitBackground(static_cast<int>(listCanCollectGoods.size()));
    GameConfig::NoteSignResized(m_CollectTip);
    return *this;
}

CollectTip& CollectTip::SetOffset(Vec3 offset) {
    m_Offset = offset;
    return *this;
}

void CollectTip::DoDestroy() { DestroyAndForget(m_CollectTip); }

void CollectTip::ShowIcons(std::span<const int> itemIds) {
    const Ref<Node> icons = m_CollectTip->Child(kIcons);
    const int count = static_cast<int>(itemIds.size());
    while (icons->ChildCount() > count) icons->Child(count)->DestroyNow();
    while (icons->ChildCount() < count) icons->Child(0)->Clone(icons);

    for (int i = 0; i < count; ++i) {
        const Ref<Node> icon = icons->Child(i);
        const Sprite* sprite = ItemConfigMgr::GetIcon(itemIds[i]);
        icon->Get<SpriteRenderer>()->SetSprite(sprite);
        icon->SetLocalPosition(GetItemLocalPosition(count, i));
        const Vec2 size = sprite ? sprite->size / sprite->pixelsPerUnit : Vec2(0);
        const bool fits = size.x > 0 && size.y > 0;
        // Scales the longer side to kIconSide: a sprite of 2 by 1 units gets about 0.267. Without
        // a usable size, which would divide by zero, the icon takes the scale of the first one.
        icon->SetLocalScale(fits ? Vec3(kIconSide / std::max(size.x, size.y)) : icons->Child(0)->LocalScale());
    }
}

void CollectTip::FitBackground(int itemCnt) {
    const auto resize = [this](Part part, Vec2 size) {
        m_CollectTip->Child(part)->Get<SpriteRenderer>()->SetSize(size);
    };
    const EndPieces ends = EndPiecesFor(itemCnt);
    resize(kLeft, {ends.leftWidth, ends.height});
    resize(kRight, {ends.rightWidth, ends.height});
    resize(kMiddle, {kMiddleWidth, itemCnt > kMostInOneRow ? kTwoRows : kOneRow});
}

}  // namespace tamwick
