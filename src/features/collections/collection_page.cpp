/*
 * Runs the collection page: ClickTab gathers the sets of one tab into the page's static lists, the
 * recycling list then calls ScrollCellIndex on the shelves, and each shelf enters itself in
 * m_ShelfList and draws itself with SetShelfUI. The lists must therefore be filled before the
 * cells are. Shelves read copies held from ItemMgr, and finds, new marks and steps taken from
 * CollectionMgr, whose Changed signal redraws the page while it is visible. Taking a reward goes
 * the other way: the step is recorded first, then the items are granted and the claim is uploaded.
 */
#include "features/collections/collection_page.h"

#include <fmt/format.h>

#include "engine/base/time.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/scene/settings.h"
#include "features/collections/collection_config.h"
#include "features/collections/collection_mgr.h"
#include "features/collections/exhibitionhall.h"
#include "features/hud/dialogs/big_dialog.h"
#include "features/hud/tips/bubble_tip_mgr.h"
#include "foundation/game_config.h"
#include "guide_state/feature_guides.h"
#include "items/item_config.h"
#include "items/item_mgr.h"
#include "net/net_code_mgr.h"
#include "ui/tween/play_tween.h"
#include "ui/ui.h"
#include "ui/widgets/tab_motion.h"

namespace tamwick {
namespace {

constexpr Color kChosenTab = Color::White();
constexpr Color kOtherTab{0.75f, 0.75f, 0.75f, 1};
constexpr float kOtherTabHeight = 0.9f;
constexpr float kSecondRewardDelay = 0.5f;

// The stand of a piece, by its id modulo 3 (0, 1, 2) and the tab (1 to 3).
constexpr const char* kStages[3][3] = {
    {"Collection03", "Collection05", "Collection03_3"},
    {"Collection", "Collection04", "Collection_3"},
    {"Collection02", "Collection06", "Collection02_3"},
};
struct Placing {
    Vec2 bracket, bracketTab2, icon;
};
// Indexed by the same remainder as the rows of kStages, so the two tables must keep the same
// order.
constexpr Placing kPlacings[3] = {
    {{-35.3f, 45.1f}, {-2.5f, 36}, {-27.8f, 57}},
    {{-7.4f, 56.5f}, {-9.3f, 51}, {-27.8f, 65}},
    {{-18.4f, 49.9f}, {-18.4f, 49.9f}, {-27.8f, 56}},
};
constexpr const char* kShelfBackgrounds[3] = {"tiledBackground", "tiledBackground1", "tiledBackground2"};

// m_ShowingLabel is 0 until a tab is first chosen; the clamp turns that into 1, so Tab() - 1 is a
// valid index into the art tables.
int Tab() { return std::clamp(UIPCollection::m_ShowingLabel, 1, UIPCollection::TAB_COUNT); }

bool Holds(int itemId) { return itemId > 0 && ItemMgr::instance().GetItemCnt(itemId) > 0; }

bool HasNewPiece(const CollectionConfigUnit& set) {
    for (int slot = 1; slot <= CollectionConfigUnit::SHOWN_SLOTS; ++slot) {
        if (set.ShownItem(slot) > 0 && CollectionMgr::instance().IsNew(set.ShownItem(slot))) return true;
    }
    return false;
}

}  // namespace

TAMWICK_COMPONENT(UIPCollection);
TAMWICK_COMPONENT(UICollectionShelf);
TAMWICK_COMPONENT(UICollectionItem);

// A piece's place

void UICollectionItem::OnCreate() {
    const Node& place = node();
    m_ImgStage = place.Find("Stage")->Get<Image>();
    m_ImgBG = place.Find("BG")->Get<Image>();
    m_ImgWire = place.Find("Wire")->Get<Image>();
    m_ImgShadow = place.Find("Shadow")->Get<Image>();
    m_ImgIcon = place.Find("Icon")->Get<Image>();
    m_TxtNum = place.Find("Plate/Num")->Get<Text>();
    m_RectBracket = place.Find("Bracket");
    m_RedPointGO = place.Find("RedPoint");
    m_Unknown = place.Find("Stage/Unknown");
}

// The page

void UIPCollection::OnCreateChild() {
    m_ScrollRect = Child<RecyclingList>("ImgRoot/Scroll Rect");
    m_TextStarCnt = Child<Text>("ImgRoot/FinText/ProgressText");
    Clickable("ImgRoot/BtnClose", &UIPCollection::ClosePage);
    for (int tab = 1; tab <= TAB_COUNT; ++tab) {
        // The handler captures the tab by value, since the loop variable is gone when the tap
        // comes; a tap while the page is not visible is dropped.
        m_AllAdroningBtnList[tab - 1] = Clickable(fmt::format("ImgRoot/TagBtns/Btn{}", tab), [this, tab] {
            if (pVisible()) ClickTab(tab);
        });
        m_RectRedPoint[tab - 1] = Child(fmt::format("ImgRoot/TagBtns/Btn{}/RedPoint", tab));
        m_RectRedPoint[tab - 1]->SetActive(false);
    }
    // A hidden page skips the redraw, because OnShow refreshes the stars, the dots and the shelves
    // anyway.
    CollectionMgr::instance().Changed.Connect(this, [this] {
        if (!Atom_IsVisible()) return;
        RefreshStarCnt();
        SetRedPoint();
        RefreshShelves();
    });
}

void UIPCollection::OnShow() {
    // All tabs start in the unchosen colour; ClickTab(1) at the end colours the first one, so the
    // page opens there whatever tab was shown last.
    for (const Ref<Node>& tab : m_AllAdroningBtnList) tab->Get<Image>()->SetColor(kOtherTab);
    UIModalPage::OnShow();
    RefreshStarCnt();
    GuideCollectionMgr::m_OpenCollctionConfirm = true;
    SetRedPoint();
    ClickTab(1);
}

void UIPCollection::OnHide() {
    BubbleTipMgr::instance().pLastHanldeBarnTime(Time::SinceStartup());
    UIModalPage::OnHide();
    Exhibitionhall::RefreshRewardTip();
}

void UIPCollection::RefreshStarCnt() {
    const CollectionMgr& collections = CollectionMgr::instance();
    m_TextStarCnt->SetText(
        fmt::format("{}/{}", collections.GetCurCollectionStar(), collections.GetAllCollectionStar()));
}

void UIPCollection::SetRedPoint() {
    // The reset comes before the early return, so that with no new pieces left the dots go out.
    // The count is of pieces, not sets: two new pieces in one set of type 2 make m_TabPointCnt[1]
    // 2 and light the second dot.
    m_TabPointCnt.fill(0);
    for (const Ref<Node>& dot : m_RectRedPoint) dot->SetActive(false);
    const CollectionMgr& collections = CollectionMgr::instance();
    if (collections.pNewCollectionItemList().empty()) return;
    for (const CollectionConfigUnit* set : CollectionConfigMgr::GetAllCollectionConfigUnit()) {
        // The type minus 1 is an index below, so a type outside 1 to 3 is passed over.
        if (set->m_CollectionType < 1 || set->m_CollectionType > TAB_COUNT) continue;
        for (int slot = 1; slot <= CollectionConfigUnit::SHOWN_SLOTS; ++slot) {
            if (set->ShownItem(slot) > 0 && collections.IsNew(set->ShownItem(slot))) {
                ++m_TabPointCnt[set->m_CollectionType - 1];
            }
        }
    }
    for (int tab = 0; tab < TAB_COUNT; ++tab) m_RectRedPoint[tab]->SetActive(m_TabPointCnt[tab] > 0);
}

void UIPCollection::ClickTab(int tab) {
    // Set before the refill, because the shelves choose their art through Tab() as they are drawn.
    m_ShowingLabel = tab;
    m_ShelfList.clear();
    m_CollectionConfigList.clear();
    std::optional<int> firstNew, firstReady;
    for (const CollectionConfigUnit* set : CollectionConfigMgr::GetAllCollectionConfigUnit()) {
        if (set->m_CollectionType != tab) continue;
        const int index = static_cast<int>(m_CollectionConfigList.size());
        m_CollectionConfigList.push_back(set);
        // An empty entry for each set keeps both lists the same length, so one index serves both;
        // ScrollCellIndex fills the entry in when a shelf takes that set.
        m_ShelfList.emplace_back();
        if (!firstNew && HasNewPiece(*set)) firstNew = index;
        if (!firstReady && CollectionMgr::instance().IsRewardReady(*set)) firstReady = index;
    }
    m_ScrollRect->SetTotalCount(static_cast<int>(m_CollectionConfigList.size()));
    m_ScrollRect->RefillCells();
    // A ready reward wins over a new piece: with a new piece at index 2 and a reward ready at 4,
    // the list snaps to 4. A new piece at index 0 asks for no snap.
    if (firstReady) {
        m_ScrollRect->SnapToCell(*firstReady);
    } else if (firstNew && *firstNew > 0) {
        m_ScrollRect->SnapToCell(*firstNew);
    }
    for (int other = 1; other <= TAB_COUNT; ++other) {
        const Ref<Node>& button = pTab(other);
        const bool chosen = other == tab;
        button->Get<Image>()->SetColor(chosen ? kChosenTab : kOtherTab);
        chosen ? TabMotion::Select(button, 1) : TabMotion::Deselect(button, kOtherTabHeight);
    }
}

void UIPCollection::RefreshShelves() {
    for (const Ref<UICollectionShelf>& shelf : m_ShelfList) {
        if (shelf) shelf->SetShelfUI(false);
    }
}

void UIPCollection::PlayCurStar(const Ref<Node>& glow) {
    if (glow) Start(CorStarGlow(glow));
}

// The glow is shown at once, faded out after one second and hidden after two. The node can be
// destroyed during a wait, so the reference is tested again after each one; it is taken by value
// because the sequence outlives the call.
Sequence UIPCollection::CorStarGlow(Ref<Node> glow) {
    glow->SetActive(true);
    PlayTween::Replay(glow, "Show");
    co_await Seconds{1};
    if (!glow) co_return;
    PlayTween::Play(glow, "Show", false);
    co_await Seconds{1};
    if (glow) glow->SetActive(false);
}

// A shelf

Ref<UIPCollection> UICollectionShelf::Page() const { return UISystem::GetUIPage<UIPCollection>(); }

void UICollectionShelf::OnCreate() {
    const Node& shelf = node();
    // Finds a child, binds its click to this shelf and returns the node. The handler is copied
    // into the listener, since it must outlive OnCreate.
    const auto tap = [this, &shelf](std::string_view path, auto handler) {
        const Ref<Node> target = shelf.Find(path);
        EventClickListener::Get(target)->onPointerClick = {this, [handler](PointerEvent&, Ref<Node>) { handler(); }};
        return target;
    };
    m_TextRewardCnt = shelf.Find("GetReward/RewardCnt/Count")->Get<Text>();
    m_RewardIcon = shelf.Find("GetReward/RewardCnt/Icon")->Get<Image>();
    m_BtnGet = tap("GetReward/BtnGet", [this] { OnGetReward(); });
    m_ImgBan = tap("Ban", [this] { OnClickBan(); });
    m_RectRewardCnt = shelf.Find("GetReward/RewardCnt");
    m_RectFinshBan = shelf.Find("GetReward/FinshBan");
    m_ShelfName = shelf.Find("Ban/Text")->Get<Text>();
    for (int n = 1; n <= 3; ++n) {
        m_Stars[n - 1] = shelf.Find(fmt::format("Ban/ImageBG_{}/Star", n));
        m_StarLights[n - 1] = shelf.Find(fmt::format("Ban/ImageBG_{}/Light", n));
    }
    for (int n = 1; n <= 4; ++n) m_ImgBG[n - 1] = shelf.Find(fmt::format("Stage/Image{}", n))->Get<Image>();
    for (int place = 1; place <= PLACE_COUNT; ++place) {
        const Ref<Node> root = tap(fmt::format("ItemRoot/Item{}", place), [this, place] { OnClickItem(place); });
        m_UIItems[place - 1] = root->Get<UICollectionItem>();
    }
    m_RectRewardCnt->SetActive(false);
    m_RectFinshBan->SetActive(false);
    for (int n = 0; n < 3; ++n) {
        m_Stars[n]->SetActive(false);
        m_StarLights[n]->SetActive(false);
    }
}

// An index out of range is stored in m_Idx, but the shelf keeps the set and the looks it had.
void UICollectionShelf::ScrollCellIndex(int idx) {
    m_Idx = idx;
    if (idx < 0 || idx >= std::ssize(UIPCollection::m_CollectionConfigList)) return;
    m_CollectionConfig = UIPCollection::m_CollectionConfigList[idx];
    if (idx < std::ssize(UIPCollection::m_ShelfList)) UIPCollection::m_ShelfList[idx] = Ref<UICollectionShelf>(this);
    SetShelfUI(false);
}

void UICollectionShelf::SetShelfUI(bool playStarAnimation) {
    if (!m_CollectionConfig) return;
    const CollectionConfigUnit& set = *m_CollectionConfig;
    const CollectionMgr& collections = CollectionMgr::instance();
    for (const Ref<Image>& background : m_ImgBG) {
        background->SetSprite(GameConfig::GetSprite(kShelfBackgrounds[Tab() - 1]));
    }
    m_ShelfName->SetText(GameConfig::GetString(fmt::format("collection_name_{}", set.m_Id)));
    for (int n = 0; n < 3; ++n) {
        m_Stars[n]->SetActive(false);
        m_StarLights[n]->SetActive(false);
    }
    m_RectRewardCnt->SetActive(true);
    m_RectFinshBan->SetActive(false);

    // Starts at the most a set can earn and is lowered to the fewest copies held: counts of 4, 2,
    // 3, 5 and 2 give 2, and one piece not held gives 0.
    int stars = 3;
    for (int place = 1; place <= PLACE_COUNT; ++place) {
        const int id = set.ShownItem(place);
        UICollectionItem& item = *m_UIItems[place - 1];
        item.m_RedPointGO->SetActive(id > 0 && collections.IsNew(id));
        const bool held = Holds(id);
        SetUnit(id, place, held);
        for (const Ref<Image>& hidden : {item.m_ImgBG, item.m_ImgWire, item.m_ImgShadow})
            hidden->node().SetActive(false);
        item.m_Unknown->SetActive(!held);
        if (held) {
            const uint32_t count = ItemMgr::instance().GetItemCnt(id);
            item.m_ImgIcon->node().SetActive(true);
            item.m_ImgIcon->SetSprite(ItemConfigMgr::GetIcon(id));
            item.m_TxtNum->SetText(std::to_string(count));
            // The count is capped at 3 while still unsigned, so a very large one cannot turn
            // negative in the cast.
            stars = std::min(stars, static_cast<int>(std::min<uint32_t>(count, 3)));
        } else {
            item.m_ImgIcon->node().SetActive(false);
            item.m_TxtNum->SetText("0");
            stars = 0;
        }
    }

    const auto& record = collections.pCurCollectionData();
    const int taken = record && record->m_CollectionCnt() > 0 ? collections.GetGotRewardCntByCollectionId(set.m_Id) : 0;
    // With two steps taken, stars 0 and 1 are lit. When the animation is asked for, the glow plays
    // on all lit stars, not just the newest.
    for (int n = 0; n < 3; ++n) {
        if (taken <= n) continue;
        m_Stars[n]->SetActive(true);
        if (playStarAnimation) {
            if (const Ref<UIPCollection> page = Page()) page->PlayCurStar(m_StarLights[n]);
        }
    }
    if (taken >= 3) {
        m_RectRewardCnt->SetActive(false);
        m_RectFinshBan->SetActive(true);
    }
    // The number of steps taken is also the index of the next one: with 1 taken, entry 1 is the
    // second step. Once all are taken, an empty unit is used instead of reading past the array.
    const ItemIDAndNumUnit next =
        taken < CollectionConfigUnit::STEP_COUNT ? set.m_Reward_1_ByStep[taken] : ItemIDAndNumUnit{};
    m_TextRewardCnt->SetText(std::to_string(next.m_ItemNum));
    if (next.m_ItemId > 0) m_RewardIcon->SetSprite(ItemConfigMgr::GetIcon(next.m_ItemId));
    // The button shows while more stars are earned than steps taken. With 2 stars and 1 step it
    // shows; once that step is taken, 2 < 2 is false and it hides.
    m_BtnGet->SetActive(taken < stars);
}

void UICollectionShelf::SetUnit(int itemId, int place, bool held) {
    UICollectionItem& item = *m_UIItems[place - 1];
    // C++ gives a negative remainder for a negative id, so 3 is added before the second modulo: -1
    // becomes 2, and 7 still gives 1.
    const int kind = ((itemId % 3) + 3) % 3;
    const int tab = Tab();
    item.m_ImgStage->SetSprite(GameConfig::GetSprite(kStages[kind][tab - 1]));
    item.m_ImgStage->SetNativeSize();
    const Placing& placing = kPlacings[kind];
    item.m_RectBracket->Rect().SetAnchoredPosition(tab == 2 ? placing.bracketTab2 : placing.bracket);
    if (held) item.m_ImgIcon->node().Rect().SetAnchoredPosition(placing.icon);
}

void UICollectionShelf::OnGetReward() {
    if (!m_CollectionConfig || !m_BtnGet->ActiveInHierarchy()) return;
    const CollectionConfigUnit& set = *m_CollectionConfig;
    // Recorded before anything is granted, and the redraw that follows hides the button unless
    // another step is ready, so a second tap cannot take the same step again. A return of 0 means
    // the set has no record, and nothing is paid.
    const int step = CollectionMgr::instance().AddGotRewardCntByCollectionId(set);
    SetShelfUI(true);
    if (step <= 0 || step > CollectionConfigUnit::STEP_COUNT) return;
    // The reward is paid in full whatever room the barn has: the step is taken already.
    const Vec3 from = m_BtnGet->Position();
    // The new count starts at 1: taking the first step returns 1 and pays entry 0.
    const ItemIDAndNumUnit first = set.m_Reward_1_ByStep[step - 1];
    const ItemIDAndNumUnit second = set.m_Reward_2_ByStep[step - 1];
    ItemMgr& items = ItemMgr::instance();
    if (first.m_ItemId > 0) {
        items.AddItemAndPlayUIEffect(first.m_ItemId, first.m_ItemNum,
                                     {.from = FlyFrom::Icon(from), .ignoreCapacity = true});
    }
    if (second.m_ItemId > 0) {
        items.AddItemAndPlayUIEffect(
            second.m_ItemId, second.m_ItemNum,
            {.from = FlyFrom::Icon(from), .ignoreCapacity = true, .delayShow = kSecondRewardDelay});
    }
    NetCodeMgr::instance().BeginUploadCollectionGetReward(set.m_Id, step);
    if (const Ref<UIPCollection> page = Page()) page->RefreshStarCnt();
}

void UICollectionShelf::OnClickBan() {
    const Ref<UIPCommonBigDialog> dialog = UISystem::CreateAndGetUIPage<UIPCommonBigDialog>();
    dialog->SetUI(ECommonBigDialogType::CollectionTip);
    dialog->AnimationShow();
    GuideCollectionMgr::m_ClickConfirm = true;
}

void UICollectionShelf::OnClickItem(int place) {
    if (!m_CollectionConfig) return;
    const int id = m_CollectionConfig->ShownItem(place);
    // The test is the find record, not the copies held, so a piece found once still opens its text
    // after its last copy is gone.
    const CollectionItemUnit* find = CollectionMgr::instance().GetCollectionItemUnitByItemId(*m_CollectionConfig, id);
    if (!find) return;
    const Ref<UIPCommonBigDialog> dialog = UISystem::CreateAndGetUIPage<UIPCommonBigDialog>();
    dialog->SetUI(ECommonBigDialogType::CollectionItemTip);
    dialog->SetCollectionItemTipUI(
        GameConfig::GetString(fmt::format("item_name_{}", id)), GameConfig::GetString(fmt::format("item_desc_{}", id)),
        id, static_cast<int64_t>(find->m_64FirstTimeTi), find->m_FirstTimeAcquireId, find->m_FirstTimeParam);
    dialog->AnimationShow();
    const UICollectionItem& item = *m_UIItems[place - 1];
    // The mark is removed before the tabs are refreshed, because SetRedPoint counts the marks that
    // are left.
    if (item.m_RedPointGO->ActiveSelf()) {
        item.m_RedPointGO->SetActive(false);
        CollectionMgr::instance().RemoveNewMark(id);
        if (const Ref<UIPCollection> page = Page()) page->SetRedPoint();
    }
}

}  // namespace tamwick
