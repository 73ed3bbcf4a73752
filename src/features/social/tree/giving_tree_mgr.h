#pragma once

#include <memory>
#include <vector>

#include "engine/scene/scene_singleton.h"
#include "features/social/tree/giving_tree_config.h"
#include "save/social_records.h"

namespace tamwick {

class GivingTree;
class Image;
class ParticlePlay;
class Text;
class UIPConfirmDialog;
struct PlayerDataFromLocal;

// Marks a fruit's model for the town's touch handling: the hook it hangs on.
class GivingKernel final : public Component {
public:
    int m_Pos = 0;
};

// One fruit on the tree: its saved record, its row, and what shows of it.
struct GivingKernelState {
    GivingKernelUnit m_Data;
    float m_BeginGrowTime = 0;  // in client seconds
    const GivingKernelConfigUnit* m_Config = nullptr;
    Ref<Node> m_ProgressUI;
    Ref<Image> m_ProgressMask;
    Ref<Text> m_ProgressTime, m_TxtLvl;
    Ref<ParticlePlay> m_FinishParticle;
    Ref<Node> m_Hook, m_Fruit;

    void DoDestroy();
};
using KernelPtr = std::shared_ptr<GivingKernelState>;

// The giving tree turns hearts into fruit: as many as its level allows, on seven hooks. A fruit grows, then turns into
// a better one or ripens with a reward, which a tap collects.
class GivingTreeMgr final : public SceneSingleton<GivingTreeMgr> {
public:
    static constexpr int kHookCount = 7;

    static void Init() { instance(); }
    void InitFromData(const PlayerDataFromLocal& data);
    void OnLevelUp();
    void OnHeartNumAdd();
    void WriteTo(PlayerDataFromLocal& data) const;
    // A login as another account keeps nothing.
    void OnLoginClear();

    int pGivingTreeState() const { return m_GivingTreeState; }
    const std::vector<KernelPtr>& pGivingKernelList() const { return m_GivingKernelList; }
    Ref<Node> pTreeProgressUI() const { return m_TreeProgressUI; }
    Ref<Node> pSpeedUpUI() const { return m_SpeedUpUI; }
    bool HavernelRipe() const;
    Ref<Node> GetOneKernelTrans() const;
    int GetCurrLvl() const { return m_GivingTreeLevel; }

    void OnClickKernel(int fruitPosId);
    void ClickKernel(int fruitPosId);
    void OnClickSpeedUp();
    // The confirmation's yes.
    void OnAskSpeed() { FinishSpeedUpKernel(); }
    void FinishSpeedUpKernel();
    void RipeOrLevelUpKernel(GivingKernelState& kernel, float ripeTime);
    void RefreshKernelShow();
    void RefreshTreeTip();
    void ShowTreeProgressUI();
    void HideTreeProgressUI();
    void HideSpeedUpUI();
    void HideKerenlProgressUI();
    void OnClickGivingTreeProgress();
    // The level bar a second later; nothing starts it yet.
    Sequence CorLaterShowUI();
    KernelPtr GetKernelByPos(int pos) const;
    KernelPtr GetKernelBaseByShownPointName(int pos) const { return GetKernelByPos(pos); }
    Ref<Node> GetKerenlPoint(int pos) const;
    int GetEmptyHookPos() const;
    // The price of finishing the tapped fruit now, from the time it has left.
    int SpeedUpPrice() const;

    Ref<GivingTree> m_BuildingTree;

private:
    void Clear();
    void StartTimer();
    bool ReachedUnlockLevel() const;
    void TakeLevel();
    void CreateFruitObj(GivingKernelState& kernel);
    void ShowFinishFruit(GivingKernelState& kernel);
    void PlayGradeUpTips(const Ref<Node>& fruit);
    float GrowSeconds(const GivingKernelState& kernel) const;
    Sequence CorGivingTreeTimeUpdate();

    int m_GivingTreeState = 0;
    std::vector<KernelPtr> m_GivingKernelList;
    int m_GivingTreeLevel = 0;
    const GivingTreeLvlConfigUnit* m_GivingTreeConfig = nullptr;
    Ref<Node> m_SpeedUpUI;
    int curSelectSerialId = 0;
    Ref<Node> m_TreeProgressUI;
    int curSelect_Diamond = 0;
    SequenceHandle m_CorAllUpdate;
    Ref<UIPConfirmDialog> m_ConfirmPage;
};

}  // namespace tamwick
