#pragma once

#include <vector>

#include "engine/core/ref.h"

namespace tamwick {

class Image;
class Node;
class Text;
class UIComponent;
struct ExpLvlConfigUnit;

// A page's experience bar, "ExpLvl", with a chest for each later stage of a level.
class StageBar {
public:
    void Bind(const UIComponent& page);
    void ShowLevel(const ExpLvlConfigUnit& level);
    // `expWithin` is counted from the level's start.
    void MakeChests(const ExpLvlConfigUnit& level, int expWithin);
    // None for a stage that has no chest.
    Ref<Node> Chest(int stageIdx) const;
    const Ref<Image>& Fill() const { return m_ImgExpProgressMask; }

    static void SetOpened(const Ref<Node>& chest, bool opened);
    static float FillFor(const ExpLvlConfigUnit& level, int expWithin);

private:
    Ref<Image> m_ImgExpProgressMask;
    Ref<Text> m_TxtLvl;
    Ref<Node> m_ImgChestPosMin, m_ImgChestPosMax;
    std::vector<Ref<Node>> m_ChestGoList;
};

// Null when the table lacks the player's level.
const ExpLvlConfigUnit* PlayerLevelRow();
// The player's experience, counted from the start of that level.
int ExpWithin(const ExpLvlConfigUnit& level);

}  // namespace tamwick
