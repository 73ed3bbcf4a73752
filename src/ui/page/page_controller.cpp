/*
 * Sorts the pages into drawing order and keeps one dark background under the topmost open modal
 * page. A request to move a page only changes its sorting number; Reorder then sorts the whole
 * list, lifts the current tip, writes the positions back as sorting numbers and sibling indices,
 * and places the background. The search for the top modal page relies on the list running lowest
 * first; a newly added page stands last until the next reorder.
 */
#include "ui/page/page_controller.h"

#include "ui/page/full_screen_block.h"
#include "ui/page/page_core.h"
#include "ui/tips/tips_data.h"
#include "ui/tips/tips_page.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

ptrdiff_t StageRank(EPageStage stage) {
    using enum EPageStage;
    // The position here is the rank, not the enum's value: Urgency is declared last but ranks 2,
    // below Block at 3.
    static constexpr std::array LOWEST_FIRST = {Scene, Normal, Urgency, Block, Loading, FloatTips, OutFocus};
    return std::ranges::find(LOWEST_FIRST, stage) - LOWEST_FIRST.begin();
}

// The smaller key is drawn lower.
auto SortKey(const Ref<UIPageCore>& page) {
    const UIPageInterface& settings = *page->pInterface();
    // Compared from left to right, with false below true, so the sorting number decides only
    // between pages that agree in all four settings before it.
    return std::tuple(StageRank(settings.pPageStage), settings.pPageLayer, settings.pAlwaysOnTop, settings.pModal,
                      page->pSortingOrder);
}

bool InSameBand(const UIPageCore& a, const UIPageCore& b) {
    return a.pInterface()->pPageStage == b.pInterface()->pPageStage &&
           a.pInterface()->pPageLayer == b.pInterface()->pPageLayer;
}

// A tip rises through its band until it meets a page that outranks the page it points at.
bool TipRisesAbove(const UITipsPageCore& tip, const UIPageCore& other) {
    const auto& depend = tip.pDependInterface();
    if (!depend || !InSameBand(tip, other)) return false;
    // A tip for a modal page passes the pages that are not modal; a tip for one that is not modal
    // stops at the first modal page.
    if (depend->pModal != other.IsModal()) return depend->pModal;
    return depend->pAlwaysOnTop || !other.pInterface()->pAlwaysOnTop;
}

bool IsOpenModal(const Ref<UIPageCore>& page) { return page && page->pVisible() && page->IsModal(); }

}  // namespace

std::vector<Ref<UIPageCore>> PageController::GetAllModalPage() const {
    std::vector<Ref<UIPageCore>> pages;
    std::ranges::copy_if(m_UIPageList, std::back_inserter(pages), IsOpenModal);
    return pages;
}

int PageController::GetModalPageCnt() const {
    return static_cast<int>(std::ranges::count_if(m_UIPageList, IsOpenModal));
}

Ref<UIPageCore> PageController::GetTopModalPage() const {
    const auto top = std::find_if(m_UIPageList.rbegin(), m_UIPageList.rend(), IsOpenModal);
    return top == m_UIPageList.rend() ? nullptr : *top;
}

bool PageController::Atom_AddToPageList(const Ref<UIPageCore>& page) {
    if (!page || std::ranges::count(m_UIPageList, page) > 0) return false;
    m_UIPageList.push_back(page);
    return true;
}

bool PageController::Atom_DelFromPageList(const Ref<UIPageCore>& page) { return std::erase(m_UIPageList, page) > 0; }

void PageController::UpdateAll(float deltaTime) {
    // A tick may delete or reorder pages.
    for (const auto& page : std::vector(m_UIPageList)) {
        if (page && !page->pIsDestroy()) Guarded("a page's tick", [&] { page->OnTick(deltaTime); });
    }
}

// Those of the other pages of its stage and layer, and 0.
std::vector<int> PageController::SortingOrdersBeside(const Ref<UIPageCore>& page) const {
    // The 0 keeps the minimum and maximum defined for a page alone in its band. With others at 3
    // and 5, the front is 6 and the back is -1.
    std::vector<int> orders = {0};
    for (const auto& other : m_UIPageList) {
        if (other && other != page && InSameBand(*page, *other)) orders.push_back(other->pSortingOrder);
    }
    return orders;
}

void PageController::BringPageToFront(const Ref<UIPageCore>& page) {
    if (!page) return;
    page->pSortingOrder = std::max(std::ranges::max(SortingOrdersBeside(page)) + 1, page->pSortingOrder);
    Reorder();
}

void PageController::SendPageToBack(const Ref<UIPageCore>& page) {
    if (!page) return;
    page->pSortingOrder = std::min(std::ranges::min(SortingOrdersBeside(page)) - 1, page->pSortingOrder);
    Reorder();
}

void PageController::BringPageToOtherFront(const Ref<UIPageCore>& page, const Ref<UIPageCore>& other) {
    if (!page || !other || !InSameBand(*page, *other)) return;
    page->pSortingOrder = other->pSortingOrder + 1;
    Reorder();
}

void PageController::Reorder() {
    SortAllPage();
    DistributeGUIDepth();
    UISystem::OnAfterSortAllPage();
}

void PageController::SortAllPage() {
    // Must come first, as SortKey dereferences each page.
    std::erase_if(m_UIPageList, [](const auto& page) { return !page; });
    std::ranges::stable_sort(m_UIPageList, {}, SortKey);
    TipsPageSort_Insert();
}

void PageController::TipsPageSort_Insert() {
    const auto tip = UISystem::pTipsData().GetCurTips();
    const auto from = std::ranges::find(m_UIPageList, Ref<UIPageCore>(tip));
    // Without a current tip the search is for null, which SortAllPage has just erased, so it ends
    // here.
    if (from == m_UIPageList.end()) return;
    const auto to =
        std::find_if_not(from + 1, m_UIPageList.end(), [&](const auto& other) { return TipRisesAbove(*tip, *other); });
    // Moves the tip to just below the page that stopped it and keeps the rest in order: tip, A, B,
    // C with C stopping it becomes A, B, tip, C.
    std::rotate(from, from + 1, to);
}

void PageController::DistributeGUIDepth() {
    for (int index = 0; const auto& page : m_UIPageList) {
        // Only pages outside others advance the index, so a nested page shares its number with the
        // next one: A, nested N, B get 0, 1, 1.
        page->pSortingOrder = index;
        // A page that lives inside another, as the item strip does, keeps its place there.
        if (!page->node().Parent()->GetInParent<UIPageCore>()) page->node().SetSiblingIndex(index++);
    }
    if (const auto top = GetTopModalPage()) {
        AttachFullScreenBlock(top);
    } else if (m_FullScreenBlock) {
        m_FullScreenBlock->MoveBelowPage();  // it is fading out with its page
    }
}

void PageController::RefreshFullScreenBlock() {
    if (const auto top = GetTopModalPage()) {
        AttachFullScreenBlock(top);
    } else {
        DestroyFullScreenBlock();
    }
}

void PageController::AttachFullScreenBlock(const Ref<UIPageCore>& page) {
    if (!m_FullScreenBlock) m_FullScreenBlock = UIFullScreenBlock::Create(page->node().Parent());
    m_FullScreenBlock->ShowWithPage(page);
}

void PageController::DestroyFullScreenBlock() {
    // The member is emptied first, so the next attach creates a new block.
    if (const auto block = std::exchange(m_FullScreenBlock, {})) {
        block->Hide();  // or a successor made in this frame would double the darkness
        block->DestroyObject();
    }
}

void PageController::FadeInFullScreenBlock(float fadeTime) {
    if (m_FullScreenBlock) m_FullScreenBlock->FadeIn(fadeTime);
}

void PageController::FadeOutFullScreenBlock(float fadeTime) {
    // A page in its hide animation is no longer counted, so any count above 0 means another modal
    // page still needs the darkness.
    if (m_FullScreenBlock && GetModalPageCnt() == 0) m_FullScreenBlock->FadeOut(fadeTime);
}

}  // namespace tamwick
