/*
 * Shows the news as a list of cells and, after a tap on a cell's read button, one article in
 * detail. ShowList fills the page's static lists, the recycling list hands each cell an index
 * through ScrollCellIndex, and RefreshCell draws the article found there. JumpPage switches
 * between the two views by m_PageNo, so its callers set that first: OnBack and ShowList to List,
 * OnReadMore to Detail.
 */
#include "features/collections/news/news_page.h"

#include <fmt/format.h>

#include "engine/canvas/image.h"
#include "engine/canvas/scroll_view.h"
#include "engine/canvas/text.h"
#include "engine/scene/settings.h"
#include "features/collections/news/news_config.h"
#include "features/hud/dialogs/briefs.h"
#include "foundation/game_config.h"
#include "foundation/game_text.h"
#include "ui/tools.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

constexpr Vec2 kGiftBriefOffset{0, -30};

// Shows a sprite by its name, or hides the image when there is no such sprite.
void ShowSprite(const Ref<Image>& image, std::string_view name) {
    // An empty name is not looked up. With no sprite the image is hidden, so no earlier picture
    // stays in view.
    const Sprite* sprite = name.empty() ? nullptr : GameConfig::GetSprite(name);
    image->node().SetActive(sprite != nullptr);
    if (sprite) image->SetSprite(sprite);
}

}  // namespace

TAMWICK_COMPONENT(UIPNews);
TAMWICK_COMPONENT(UINewsCell);

void UIPNews::OnCreateChild() {
    constexpr std::string_view kContent = "ImgRoot/ImgBg/ScrollRect_Child/Content/";
    const auto inContent = [&](std::string_view name) { return fmt::format("{}{}", kContent, name); };
    m_ScrollRectParent = Child<RecyclingList>("ImgRoot/ImgBg/ScrollRect_Parent");
    m_ScrollRectChild = Child<ScrollView>("ImgRoot/ImgBg/ScrollRect_Child");
    m_TxtBigTitle = Child<Text>("ImgRoot/TitleText");
    m_TxtDesc = Child<Text>(inContent("Title"));
    m_Text1 = Child<Text>(inContent("Text1"));
    m_Text2 = Child<Text>(inContent("Text2"));
    m_TitleIcon = Child<Image>(inContent("ImgTitle"));
    m_BigIcon = Child<Image>(inContent("BtnIcon"));
    // The big picture and the award button take taps, and do nothing with them.
    m_BtnAward = Clickable(inContent("BtnGet"), [] {});
    Clickable(inContent("BtnIcon"), [] {});
    m_BtnClose = Clickable("ImgRoot/BtnClose", &UIPNews::ClosePage);
    m_BtnBack = Clickable("ImgRoot/BtnBack", &UIPNews::OnBack);
    m_RectBtnArry = Child("ImgRoot/BtnArry");
}

void UIPNews::OnShow() {
    UIModalPage::OnShow();
    ShowList();
}

void UIPNews::OnBack() {
    // The back button is hidden in the list view, so a tap then does nothing. Going back does not
    // fill the list again; the cells stay as they are.
    if (!m_BtnBack->ActiveInHierarchy()) return;
    m_PageNo = List;
    JumpPage(nullptr);
}

// Showing the page begins at the list, even if it was closed on an article.
void UIPNews::ShowList() {
    m_ShowingNewsConfigList.clear();
    m_ShowingBtnRectTransformList.clear();
    m_PageNo = List;
    JumpPage(nullptr);
    m_ShowingNewsConfigList = NewsConfigMgr::GetAllShowableNewsConfigUnit();
    // One empty entry for each article, made before RefillCells, because ScrollCellIndex writes
    // its cell into the entry by index.
    m_ShowingBtnRectTransformList.assign(m_ShowingNewsConfigList.size(), nullptr);
    m_ScrollRectParent->SetTotalCount(static_cast<int>(m_ShowingNewsConfigList.size()));
    m_ScrollRectParent->RefillCells();
}

void UIPNews::JumpPage(const NewsConfigUnit* news) {
    if (m_PageNo == List) {
        m_TxtBigTitle->SetText(GameConfig::GetString("News.BigTitle"));
        m_ScrollRectParent->node().SetActive(true);
        m_ScrollRectChild->node().SetActive(false);
        m_RectBtnArry->SetActive(true);
        m_BtnBack->SetActive(false);
        return;
    }
    // The detail view needs an article; with null the page stays as it is.
    if (m_PageNo != Detail || !news) return;
    m_TxtBigTitle->SetText(news->m_TitleName);
    m_TxtDesc->SetText(news->m_Desc);
    m_Text1->SetText(news->m_Text1);
    m_Text2->SetText(news->m_Text2);
    m_ScrollRectParent->node().SetActive(false);
    m_ScrollRectChild->node().SetActive(true);
    // All articles share this content node, so its y is set back to 0; otherwise an article would
    // open where the last one was scrolled to. The x is left alone.
    if (const Ref<Node> content = m_ScrollRectChild->Content()) {
        const Vec2 at = content->Rect().AnchoredPosition();
        content->Rect().SetAnchoredPosition({at.x, 0});
    }
    m_RectBtnArry->SetActive(false);
    m_BtnBack->SetActive(true);
    ShowSprite(m_TitleIcon, news->m_TitleIcon);
    ShowSprite(m_BigIcon, news->m_BigIcon);
    // Of the five awards an article can carry, the first alone is shown. An id of 3 asks for the
    // sprite icon_item_3; an id below 1 hides the button.
    const int awardId = news->m_RewardItemId[0];
    m_BtnAward->SetActive(awardId >= 1);
    if (awardId >= 1) {
        m_BtnAward->Find("Root/ImgIcon")
            ->Get<Image>()
            ->SetSprite(GameConfig::GetSprite(fmt::format("icon_item_{}", awardId)));
        m_BtnAward->Find("Root/TxtNum")->Get<Text>()->SetText(std::to_string(news->m_RewardItemNum[0]));
    }
}

// A cell

void UINewsCell::OnCreate() {
    const Node& cell = node();
    m_RectTopObj = cell.Find("TopBG");
    m_RectNotTopObj = cell.Find("NotTopObj");
    m_Title = cell.Find("NotTopObj/Title")->Get<Text>();
    m_TextTime = cell.Find("NotTopObj/Tip")->Get<Text>();
    m_Text = cell.Find("NotTopObj/Text")->Get<Text>();
    m_Icon = cell.Find("NotTopObj/Icon")->Get<Image>();
    m_ImgGift = cell.Find("NotTopObj/ImgGift");
    m_BtnKnow = cell.Find("NotTopObj/BtnKnow");
    m_BtnFB = cell.Find("NotTopObj/BtnFB");
    // The handler is copied into the listener, which outlives OnCreate.
    const auto tap = [this](const Ref<Node>& target, auto handler) {
        EventClickListener::Get(target)->onPointerClick = {this, [handler](PointerEvent&, Ref<Node>) { handler(); }};
    };
    tap(m_BtnKnow, [this] { OnReadMore(); });
    tap(m_BtnFB, [] {});
    tap(m_Icon->NodeRef(), [] {});
}

void UINewsCell::ScrollCellIndex(int idx) {
    // An index out of range changes nothing, so m_Idx and the article stay a pair.
    if (idx < 0 || idx >= std::ssize(UIPNews::m_ShowingNewsConfigList)) return;
    m_Idx = idx;
    m_NewsConfigUnit = UIPNews::m_ShowingNewsConfigList[idx];
    UIPNews::m_ShowingBtnRectTransformList[idx] = Ref<UINewsCell>(this);
    RefreshCell();
}

void UINewsCell::RefreshCell() {
    if (!m_NewsConfigUnit) return;
    const NewsConfigUnit& news = *m_NewsConfigUnit;
    // The gift sign follows the first award slot, as the award button of the detail view does.
    const bool gift = news.m_RewardItemId[0] >= 1;
    m_ImgGift->SetActive(gift);
    if (gift)
        UITextBrief::Init(m_ImgGift, GameConfig::GetString("News.GiftBrief"), ETextBriefDir::DONW, kGiftBriefOffset);
    m_Title->SetText(news.m_TitleName);
    m_Text->SetText(news.m_Desc);
    if (const Sprite* icon = news.m_SmallIcon.empty() ? nullptr : GameConfig::GetSprite(news.m_SmallIcon)) {
        m_Icon->SetSprite(icon);
    }
    // Another type keeps what the cell showed before.
    switch (news.m_Type) {
        // A banner hides both buttons and the ordinary body, so the title and text set above are
        // not seen.
        case NewsConfigUnit::TopBanner:
            m_RectTopObj->SetActive(true);
            m_RectNotTopObj->SetActive(false);
            m_BtnFB->SetActive(false);
            m_BtnKnow->SetActive(false);
            break;
        case NewsConfigUnit::WithFacebookButton:
            m_RectTopObj->SetActive(false);
            m_RectNotTopObj->SetActive(true);
            m_BtnFB->SetActive(true);
            m_BtnKnow->SetActive(false);
            break;
        case NewsConfigUnit::WithReadButton:
            m_RectTopObj->SetActive(false);
            m_RectNotTopObj->SetActive(true);
            m_BtnKnow->SetActive(true);
            m_BtnFB->SetActive(false);
            break;
        default: break;
    }
}

void UINewsCell::OnReadMore() {
    // A cell without an article, or with its button disabled, ignores the tap.
    if (!m_NewsConfigUnit || !Tools::IsButtonEnabled(m_BtnKnow)) return;
    const Ref<UIPNews> page = UISystem::GetVisibleUIPage<UIPNews>();
    if (!page) return;
    // JumpPage reads the page number, so it is set first; with List still in place it would draw
    // the list instead.
    page->pPageNO(UIPNews::Detail);
    page->JumpPage(m_NewsConfigUnit);
}

}  // namespace tamwick
