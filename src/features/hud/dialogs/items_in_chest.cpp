/*
 * Plays a reward chest from its first growth to the claim. The public ShowWith functions all go
 * through Open, which fills the page and starts the growth; those with a position then move the
 * chest there and fly it back to its place in the layout. When the growth ends, CorAward opens the
 * chest, shows the items and sets m_CanClose, without which a background tap does nothing. Claim
 * passes the items to the caller's callback; the page itself grants nothing.
 */
#include "features/hud/dialogs/items_in_chest.h"

#include "engine/tween/tween.h"
#include "features/hud/dialogs/item_slot.h"
#include "foundation/game_config.h"
#include "town/building/building.h"
#include "town/building_mgr.h"
#include "town/camera/camera_ctrl.h"
#include "town/town_helpers.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

constexpr float kGrowSeconds = 0.6f;
// Also the growth time of a chest that flies, so it reaches full size as it lands. A tap then
// counts after about 0.7 + 0.8 + 0.1 = 1.6 seconds, against 1.5 for a chest that grows in place.
constexpr float kFlySeconds = 0.7f;
constexpr float kOpenSoundDelay = 0.7f;
constexpr float kOpenSeconds = 0.8f;
constexpr float kLookSeconds = 0.1f;
constexpr float kFadeSeconds = 0.3f;
constexpr Vec3 kSmallChest{0.2f, 0.2f, 1};

// An invalid item becomes an empty list, for which Open makes no page.
UIPItemsInChest::Items OneItem(int itemId, int itemNum) {
    const ItemIDAndNumUnit item{itemId, itemNum};
    return item.IsValid() ? UIPItemsInChest::Items{item} : UIPItemsInChest::Items{};
}

}  // namespace

Ref<UIPItemsInChest> UIPItemsInChest::ShowWithData(std::span<const ItemIDAndNumUnit> items, std::string_view tip,
                                                   OnClaim onClick) {
    return Open(items, tip, std::move(onClick), kGrowSeconds);
}

Ref<UIPItemsInChest> UIPItemsInChest::ShowWithDataFromUIPos(Vec3 pos, std::span<const ItemIDAndNumUnit> items,
                                                            std::string_view tip, OnClaim onClick) {
    const auto page = Open(items, tip, std::move(onClick), kFlySeconds);
    if (!page) return {};
    Node& chest = page->m_ImgChest->node();
    // Read before the chest is moved, as SetPosition would overwrite the place it has to fly back
    // to.
    const Vec2 target = chest.Rect().AnchoredPosition();
    chest.SetPosition(pos);
    page->FlyChestTo(target);
    return page;
}

Ref<UIPItemsInChest> UIPItemsInChest::ShowWithDataFromUIPos(Vec3 pos, int itemId, int itemNum, std::string_view tip,
                                                            OnClaim onClick) {
    return ShowWithDataFromUIPos(pos, OneItem(itemId, itemNum), tip, std::move(onClick));
}

Ref<UIPItemsInChest> UIPItemsInChest::ShowWithDataFromWorldPos(Vec3 pos, std::span<const ItemIDAndNumUnit> items,
                                                               std::string_view tip, OnClaim onClick) {
    const auto page = Open(items, tip, std::move(onClick), kFlySeconds);
    if (!page) return {};
    const Ref<Node> chest = page->m_ImgChest->NodeRef();
    const Vec2 target = chest->Rect().AnchoredPosition();
    GameConfig::PlaceOverWorldPos(chest, pos);
    page->FlyChestTo(target);
    return page;
}

Ref<UIPItemsInChest> UIPItemsInChest::ShowWithDataFromWorldPos(Vec3 pos, int itemId, int itemNum, std::string_view tip,
                                                               OnClaim onClick) {
    return ShowWithDataFromWorldPos(pos, OneItem(itemId, itemNum), tip, std::move(onClick));
}

Ref<UIPItemsInChest> UIPItemsInChest::Open(std::span<const ItemIDAndNumUnit> items, std::string_view tip,
                                           OnClaim onClick, float growSeconds) {
    // The callback is dropped uncalled here, so a caller that waits for the claim must check for a
    // null page.
    if (items.empty()) return {};
    // A chest that is still up hands over its items first, so that they are not lost.
    if (const auto earlier = UISystem::GetUIPage<UIPItemsInChest>()) {
        earlier->Claim();
        UISystem::DeleteUIPage(earlier);
    }

    const auto page = UISystem::CreateAndGetUIPage<UIPItemsInChest>();
    page->m_Items.assign(items.begin(), items.end());
    page->m_OnClickCB = std::move(onClick);
    page->m_TxtTip->SetText(tip);
    page->m_TxtTip->node().SetActive(false);
    page->m_ImgChest->node().SetLocalScale(kSmallChest);
    Tween::Scale(page->m_ImgChest->NodeRef(), Vec3(1), growSeconds)
        .SetEase(Ease::InSine)
        .OnComplete({page, [page] { page->Start(page->CorAward()); }});
    // The items must be in place by now, since OnShow makes the cells from them.
    page->Show();
    return page;
}

// The two axes are eased apart, which bends the way.
void UIPItemsInChest::FlyChestTo(Vec2 target) {
    Tween::AnchoredMove(m_ImgChest->NodeRef(), Axis::X, target.x, kFlySeconds).SetEase(Ease::InSine);
    Tween::AnchoredMove(m_ImgChest->NodeRef(), Axis::Y, target.y, kFlySeconds);
}

void UIPItemsInChest::OnCreateChild() {
    m_ImgChest = Child<Image>("ImgChest");
    m_ImgChestOpen = Child("ImgChest/ImgOpen");
    m_TxtTip = Child<Text>("TxtTip");
    m_ItemsRoot = Child("Items");
    m_ItemForCopy = Child("Items/Item");
}

void UIPItemsInChest::OnShow() {
    m_ImgChestOpen->SetActive(false);
    m_ItemsRoot->SetActive(false);
    for (const auto& [itemId, itemNum] : m_Items) {
        // Cells are added in the order of m_Items, so in a claim cells[i] belongs to items[i].
        const Ref<Node> cell = m_ItemsTransform.emplace_back(m_ItemForCopy->Clone(m_ItemsRoot));
        ShowItem(*cell->Child("ImgIcon")->Get<Image>(), itemId);
        cell->Child("TxtNum")->Get<Text>()->SetText(fmt::format("x{}", itemNum));
    }
    // The template sits under the same root and would otherwise show as an extra item.
    m_ItemForCopy->SetActive(false);
    UIModalPage::OnShow();
}

Sequence UIPItemsInChest::CorAward() {
    GameConfig::PlayGameSound(GameConfig::GetChestOpenedSound(), kOpenSoundDelay);
    PlayTween::Play(m_ImgChest->NodeRef(), "Open");
    co_await Seconds{kOpenSeconds};

    m_TxtTip->node().SetActive(true);
    m_ImgChestOpen->SetActive(true);
    // Only the image is switched off, not its node: the open chest is a child of that node and
    // would vanish with it.
    m_ImgChest->SetEnabled(false);
    m_ItemsRoot->SetActive(true);
    PlayTween::Play(m_ItemsRoot, "Show");
    co_await Seconds{kLookSeconds};
    m_CanClose = true;
}

void UIPItemsInChest::OnClickModalBackground() {
    // Taps before CorAward has finished do nothing, and taking the flag back lets just one tap
    // through, so the fade and the claim are not started twice.
    if (!std::exchange(m_CanClose, false)) return;
    Tween::Value(this, 1.0f, 0.0f, kFadeSeconds, [this](float alpha) { pAlpha(alpha); }).SetUnscaled();
    GameConfig::DelayDo(kFadeSeconds, {this, [this] { UISystem::DeleteUIPage(this); }});
    Claim();
}

// The callback is taken out before it is called, so it gets the items once.
void UIPItemsInChest::Claim() { std::exchange(m_OnClickCB, {})(m_Items, m_ItemsTransform); }

void UIPItemsInChest::OnHide() {
    Tween::KillAll(m_ImgChest->node());
    UIModalPage::OnHide();
    // The giving tree's own view goes on behind the chest.
    const Ref<Building> selected = BuildingMgr::instance().pBuildingSelect();
    if (selected && selected->pConfig().m_Id == BuildingId::GivingTree)
        CameraCtrl::NOT_ALLOW_PLAYER_CONTROL_CAMERA = true;
}

}  // namespace tamwick
