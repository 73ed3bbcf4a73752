#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/ref.h"
#include "engine/scene/sequence.h"

namespace tamwick {

class Image;
class Node;
class Text;

// The part of the HUD that keeps coins, diamonds, level and experience current on screen.
class HudCounters {
public:
    // These two change the balance at once (a negative `add` pays), and show it after `delay`.
    void PlayCoinIconBreath(float delay, int add);
    void PlayDiamondIconBreath(float delay, int add);
    void PlayCoinIconBreath(float, uint32_t) = delete;
    void PlayDiamondIconBreath(float, uint32_t) = delete;
    // These two only show: after `delay` the sound, the roll to that total and the icon's breath.
    void ShowCoinIconBreath(float delay, uint32_t animationToNum);
    void ShowDiamondIconBreath(float delay, uint32_t animationToNum);
    // The experience is credited after `delay`, when its icon lands.
    void PlayExpStarIconBreath(float delay, int addExp);

    // Called through UIRootMgr.
    void RefreshCoinNumUI(uint32_t animationToNum);
    void RefreshDiamondNumUI(uint32_t animationToNum);
    // `to` runs from 0 to 1. With `forceForward` the bar runs full first.
    void SetExpProgress(float to, bool forceForward);
    void RefreshLvlUI();
    void RefreshPopulationNumUI() {}  // the town has no population to count

    // Where flying rewards land.
    Ref<Node> pImgCoin() const { return m_Coins.icon.node; }
    Ref<Node> pImgCash() const { return m_Diamonds.icon.node; }
    Ref<Node> pImgExpStar() const { return m_ExpStar.node; }

protected:
    void Bind();

private:
    struct BreathingIcon {
        Ref<Node> node;
        SequenceHandle breath;
        void Breathe();
    };
    struct Currency {
        Ref<Text> text;
        BreathingIcon icon;
        // Changes that have not rolled in yet. While there are any, the counter rests on the total that it was told;
        // after the last it shows the true one.
        int* announced = nullptr;
        uint32_t (*balance)() = nullptr;
        SequenceHandle roll;
        void RollTo(uint32_t target);
        Sequence CorRoll(uint32_t target);
        Sequence CorArrive(float delay, uint32_t target, std::string_view sound);
    };

    Sequence CorPlayExpStarIconBreath(float delay, int addExp);
    Sequence CorExpProgressPlay(float to, bool forceForward);
    Sequence CorFill(float from, float to, float seconds);

    Currency m_Coins, m_Diamonds;
    BreathingIcon m_ExpStar;
    Ref<Text> m_TxtLvl;
    Ref<Image> m_ImgExpProgressMask;
    SequenceHandle m_CorExpProgressPlay;
};

}  // namespace tamwick
