/*
 * Builds the strip from a template node, moves it by tweens and marks one tab as selected. Raise
 * replaces every tab but the first, selects AllTab and plays the entrance; Lower plays it
 * backwards and hides the strip. Both go through m_Motion, so starting one stops the other, while
 * sideways slides run apart in m_Slide. A click only reports its label, and the marking waits for
 * a call of Select.
 */
#include "town/store/store_tabs.h"

#include "town/building_mgr.h"
#include "town/store/store_stock.h"
#include "ui/ui.h"
#include "ui/widgets/tab_motion.h"

namespace tamwick {
namespace {

constexpr Color UnselectedColor = Color::Grey(0.7f);
constexpr float SelectedHeight = 1.1f;
constexpr Vec3 Stretched{1, 1.2f, 1};
constexpr float SinkDepth = 80;
constexpr float PhaseTime = 0.1f;
constexpr float SlideTime = 0.3f;

}  // namespace

void UIStoreTabs::OnComponentInit() {
    // The laid-out height counts as the raised one, and Raise and Lower both measure from it.
    m_RaisedY = pRectTransform().AnchoredPosition().y;
    AddTab(AllTab, Child("BtnAll"));
}

void UIStoreTabs::AddTab(int label, const Ref<Node>& tab) {
    m_Tabs.push_back({label, Clickable(tab, [this, label] { onTabClicked(label); })});
}

Ref<Node> UIStoreTabs::MakeTab(int rootLabel, int childLabel) {
    const bool isDecoration = rootLabel == StoreLabel::Decoration;
    const bool isStorage = isDecoration && childLabel == StoreLabel::StorageChild;
    const int stored = isStorage ? BuildingMgr::instance().GetAllRecycleBuildingNum() : 0;
    // At most one of the two counts is above zero, and outside Decoration neither is, so both
    // badges stay hidden.
    const int news = isDecoration && !isStorage ? StoreStock::instance().GetDecroCanBuyNum(childLabel) : 0;
    const std::string icon = isStorage ? "tab_recycle" : fmt::format("tab_{}-{}", rootLabel, childLabel);

    const Ref<Node> tab = Child("BtnForCopy")->Clone(NodeRef());
    tab->SetName(std::to_string(childLabel));
    tab->SetActive(true);
    tab->Child("ImgIcon")->Get<Image>()->SetSprite(GameConfig::GetSprite(icon));
    tab->Child("TxtNum")->Get<Text>()->SetText(std::to_string(stored));
    tab->Child("TxtNum")->SetActive(stored > 0);
    tab->Child("RedPoint/Text")->Get<Text>()->SetText(std::to_string(news));
    tab->Child("RedPoint")->SetActive(news > 0);
    return tab;
}

Tween UIStoreTabs::RestartMotion() {
    // Two timelines left running would both write the strip's position and scale.
    m_Motion.Kill();
    return m_Motion = Tween::Timeline(this);
}

void UIStoreTabs::Raise(int rootLabel, const std::vector<int>& childLabels) {
    // Stops at one entry, which keeps the AllTab that OnComponentInit put first.
    for (; m_Tabs.size() > 1; m_Tabs.pop_back()) Tools::Destroy(m_Tabs.back().node);
    for (const int label : childLabels) AddTab(label, MakeTab(rootLabel, label));
    // Without this, Select could take AllTab for already selected and skip its motion.
    m_Selected.reset();
    Select(AllTab);

    Show();
    Layout::Rebuild(NodeRef());
    node().SetLocalScale(Stretched);
    RestartMotion()
        .Append(Tween::AnchoredMove(NodeRef(), Axis::Y, m_RaisedY, PhaseTime).SetEase(Ease::Linear))
        .Append(Tween::Scale(NodeRef(), Vec3(1), PhaseTime).SetEase(Ease::Linear));
}

void UIStoreTabs::Lower(bool atOnce) {
    RestartMotion()
        .Append(Tween::Scale(NodeRef(), Stretched, PhaseTime).SetEase(Ease::Linear))
        .Append(Tween::AnchoredMove(NodeRef(), Axis::Y, m_RaisedY - SinkDepth, PhaseTime).SetEase(Ease::Linear))
        .OnComplete({this, &UIStoreTabs::Hide});
    if (atOnce) m_Motion.Complete();
}

bool UIStoreTabs::Select(int childLabel) {
    // Cleared first, so a label without a tab leaves nothing selected.
    const std::optional<int> previous = std::exchange(m_Selected, std::nullopt);
    for (const auto& [label, tab] : m_Tabs) {
        tab->Get<Image>()->SetColor(label == childLabel ? Color::White() : UnselectedColor);
        if (label == childLabel) {
            m_Selected = label;
            // Reselecting AllTab plays nothing, while any other label plays its motion again.
            if (label != AllTab || previous != AllTab) TabMotion::Select(tab, SelectedHeight);
        } else if (label == previous) {
            TabMotion::Deselect(tab, 1);
        }
    }
    return m_Selected.has_value();
}

float UIStoreTabs::XAt(End end) const {
    // A strip 900 wide in a parent 600 wide overhangs by 150 on each side: x = 150 shows its left
    // end, x = -150 its right.
    const float overhang = (pRectTransform().Width() - node().Parent()->Rect().Width()) / 2;
    return end == End::Left ? overhang : -overhang;
}

void UIStoreTabs::JumpTo(End end) {
    pRectTransform().SetAnchoredPosition({XAt(end), pRectTransform().AnchoredPosition().y});
}

bool UIStoreTabs::SlideTo(End end) {
    if (m_Slide.Playing()) return false;
    m_Slide = Tween::AnchoredMove(NodeRef(), Axis::X, XAt(end), SlideTime);
    return true;
}

}  // namespace tamwick
