/*
 * Fills the two facing pages of the fish book and turns them two entries at a time. Showing the
 * book and tapping a page or arrow both go through RefreshUI, which stores the left index in
 * m_PageIdx, fills one or both sides and redraws the arrows and dots. That index is static, so the
 * book reopens where it was left unless a caught but unseen fish pulls it elsewhere. Filling a
 * side with a caught fish also saves that fish as seen, which is why hiding the book has the menu
 * recount its badge.
 */
#include "features/fishing/pages/fish_book.h"

#include "features/fishing/fishing_config.h"
#include "features/fishing/fishing_mgr.h"
#include "features/fishing/pages/fish_hunter_menu.h"
#include "features/hud/dialogs/briefs.h"
#include "features/hud/ui_root_mgr.h"
#include "items/item_config.h"
#include "player/local_storge_const.h"
#include "ui/tween/tweens.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

constexpr float kFadeIn = 1;
constexpr float kBriefHeight = 30;

void SetShown(const Ref<Node>& node, bool shown) {
    if (node) node->SetActive(shown);
}

void SetPicture(const Ref<Node>& node, std::string_view sprite) {
    if (!node) return;
    if (const Ref<Image> image = node->Get<Image>()) image->SetSprite(GameConfig::GetSprite(sprite));
}

void SetTint(const Ref<Node>& node, float alpha) {
    if (!node) return;
    if (const Ref<Image> image = node->Get<Image>()) image->SetColor({1, 1, 1, alpha});
}

}  // namespace

void UIPFishBook::BindSide(PageSide& side, std::string_view rootName) {
    const std::string root(rootName);
    side.root = Clickable(root, &UIPFishBook::OnClickPage);
    side.txtPage = Child<Text>(root + "/TxtPage");
    side.icon = Child(root + "/ImgFishIcon");
    side.name = Child(root + "/TxtFishName");
    side.txtName = Child<Text>(root + "/TxtFishName");
    side.weight = Child(root + "/TxtMaxWeight");
    side.txtWeight = Child<Text>(root + "/TxtMaxWeight");
    side.baitRow = Child(root + "/BestBait");
    side.newMark = Child(root + "/ImgNew");
    for (int k = 0; k < 3; ++k) {
        // The template counts from 1 and the arrays from 0, so medals[0] is ImgWeightClass1Flag.
        side.medals[k] = Child(fmt::format("{}/ImgWeightClass{}Flag", root, k + 1));
        UITextBrief::Init(side.medals[k], GameConfig::GetString(fmt::format("UIPFishBook.Tip{}", k + 1)),
                          ETextBriefDir::UP, {0, kBriefHeight});
        side.baits[k] = Child(fmt::format("{}/BestBait/ImgBait{}", root, k + 1));
    }
    // Recorded at creation, because the first FillSide sets every alpha to 0 and the drawn colour
    // could then no longer be read from the graphic.
    for (const Ref<Graphic>& graphic : side.root->GetAllInChildren<Graphic>()) {
        side.looks.emplace_back(graphic, graphic->GetColor());
    }
}

void UIPFishBook::OnCreateChild() {
    m_ImgClose = Clickable("ImgClose", [this] {
        if (pVisible()) ClosePage();
    });
    BindSide(m_Left, "ImgPageLeft");
    BindSide(m_Right, "ImgPageRight");
    for (int k = 0; k < 5; ++k) m_ImgPageFlagList[k] = Child<Image>(fmt::format("ImgPageFlag{}", k + 1));
    m_ImgPagePrev = Clickable("ImgPagePrev", &UIPFishBook::OnClickPage);
    m_ImgPageNext = Clickable("ImgPageNext", &UIPFishBook::OnClickPage);
    m_BookConfigList = FishingConfigMgr::GetAllFishBookConfig();
}

void UIPFishBook::OnShow() {
    FishingMgr& mgr = FishingMgr::instance();
    // Opens at the first fish that is caught but not yet seen, rounded down to a left page: entry
    // 5 opens the pair 4 and 5. Without such a fish m_PageIdx stays as it was.
    for (int k = 0; k < pEntryCount(); ++k) {
        const int id = m_BookConfigList[k]->m_Id;
        if (mgr.GetFishBookUnit(id) && !LocalStorgeConst::GetFishBookItemScan(id)) {
            m_PageIdx = k - k % 2;
            break;
        }
    }
    RefreshUI(m_PageIdx);
    UIModalPage::OnShow();
}

void UIPFishBook::OnHide() {
    UIModalPage::OnHide();
    if (const Ref<UIPFishHunterMainMenu> menu = UIRootMgr::PAGE_FISH_HUNTER_MENU) menu->RefreshFishBookRedPoint();
}

// The index must lie within the list; RefreshUI sees to that. A side is reused on every turn, so
// both branches have to set the same widgets, or parts of the fish shown before would remain.
void UIPFishBook::FillSide(PageSide& side, int index) {
    const FishConfigUnit& fish = *m_BookConfigList[index];
    FishBookUnit* record = FishingMgr::instance().GetFishBookUnit(fish.m_Id);
    if (record) {
        SetShown(side.icon, true);
        SetPicture(side.icon, FishingConfigMgr::GetIconByFishId(fish.m_Id));
        side.txtName->SetText(fish.pName());
        SetShown(side.weight, true);
        side.txtWeight->SetText(GameConfig::GetString("Common.T132", fmt::format("{:.3f}", record->m_MaxWeight)));
        SetPicture(side.root, "tujian03");
        const int medal = fish.GetWeightClass(record->m_MaxWeight);
        // Class 2 lights medals[1] alone; a class outside 1 to 3 lights none.
        for (int k = 0; k < 3; ++k) SetShown(side.medals[k], k + 1 == medal);
        SetShown(side.baitRow, true);
        for (int k = 0; k < 3; ++k) {
            const ItemConfigUnit* bait = ItemConfigMgr::GetItemConfigUnit(fish.m_BestBait[k]);
            // An id with no item row hides its slot. The brief is set again on each turn because
            // the slot now names another bait, and the first slot has its own wording.
            SetShown(side.baits[k], bait != nullptr);
            if (!bait) continue;
            SetPicture(side.baits[k], bait->m_Icon);
            UITextBrief::Init(side.baits[k],
                              GameConfig::GetString(k == 0 ? "Common.T133" : "Common.T134", bait->pName()),
                              ETextBriefDir::UP, {0, kBriefHeight});
        }
        // Read before it is saved, so the mark still shows on this first view and is gone on the
        // next.
        const bool seen = LocalStorgeConst::GetFishBookItemScan(fish.m_Id);
        SetShown(side.newMark, !seen);
        if (!seen) LocalStorgeConst::SaveFishBookItemScan(fish.m_Id, true);
    } else {
        SetShown(side.icon, false);
        SetShown(side.weight, false);
        side.txtName->SetText("？？？");
        SetShown(side.newMark, false);
        SetPicture(side.root, "tujian01");
        for (const Ref<Node>& medal : side.medals) SetShown(medal, false);
        SetShown(side.baitRow, false);
    }
    side.txtPage->SetText(fmt::format("{}.", index + 1));
    // A quick second turn must not take a half-faded colour as its goal: fade to the colours of the template.
    for (const auto& [graphic, colour] : side.looks) {
        graphic->SetColor({colour.r, colour.g, colour.b, 0});
        UITweenColor::Begin(graphic->NodeRef(), kFadeIn, colour);
    }
}

// An index outside the list leaves the book as it is. OnClickPage relies on this at the end: with
// 7 entries the last left page is 6, and a turn to 8 is refused here.
void UIPFishBook::RefreshUI(int pageIdx) {
    GameConfig::PlayGameSound(GameConfig::GetModalPageShowSound());
    if (pageIdx < 0 || pageIdx >= pEntryCount()) return;
    m_PageIdx = pageIdx;
    FillSide(m_Left, pageIdx);
    // With an odd number of entries the last fish stands alone and the right page is hidden.
    const bool right = pageIdx + 1 < pEntryCount();
    SetShown(m_Right.root, right);
    if (right) FillSide(m_Right, pageIdx + 1);
    RefreshPageFlag();
}

// Five dots serve a longer list: first pair, second, anything between, last but one, last. With 14
// entries the left indexes 0, 2, 4 to 8, 10 and 12 light dots 0, 1, 2, 3 and 4.
void UIPFishBook::RefreshPageFlag() {
    const int n = pEntryCount(), p = m_PageIdx;
    SetTint(m_ImgPagePrev, 1);
    SetTint(m_ImgPageNext, 1);
    for (const Ref<Image>& dot : m_ImgPageFlagList) {
        if (dot) dot->SetSprite(GameConfig::GetSprite("fanye1"));
    }
    // Left index of the last pair, always even: both 13 and 14 entries give 12, and 10 for the
    // pair before it.
    const int last = n % 2 == 0 ? n - 2 : n - 1;
    const int beforeLast = n % 2 == 0 ? n - 4 : n - 3;
    int lit = 0;
    if (p == 0) {
        lit = 0;
        SetTint(m_ImgPagePrev, 0);
    } else if (p == 2) {
        lit = 1;
    } else if (p == beforeLast) {
        lit = 3;
    } else if (p != last) {
        lit = 2;
    } else {
        lit = 4;
        SetTint(m_ImgPageNext, 0);
    }
    if (m_ImgPageFlagList[lit]) m_ImgPageFlagList[lit]->SetSprite(GameConfig::GetSprite("fanye2"));
}

// Each page acts like the arrow on its side. The lower end is checked here, the upper end in
// RefreshUI.
void UIPFishBook::OnClickPage(Ref<Node> go) {
    if (!pVisible()) return;
    if (go == m_Left.root || go == m_ImgPagePrev) {
        if (m_PageIdx > 1) RefreshUI(m_PageIdx - 2);
    } else if (go == m_Right.root || go == m_ImgPageNext) {
        RefreshUI(m_PageIdx + 2);
    }
}

}  // namespace tamwick
