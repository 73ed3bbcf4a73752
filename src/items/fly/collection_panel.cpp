/*
 * Dresses the panel for one collection, fills its five slots with what the player holds, and plays
 * the flight of a newly granted piece into its slot. Receive fills the panel, picks the slot and
 * fades the icon in; the end of that fade starts the CorFlyIn coroutine, which moves the icon,
 * updates the slot and destroys the icon. Flights that overlap share a count, so that the panel
 * plays "Show" for the first and "Hide" after the last.
 */
#include "items/fly/collection_panel.h"

#include "engine/tween/tween.h"
#include "items/fly/flight.h"
#include "items/item_mgr.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

constexpr float FadeInTime = 0.1f;
constexpr float SwellScale = 2;
constexpr float SwellTime = 1;
constexpr float SlotInTime = 1;
constexpr float PulseScale = 1.2f;
constexpr float HalfPulseTime = 0.3f;

struct Look {
    std::string_view frame, background;
    std::array<std::string_view, 3> bases;
};
constexpr std::array<Look, 3> LookOfKind{{
    {"collection_bg2", "collection_bg3", {"Collection", "Collection03", "Collection02"}},
    {"collection_bg1", "collection_bg4", {"Collection04", "Collection05", "Collection06"}},
    {"collection_bg2", "collection_bg3", {"Collection_3", "Collection03_3", "Collection02_3"}},
}};
// Three base pictures serve five slots: for kind 2, the slots get Collection04, 05, 06, 04 and 06.
constexpr std::array BaseOfSlot{0, 1, 2, 0, 2};

}  // namespace

void UICollectionPanel::OnComponentInit() {
    for (int i = 0; i < SlotCount; ++i) {
        const std::string base = fmt::format("ImgBase{}", i + 1);
        m_Slots[i] = {Child<Image>(base), Child<Image>(base + "/ImgIcon"), Child<Text>(base + "/TxtNum")};
    }
}

// With none held, the picture turns transparent and the number blank, while the base stays.
void UICollectionPanel::Slot::Show(int itemId, int64_t held) const {
    if (held > 0) picture->SetSprite(ItemConfigMgr::GetIcon(itemId));
    picture->SetAlpha(held > 0 ? 1 : 0);
    count->SetText(held > 0 ? std::to_string(held) : "");
}

void UICollectionPanel::Dress(int kind) {
    // An unknown kind keeps the look the panel already has.
    if (kind < 1 || kind > std::ssize(LookOfKind)) return;
    const Look& look = LookOfKind[kind - 1];
    Child<Image>("ImgFrame")->SetSprite(GameConfig::GetSprite(look.frame));
    node().Get<Image>()->SetSprite(GameConfig::GetSprite(look.background));
    for (int i = 0; i < SlotCount; ++i) m_Slots[i].base->SetSprite(GameConfig::GetSprite(look.bases[BaseOfSlot[i]]));
}

// An item that is not in the collection gives slot 0.
int UICollectionPanel::SetCollectionUI(const Collection& collection, int itemId) {
    Child<Text>("TxtTile")->SetText(GameConfig::GetString(fmt::format("collection_name_{}", collection.id)));
    Dress(collection.kind);
    int slotOfItem = 0;
    for (int i = 0; i < SlotCount; ++i) {
        const int id = collection.itemIds[i];
        m_Slots[i].Show(id, ItemMgr::instance().GetItemCnt(id));
        if (id == itemId) slotOfItem = i;
    }
    return slotOfItem;
}

void UICollectionPanel::Receive(const Ref<Node>& icon, const Collection& collection, ItemIDAndNumUnit grant,
                                float delay, float gatherTime) {
    const Slot slot = m_Slots[SetCollectionUI(collection, grant.m_ItemId)];
    Flight::FadeIn(icon, delay, FadeInTime, {this, [=, this] { Start(CorFlyIn(icon, slot, grant, gatherTime)); }});
}

// The parameters are taken by value because the coroutine outlives the call that starts it.
Sequence UICollectionPanel::CorFlyIn(Ref<Node> icon, Slot slot, ItemIDAndNumUnit grant, float gatherTime) {
    const int64_t held = ItemMgr::instance().GetItemCnt(grant.m_ItemId);
    // The grant is already in `held`, so it is taken off until the icon lands: with 3 held and 1
    // granted, the slot shows 2, and then 3.
    slot.Show(grant.m_ItemId, held - grant.m_ItemNum);
    if (++m_AddCollectableIconCount == 1) PlayTween::Replay(NodeRef(), "Show");
    Flight::EnableTrail(icon);

    Tween::AnchoredMove(icon, Vec2(0), gatherTime);
    co_await Seconds{gatherTime};
    Tween::Scale(icon, Vec3(SwellScale), SwellTime);
    co_await Seconds{SwellTime};

    Node& picture = slot.picture->node();
    const Vec2 size = picture.Rect().Size();
    // The icon and the slot have different parents, so the move aims at a world position.
    // Meanwhile the scale goes back from 2 to 1, so that the size alone decides how large the icon
    // lands.
    Tween::Move(icon, picture.Position(), SlotInTime).SetEase(Ease::InOutBack);
    Tween::SizeDelta(icon, size, SlotInTime);
    Tween::Scale(icon, Vec3(1), SlotInTime);
    co_await Seconds{SlotInTime};

    for (const float scale : {PulseScale, 1.0f}) {
        Tween::SizeDelta(icon, size * scale, HalfPulseTime);
        co_await Seconds{HalfPulseTime};
    }
    slot.Show(grant.m_ItemId, held);
    icon->Destroy();
    if (--m_AddCollectableIconCount == 0) PlayTween::Replay(NodeRef(), "Hide");
}

}  // namespace tamwick
