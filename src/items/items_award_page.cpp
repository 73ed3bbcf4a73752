/*
 * Lays out one icon per prize, waits, then hands each prize to ItemMgr to fly from its icon. The
 * data is stored before the page is shown, because OnShow and the coroutine read it from the
 * members. The camera is locked from showing to hiding.
 */
#include "items/items_award_page.h"

#include "foundation/game_config.h"
#include "items/fly/fly_item_root.h"
#include "town/camera/camera_ctrl.h"
#include "ui/ui.h"

namespace tamwick {

void UIPItemsAwardShow::ShowWithData(ItemList items, std::string_view tipStr, int bonusItemId, bool alreadyGranted) {
    Child<Text>("TxtTip")->SetText(tipStr);
    m_Items = std::move(items);
    m_BonusItemId = bonusItemId;
    m_AlreadyGranted = alreadyGranted;
    Show();
}

bool UIPItemsAwardShow::IsBonus(size_t index) const {
    // Only the first match counts: for items 7, 3, 7 and bonus 7 it is index 0. Without a match
    // the search gives the end, which no valid index equals.
    return std::ranges::find(m_Items, m_BonusItemId, &ItemIDAndNumUnit::m_ItemId) == m_Items.begin() + index;
}

void UIPItemsAwardShow::OnShow() {
    const Ref<Node> pattern = Child("Items/Item");
    std::vector<Ref<Node>> icons;
    for (size_t i = 0; i < m_Items.size(); ++i) {
        const Ref<Node> entry = pattern->Clone(pattern->Parent());
        icons.push_back(entry->Child("ImgIcon"));
        icons.back()->Get<Image>()->SetSprite(ItemConfigMgr::GetIcon(m_Items[i].m_ItemId));
        const Ref<Text> count = entry->Child("TxtNum")->Get<Text>();
        count->SetText(fmt::format("x{}", m_Items[i].m_ItemNum));
        if (IsBonus(i)) count->SetColor(UIPBarnIconAndFlyItemRoot::BonusColor);
    }
    // Hidden only after the cloning, so that the copies start out visible.
    pattern->SetActive(false);
    PlayTween::Play(Child("Items"), "Show");
    CameraCtrl::NOT_ALLOW_PLAYER_CONTROL_CAMERA = true;
    Start(CorDelayCollectAndClose(icons));
}

Sequence UIPItemsAwardShow::CorDelayCollectAndClose(std::vector<Ref<Node>> icons) {
    co_await Seconds{1};
    for (size_t i = 0; i < m_Items.size(); ++i) {
        // Raised right before the bonus entry's own grant, so that earlier prizes do not fly with
        // these flags set.
        if (IsBonus(i)) GameConfig::FORCE_SHOW_COLLECT_NUM = GameConfig::PRODUCT_DOUBLE_COLORED_SWITCH = true;
        const GrantOptions fromIcon{
            .from = FlyFrom::Icon(icons[i]->Position()), .ignoreCapacity = true, .onlyEffect = m_AlreadyGranted};
        ItemMgr::instance().AddItemAndPlayUIEffect(m_Items[i].m_ItemId, m_Items[i].m_ItemNum, fromIcon);
    }
    // Comes last, as the loop still reads the icons' positions.
    UISystem::DeleteUIPage(this);
}

void UIPItemsAwardShow::OnHide() { CameraCtrl::NOT_ALLOW_PLAYER_CONTROL_CAMERA = false; }

}  // namespace tamwick
