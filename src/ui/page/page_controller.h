#pragma once

#include <vector>

#include "engine/core/ref.h"

namespace tamwick {

class UIFullScreenBlock;
class UIPageCore;

// Keeps every page in drawing order, and the dark background under the topmost modal one.
class PageController {
public:
    // The pages that are modal and visible, lowest first. One in its hide animation no longer counts.
    std::vector<Ref<UIPageCore>> GetAllModalPage() const;
    int GetModalPageCnt() const;
    Ref<UIPageCore> GetTopModalPage() const;
    // Shown or hidden, lowest first.
    const std::vector<Ref<UIPageCore>>& Pages() const { return m_UIPageList; }

    // Each moves the page within its stage and layer.
    void BringPageToFront(const Ref<UIPageCore>& page);
    void SendPageToBack(const Ref<UIPageCore>& page);
    void BringPageToOtherFront(const Ref<UIPageCore>& page, const Ref<UIPageCore>& other);

    bool Atom_AddToPageList(const Ref<UIPageCore>& page);
    bool Atom_DelFromPageList(const Ref<UIPageCore>& page);
    void UpdateAll(float deltaTime);

    // Puts the background under the topmost modal page, or removes it when there is none.
    void RefreshFullScreenBlock();
    void FadeInFullScreenBlock(float fadeTime);
    void FadeOutFullScreenBlock(float fadeTime);

private:
    std::vector<int> SortingOrdersBeside(const Ref<UIPageCore>& page) const;
    void Reorder();
    void SortAllPage();
    void TipsPageSort_Insert();
    void DistributeGUIDepth();
    void AttachFullScreenBlock(const Ref<UIPageCore>& page);
    void DestroyFullScreenBlock();

    std::vector<Ref<UIPageCore>> m_UIPageList;
    Ref<UIFullScreenBlock> m_FullScreenBlock;
};

}  // namespace tamwick
