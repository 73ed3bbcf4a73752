/*
 * Fills a row of the achievement list and lets the player claim the stage that is ready.
 * ScrollCellIndex binds the row to an achievement and RefreshCell draws it from that state. Claim
 * pays out, marks the stage collected and starts a celebration of two seconds, which ends by
 * drawing the row again for the next stage. Rows are reused while scrolling, so a running
 * celebration has to end when the row is bound anew.
 */
#include "features/progression/achievements/achievement_cell.h"

#include "engine/scene/settings.h"
#include "features/progression/achievements/achievement_mgr.h"
#include "features/progression/profile/head_icon_mgr.h"
#include "features/progression/profile/profile_page.h"
#include "items/item_mgr.h"
#include "net/net_code_mgr.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

constexpr int kStarCount = 4;

std::string StarPath(int stage) { return fmt::format("StarArry/StarBg{}", stage); }

}  // namespace

TAMWICK_COMPONENT(UIAchiCell);

void UIAchiCell::OnCreate() {
    EventClickListener::Get(node().Child("BtnGet"))->onPointerClick = {this, &UIAchiCell::Claim};
}

// The index is a place among the showable achievements, not an id, and matches what
// AchievementMgr::HasCollectableAchi returns.
void UIAchiCell::ScrollCellIndex(int idx) {
    const AchievementConfigUnit& row = *AchievementConfigMgr::GetAllShowableAchievementConfigUnit().at(idx);
    m_Achi = AchievementMgr::instance().GetAchievement(row.m_Id);
    // A celebration left running would light a star and redraw on a row that now shows another
    // achievement.
    m_Celebration.Stop();
    RefreshCell();
}

void UIAchiCell::SetText(std::string_view path, std::string text) const {
    node().Child(path)->Get<Text>()->SetText(std::move(text));
}

void UIAchiCell::RefreshCell() {
    const bool collectable = m_Achi->CanCollectAward();
    const bool complete = m_Achi->IsAllFinishAndCollect();
    node().Child("ImgComplete")->SetActive(complete);
    node().Child("RedPoint")->SetActive(collectable);
    node().Child("BtnGet")->SetActive(collectable);
    // The stars share the row with the claim button and the completion mark, so they show only
    // while neither of those does.
    node().Child("StarArry")->SetActive(!collectable && !complete);
    node().Child("Item1Icon")->SetActive(!complete);
    node().Child("Item2Icon")->SetActive(!complete);
    RefreshStar();
    RefreshProgress();

    const AchievementConfigUnit& row = *m_Achi->m_AchiConfig;
    const int stage = m_Achi->CurrStage();
    SetText("Title", row.Title(stage));
    SetText("Tip", GameConfig::GetString(row.m_Desc, m_Achi->GetNeedValue()));
    SetText("Item1Icon/TextCount", std::to_string(m_Achi->GetAwardDiamond(stage)));
    SetText("Item2Icon/TextCount", std::to_string(m_Achi->GetAwardExp(stage)));
    node().Child("IconBG/Icon")->Get<Image>()->SetSprite(GameConfig::GetSprite(row.IconName()));
}

void UIAchiCell::RefreshProgress() {
    const int need = m_Achi->GetNeedValue();
    int value = m_Achi->GetCurrValue();
    // A counter may have dropped since it finished the stage.
    if (m_Achi->CanCollectAward() || m_Achi->IsAllFinishAndCollect()) value = std::max(value, need);
    SetText("TxtSlider", fmt::format("{}/{}", value, need));

    // The mask's right edge is pulled in by the part still missing. With 20 of 50 on a bar 300
    // wide the share is 0.4 and the offset -180. A need of 0 counts as full, which also avoids
    // dividing by it.
    const float share = need > 0 ? Math::Clamp01(static_cast<float>(value) / need) : 1;
    RectTransform& mask = node().Child("progress/mask")->Rect();
    mask.SetOffsetMax({-node().Child("progress")->Rect().Width() * (1 - share), mask.OffsetMax().y});
}

void UIAchiCell::RefreshStar() {
    for (int stage = 1; stage <= kStarCount; ++stage) {
        const Ref<Node> place = node().Child(StarPath(stage));
        place->Child("Star")->SetActive(m_Achi->IsCollected(stage));
        place->Child("Light")->SetActive(false);
    }
}

// Each award flies from its own icon in the row. The second waits half a second when diamonds go
// first, and starts at once when there are none.
void UIAchiCell::GrantAwards(int stage) const {
    const auto grant = [this](int itemId, int count, std::string_view icon, float delay) {
        if (count <= 0) return;
        const FlyFrom from = FlyFrom::Icon(node().Child(icon)->Position());
        ItemMgr::instance().AddItemAndPlayUIEffect(itemId, count, {.from = from, .delayShow = delay});
    };
    const int diamonds = m_Achi->GetAwardDiamond(stage);
    grant(ItemId::Diamond, diamonds, "Item1Icon", 0);
    grant(ItemId::Exp, m_Achi->GetAwardExp(stage), "Item2Icon", diamonds > 0 ? 0.5f : 0);
}

void UIAchiCell::Claim() {
    if (!m_Achi || !m_Achi->CanCollectAward()) return;
    // Read before SetCollectFlag, after which CurrStage already names the next stage.
    const int stage = m_Achi->CurrStage();
    GrantAwards(stage);
    m_Achi->SetCollectFlag(stage);
    // The next stage may be finished already, and RefreshCell brings the button back for it once
    // the celebration is over.
    node().Child("BtnGet")->SetActive(false);
    NetCodeMgr::instance().BeginUploadCollectAchiAward(m_Achi->m_Id);

    m_Celebration = Start(CorCelebrate(stage));
    if (const auto page = UISystem::GetVisibleUIPage<UIPBuildingMain>()) page->OnStageCollected();
    // Has to follow SetCollectFlag, since icons earned by an achievement count its collected
    // stages.
    HeadIconMgr::instance().CheckAllHeadIconUnlock();
}

Sequence UIAchiCell::CorCelebrate(int stage) {
    node().Child("StarArry")->SetActive(true);
    RefreshStar();
    // An achievement may have up to ten stages but the row has four stars, so there may be no star
    // to light. The waits and the closing redraw happen all the same.
    const Ref<Node> place = node().Find(StarPath(stage));
    if (place) {
        place->Child("Light")->SetActive(true);
        PlayTween::Replay(place->Child("Star"), "Show");
        PlayTween::Replay(place->Child("Light"), "Show");
    }
    co_await Seconds{1};
    if (place) PlayTween::Play(place->Child("Light"), "Show", false);
    co_await Seconds{1};
    RefreshCell();
}

}  // namespace tamwick
