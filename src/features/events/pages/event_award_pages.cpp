/*
 * Shows the fair's awards on two pages. The first lists what each level gives and is rebuilt from
 * the level table whenever it is shown. The second presents a stage just collected: one sequence
 * reveals the page while one more for each award counts its number up. When a count has ended, a
 * tap on the background flies the awards to the player and deletes the page.
 */
#include "features/events/pages/event_award_pages.h"

#include "features/events/event_game_config.h"
#include "items/item_config.h"
#include "items/item_info.h"
#include "items/item_mgr.h"
#include "town/camera/camera_ctrl.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

constexpr Vec2 kItemTipOffset{0, 50};

Ref<Text> TextAt(const Ref<Node>& root, std::string_view path) { return root->Child(path)->Get<Text>(); }

}  // namespace

// The award list

void UIPEventGameAwardList::OnCreateChild() {
    m_NPC = Child("NPC");
    m_BtnClose = Clickable("BtnClose");
    m_ScorllList = Child("Scroll Rect");
    m_Obj_Copy = Child("GiftObj");
    // The template stays hidden, and so SetUI has to activate each clone.
    m_Obj_Copy->SetActive(false);
}

void UIPEventGameAwardList::OnShow() {
    PlayTween::Play(m_NPC, "Show", true);
    SetUI();
    UIModalPage::OnShow();
}

void UIPEventGameAwardList::SetUI() {
    // The page can be shown more than once, so the rows of the last time go first; otherwise they
    // would pile up.
    for (const Ref<Node>& row : m_Rows) row->Destroy();
    m_Rows.clear();
    int n = 1;
    for (const ActivePickfruitGameConfigUnit* level : ActivePickfruitGameConfigMgr::GetAllActivePickfruitConfigUnit()) {
        const Ref<Node> row = m_Rows.emplace_back(m_Obj_Copy->Clone(m_ScorllList->Child("Content")));
        row->SetActive(true);
        row->SetName(fmt::format("GiftObj_{}", n++));
        TextAt(row, "Name")->SetText(GameConfig::GetString("EventGame.Level", level->m_lv));
        const Ref<Node> reward = row->Child("Reward");
        reward->Get<Image>()->SetSprite(GameConfig::GetSprite(fmt::format("icon_item_{}", level->m_Award_id)));
        TextAt(reward, "Text")->SetText(fmt::format("×{}", level->m_AwardNum));
        // An item missing from the item table still shows its icon and number, only without the
        // info tip.
        if (const ItemConfigUnit* item = ItemConfigMgr::GetItemConfigUnit(level->m_Award_id)) {
            UIItemInfo::Init(reward, item, kItemTipOffset.x, kItemTipOffset.y);
        }
        // The list tells what each level gives; it keeps no live progress.
        TextAt(row, "Progress/Text")->SetText(fmt::format("0/{}", level->m_Exp));
        // A level with 10 experience shows a bar reading 0/10; one with 0 shows the finish mark in
        // place of the bar.
        row->Child("Progress")->SetActive(level->m_Exp != 0);
        row->Child("ImgFinish")->SetActive(level->m_Exp == 0);
    }
}

void UIPEventGameAwardList::OnClick(PointerEvent&, Ref<Node> go) {
    if (pVisible() && go == m_BtnClose) ClosePage();
}

void UIPEventGameAwardList::OnClickModalBackground() {
    if (!pVisible()) return;
    PlayTween::Play(m_NPC, "Show", false);
    ClosePage();
}

void UIPEventGameAwardList::OnHide() {
    StopAllSequences();
    UIModalPage::OnHide();
}

// The stage award page

Ref<UIPItemsInActiveLvUp> UIPItemsInActiveLvUp::ShowWithData(std::vector<ItemIDAndNumUnit> items,
                                                             std::string_view tip) {
    const auto page = UISystem::CreateAndGetUIPage<UIPItemsInActiveLvUp>();
    // Has to be set before Show, because OnShow builds the cells from it.
    page->m_Items = std::move(items);
    page->Show();
    page->Start(page->CorReveal());
    page->m_TxtTip->SetText(tip);
    // Hidden until CorReveal, which begins with a wait, turns it on together with the items.
    page->m_TxtTip->node().SetActive(false);
    return page;
}

void UIPItemsInActiveLvUp::OnCreateChild() {
    m_ItemsRoot = Child("Items");
    m_ItemForCopy = Child("Items/Item");
    m_TxtTip = Child<Text>("TxtTip");
}

void UIPItemsInActiveLvUp::OnShow() {
    m_ItemsRoot->SetActive(false);
    m_ItemsTransform.clear();
    for (const ItemIDAndNumUnit& award : m_Items) {
        // Cells and items share their index, which the tap handler relies on to find where each
        // award flies from.
        const Ref<Node> cell = m_ItemsTransform.emplace_back(m_ItemForCopy->Clone(m_ItemForCopy->Parent()));
        const ItemConfigUnit* item = ItemConfigMgr::GetItemConfigUnit(award.m_ItemId);
        cell->Child("ImgIcon")->Get<Image>()->SetSprite(
            GameConfig::GetSprite(item ? item->m_Icon : fmt::format("icon_item_{}", award.m_ItemId)));
        const Ref<Text> count = TextAt(cell, "TxtNum");
        // Blank until COUNT_DELAY is over, so that the template's own text does not show.
        count->SetText("");
        Start(CorCount(count, award.m_ItemNum));
    }
    // Hidden only after the cloning, so the clones are made from the template as it was and need
    // no activation of their own.
    m_ItemForCopy->SetActive(false);
    // Nothing to count would leave nothing to end the wait: such a page closes at the first tap.
    m_CanClose = m_Items.empty();
    UIModalPage::OnShow();
    CameraCtrl::NOT_ALLOW_PLAYER_CONTROL_CAMERA = true;
}

Sequence UIPItemsInActiveLvUp::CorReveal() {
    co_await Seconds{REVEAL_DELAY};
    m_TxtTip->node().SetActive(true);
    m_ItemsRoot->SetActive(true);
    PlayTween::Play(m_ItemsRoot, "Show", true);
    co_await Seconds{REVEAL_HOLD};
}

Sequence UIPItemsInActiveLvUp::CorCount(Ref<Text> text, int count) {
    co_await Seconds{COUNT_DELAY};
    // Large counts move in bigger steps to keep the wait short: 250 goes by 2 and takes 125 steps
    // of COUNT_STEP_TIME, while 99 goes by 1 and takes 99. From 100 up, it is never more than 199
    // steps.
    const int step = count > 99 ? count / 100 : 1;
    int cur = 0;
    while (cur < count) {
        text->SetText(fmt::format("x{}", cur));
        cur += step;
        co_await Seconds{COUNT_STEP_TIME};
    }
    // The loop ends below the total, for 250 at x248, so the exact number is written here. A count
    // of 0 skips the loop and still lets the page close.
    text->SetText(fmt::format("x{}", count));
    m_CanClose = true;
}

// Every award in full, also those whose count still runs, each from its own cell. The fair credited all but the
// experience when it collected the stage.
void UIPItemsInActiveLvUp::OnClickModalBackground() {
    if (!m_CanClose) return;
    // Taken back at once, so that a second tap does not grant the awards again.
    m_CanClose = false;
    for (size_t k = 0; k < m_Items.size(); ++k) {
        const ItemIDAndNumUnit& award = m_Items[k];
        const Vec3 from = m_ItemsTransform[k]->Child("ImgIcon")->Position();
        ItemMgr::instance().AddItemAndPlayUIEffect(
            award.m_ItemId, award.m_ItemNum,
            {.from = FlyFrom::Icon(from), .ignoreCapacity = true, .onlyEffect = award.m_ItemId != ItemId::Exp});
    }
    // A count still running may set m_CanClose once more; with the list empty, a further tap would
    // have nothing to grant.
    m_Items.clear();
    UISystem::DeleteUIPage(this);
}

void UIPItemsInActiveLvUp::OnHide() {
    UIModalPage::OnHide();
    // Lifts the lock that OnShow set. Leaving the page without passing here would keep the camera
    // locked for the rest of the game.
    CameraCtrl::NOT_ALLOW_PLAYER_CONTROL_CAMERA = false;
}

}  // namespace tamwick
